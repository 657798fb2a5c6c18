// The writes the user starts, each through a failure at every step of the
// safe replace: Save of the order file, the description save and Copy of
// the list form, and the editor's Save of an edited and of a new palette.
// The old file stays byte for byte (or no new file appears), no temporary
// is left, the failure is reported in a box, and the program goes on.
#include <gtest/gtest.h>

#include "support/app_test_support.h"
#include "core/palette_file.h"
#include "fault_walk.h"
#include "platform/dos_files.h"
#include "platform/machine.h"

namespace {

using namespace app_test;
using reliability::AnswerBoxes;
using reliability::ArmedFault;
using reliability::BoxSeen;
using reliability::DotFiles;
using reliability::Snapshot;
using reliability::Walk;
using Files = std::map<std::string, std::string>;

constexpr const char* kPalError = "Palette File Error:";

PalColours AlphaColours() {
  PalColours colours{};
  for (int k = 0; k < 13; ++k) colours[k] = 65536 * k + 256 * (63 - k) + 3 * k;
  return colours;
}

// A.TNP "Alpha" and B.TNP "Beta", both selected.
Files StartingFiles() {
  return {{"A.TNP", PalFileBytes("Alpha", AlphaColours())},
          {"B.TNP", PalFileBytes("Beta", DefaultGreyPalette())},
          {"tarnelpl.ord", "A.TNP\r\nB.TNP\r\n"}};
}

// Lets the program reach the box a command shows, then answers it.
plat::Script& Answer(plat::Script& s, std::vector<BoxSeen>& boxes) {
  return AnswerBoxes(s.Wait(100), boxes);
}

struct Command {
  const char* what;
  // Brings the program to the moment before the write is started.
  std::function<void(plat::Script&)> prepare;
  // Starts the write.
  std::function<void(plat::Script&)> start;
  // Leaves whatever screen the command ends on, back to the list form.
  std::function<void(plat::Script&)> finish;
  std::string file;     // the file written
  std::string written;  // its bytes after a good write
  BoxSeen failure;      // the box of a failed write
};

// Runs the command with the fault armed from `start` to the end of its box;
// checks the files and the boxes, and that the list form works afterwards.
bool Attempt(const Command& c, const plat::FileFaults& faults) {
  TempDir dir;
  const Files before = StartingFiles();
  for (const auto& [name, bytes] : before) dir.Write(name, bytes);
  std::vector<BoxSeen> boxes;
  ArmedFault fault(faults);
  plat::Script s;
  c.prepare(s);
  fault.Arm(s);
  c.start(s);
  Answer(s, boxes);
  fault.Disarm(s);
  c.finish(s);
  s.Call([](plat::Machine& m) {
    EXPECT_EQ(m.mode(), plat::VideoMode::kText);
    EXPECT_NE(FindMainPal(), nullptr);
    // The list shows the directory: refilled after a good write, as it was
    // after a failed one.
    EXPECT_EQ(Names(AllPalList()).size(), plat::ListFiles("*.tnp").size());
  });
  RunSteps(dir, s);

  std::vector<BoxSeen> expected_boxes;
  Files expected = before;
  if (fault.fired())
    expected_boxes.push_back(c.failure);
  else
    expected[c.file] = c.written;
  EXPECT_EQ(boxes, expected_boxes);
  EXPECT_EQ(Snapshot(dir), expected);
  EXPECT_EQ(DotFiles(dir), std::vector<std::string>{});
  return fault.fired();
}

void Nothing(plat::Script&) {}

TEST(ListFormFaults, EveryWriteFailsCleanlyAtEveryStep) {
  const Command commands[] = {
      {"Save of the order file",
       [](plat::Script& s) { ClickButton(ClickAll(s, 0), 21, 26); },  // Add A.TNP
       [](plat::Script& s) { ClickButton(s, 36, 65); },
       Nothing,
       "tarnelpl.ord",
       "A.TNP\r\nB.TNP\r\nA.TNP\r\n",
       {"List File Error:", "Error Writing File.\r\ntarnelpl.ord"}},
      {"description save",
       [](plat::Script& s) { ClickSel(s, 0).Alt('e').Keys("New words"); },
       [](plat::Script& s) { s.Alt('s'); },
       Nothing,
       "A.TNP",
       PalFileBytes("New_words", AlphaColours()),
       {kPalError, "Error Writing File.\r\nA.TNP"}},
      {"Copy to a new file",
       [](plat::Script& s) { ClickSel(s, 0).Alt('c').Keys("C"); },
       [](plat::Script& s) { s.Enter(); },
       Nothing,
       "C.tnp",
       PalFileBytes("Alpha", AlphaColours()),
       {kPalError, "Error Writing File.\r\nC.tnp"}},
      {"Copy over an existing file",
       [](plat::Script& s) { ClickSel(s, 0).Alt('c').Keys("B"); },
       [](plat::Script& s) {
         s.Enter().Call([](plat::Machine& m) { EXPECT_TRUE(OnScreen(m, "Overwrite?")); }).Key('y');
       },
       Nothing,
       "B.TNP",
       PalFileBytes("Alpha", AlphaColours()),
       {kPalError, "Error Writing File.\r\nB.tnp"}},
      {"editor Save of an edited palette",
       [](plat::Script& s) { ClickSel(s, 0).Alt('e').Keys("Edited").Enter().Wait(200); },
       [](plat::Script& s) { s.Key('s'); },
       // A failed Save keeps the editor running: leave it.
       [](plat::Script& s) {
         s.Call([](plat::Machine& m) {
           if (FindMainPal()->visible()) return;
           EXPECT_EQ(m.mode(), plat::VideoMode::kGraphics);
           m.keyboard.PushChar('a');  // Abandon
         });
         s.Wait(200);
       },
       "A.TNP",
       PalFileBytes("Edited", AlphaColours()),
       {kPalError, "Error Writing File.\r\nA.TNP"}},
      {"editor Save of a new palette",
       [](plat::Script& s) { ClickButton(s, kNewTop, kNewLeft).Keys("N").Enter().Wait(200); },
       [](plat::Script& s) { s.Key('s'); },
       [](plat::Script& s) {
         s.Call([](plat::Machine& m) {
           if (FindMainPal()->visible()) return;
           EXPECT_EQ(m.mode(), plat::VideoMode::kGraphics);
           m.keyboard.PushChar('a');
         });
         s.Wait(200);
       },
       "N.tnp",
       PalFileBytes("UNDESCRIBED", DefaultGreyPalette()),
       {kPalError, "Error Writing File.\r\nN.tnp"}},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.what);
    for (const auto& step : reliability::kWriteSteps) {
      const int failures = Walk(step, [&](const plat::FileFaults& f) { return Attempt(c, f); });
      EXPECT_EQ(failures, 1) << step.name;
    }
  }
}

}  // namespace
