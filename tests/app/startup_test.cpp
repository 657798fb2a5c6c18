// Start-up, the welcome form, the backdrop behind the forms, and shutdown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "app/program.h"
#include "core/builtin_pals.h"
#include "core/globals.h"
#include "core/palette_file.h"
#include "forms/backdrop.h"
#include "platform/dos_files.h"
#include "platform/temporary_name.h"
#include "platform/working_dir.h"
#include "support/app_test_support.h"

namespace {

using namespace app_test;
using testing_support::RunProgramHeadless;

// Runs the whole program headless, from the welcome form to its end, and checks its screen, exit
// status and the files it leaves. Each test prepares a temporary directory, queues keys, waits and
// checks on a script, and starts the program in that directory; all but one do so through
// RunProgramHeadless, and the other builds its own machine to make time pass during work. Checks
// inside the script see the running program, those after it the final state. The helper here
// accepts a final screen that is blank in one attribute with foreground 7.
void ExpectClearedLightGrey(const plat::Machine& m) {
  const std::uint8_t attr = m.text.attr();
  // Only the foreground half is fixed; the background may be any colour as long as all 4000 cells
  // share it.
  EXPECT_EQ(attr & 0x0F, 7);
  for (int row = 1; row <= 50; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const plat::TextCell cell = m.text.At(row, col);
      ASSERT_EQ(cell.ch, ' ') << row << "," << col;
      ASSERT_EQ(cell.attr, attr) << row << "," << col;
    }
  }
}

TEST(StartUp, FirstStartInAnEmptyDirectoryWritesTheBuiltInsAfterOneBox) {
  TempDir dir;
  int boxes = 0;
  plat::Script script;
  script
      .Enter()  // welcome
      .Call([&](plat::Machine& m) { boxes += OnScreen(m, "Files Missing."); })
      .Enter()
      .Call([&](plat::Machine& m) {
        EXPECT_FALSE(OnScreen(m, "Files Missing."));
        EXPECT_TRUE(OnScreen(m, "Palette Editor"));
        EXPECT_EQ(AllPalList().ListCount(), 10);
        EXPECT_EQ(
            SelectedNames(),
            (std::vector<std::string>{"PAL0.TNP", "PAL1.TNP", "PAL2.TNP", "PAL3.TNP", "PAL4.TNP",
                                      "PAL5.TNP", "PAL6.TNP", "PAL7.TNP", "PAL8.TNP", "PAL9.TNP"}));
      })
      .Alt('x');
  auto run = RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted);
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(boxes, 1);

  std::vector<std::string> expected_names;
  std::string order;
  for (int i = 0; i < 10; ++i) {
    // The files get lower-case names, and the order file repeats them so, while the form lists
    // them in upper case.
    expected_names.push_back("pal" + std::to_string(i) + ".tnp");
    order += expected_names.back() + "\r\n";
  }
  expected_names.push_back("tarnelpl.ord");
  EXPECT_EQ(dir.Names(), expected_names);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), order);
  const std::string pal0 = dir.Read("pal0.tnp");
  EXPECT_EQ(pal0.size(), 153u);
  // The name with its CR LF takes 12 bytes and the first value with its spaces and CR LF 10,
  // together 22; the last value's line takes 11. These literals fix the format apart from
  // PalFileBytes, which supplies the expected bytes in the loop below.
  EXPECT_EQ(pal0.substr(0, 22), "Grey_Scale\r\n 723723 \r\n");
  EXPECT_EQ(pal0.substr(pal0.size() - 11), " 3881787 \r\n");
  for (const BuiltInPal& pal : kBuiltInPals) {
    EXPECT_EQ(dir.Read(std::string(pal.file)), PalFileBytes(pal.description, pal.colours))
        << pal.file;
  }
  ExpectClearedLightGrey(run->machine);
}

TEST(StartUp, ExitOnTheFirstShowingEndsAtOnceAndWritesNothing) {
  TempDir dir;
  // B before A differs from name order, so a list rebuilt by name would change the bytes compared
  // at the end.
  WritePalettes(dir, {{"a.tnp", "Alpha"}, {"b.tnp", "Beta"}}, {"B.TNP", "A.TNP"});
  const std::string order = dir.Read("tarnelpl.ord");
  plat::Script script = StartUp();
  script.Call([](plat::Machine&) { EXPECT_EQ(PalMode, PalModeExit); }).Alt('x');
  auto run = RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted);
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), order);
  EXPECT_EQ(FindMainPal(), nullptr);
  EXPECT_EQ(run->machine.mode(), plat::VideoMode::kText);
  ExpectClearedLightGrey(run->machine);
}

TEST(StartUp, TheBackdropShowsBehindTheWelcomeFormInTheSchemesColours) {
  TempDir dir;
  WritePalettes(dir, {{"a.tnp", "Alpha"}}, {"A.TNP"});
  plat::TextScreen tiles;
  DrawTiles(tiles);
  plat::Script script;
  script
      .Call([&](plat::Machine& m) {
        ASSERT_TRUE(OnScreen(m, "Welcome to the Tarnel Computer Model"));
        // Everything above and left of the welcome form (rows 1..10,
        // columns 1..15) is the backdrop as drawn.
        for (int row = 1; row <= 10; ++row) {
          for (int col = 1; col <= 80; ++col) ASSERT_EQ(m.text.At(row, col), tiles.At(row, col));
        }
        for (int row = 11; row <= 50; ++row) {
          for (int col = 1; col <= 15; ++col) ASSERT_EQ(m.text.At(row, col), tiles.At(row, col));
        }
      })
      .Enter()
      .Call([](plat::Machine& m) {
        // MainPal is the active window: its title bar is yellow on light grey.
        const std::string top = m.text.RowText(1);
        const std::size_t at = top.find("Palette Editor");
        ASSERT_NE(at, std::string::npos);
        // find counts from 0 and At from 1, hence the added 1; this needs RowText to give one byte
        // for each column.
        EXPECT_EQ(m.text.At(1, static_cast<int>(at) + 1).attr, plat::MakeAttr(14, 7));
      })
      .Alt('x');
  auto run = RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted);
}

TEST(StartUp, TheWelcomeFormClosesByItselfAfterThirtySeconds) {
  TempDir dir;
  WritePalettes(dir, {{"a.tnp", "Alpha"}}, {"A.TNP"});
  plat::Script script;
  // The two waits straddle the limit: the form must still be there at 29900 ms and gone at 30100
  // ms.
  script.Wait(29900)
      .Call([](plat::Machine& m) {
        EXPECT_NE(tk::FindForm("PalIntro"), nullptr);
        EXPECT_TRUE(OnScreen(m, "the [SpaceBar]."));
      })
      .Wait(200)
      .Call([](plat::Machine& m) {
        EXPECT_EQ(tk::FindForm("PalIntro"), nullptr);
        EXPECT_TRUE(OnScreen(m, "Selected Palette Files"));
      })
      .Alt('x');
  auto run = RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted);
  EXPECT_EQ(run->status, 0);
}

TEST(StartUp, TheWelcomeFormClosesAtOnceByItsOkButton) {
  for (plat::Script close : {plat::Script().Enter(), plat::Script().Key(' '),
                             plat::Script().Alt('o'), plat::Script().ClickCell(37, 59)}) {
    TempDir dir;
    WritePalettes(dir, {{"a.tnp", "Alpha"}}, {"A.TNP"});
    plat::Script script;
    script.Append(close)
        .Call([](plat::Machine& m) {
          // Under a second rules out the 30-second timer as the cause of the closing.
          EXPECT_LT(m.NowMs(), 1000u);
          EXPECT_EQ(tk::FindForm("PalIntro"), nullptr);
        })
        .Alt('x');
    auto run = RunProgramHeadless(dir.path(), script);
    ASSERT_FALSE(run->exhausted);
  }
}

TEST(StartUp, WithoutAMouseYesEndsTheProgramAtOnceAndNoGoesOn) {
  {
    TempDir dir;
    plat::Script script;
    script.Call([](plat::Machine& m) { EXPECT_TRUE(OnScreen(m, "End program?")); }).Key('y');
    auto run = RunProgramHeadless(dir.path(), script, plat::MouseHardware::kVectorZero);
    ASSERT_FALSE(run->exhausted);
    EXPECT_EQ(run->status, 0);
    // Built-ins would be written into an empty directory, so no files at all shows that Yes ended
    // the program before the check.
    EXPECT_TRUE(dir.Names().empty());
  }
  {
    TempDir dir;
    WritePalettes(dir, {{"a.tnp", "Alpha"}}, {"A.TNP"});
    plat::Script script;
    // The question comes before the welcome form: n answers the first, Enter closes the second.
    script.Key('n').Enter().Call(
        [](plat::Machine& m) { EXPECT_TRUE(OnScreen(m, "Selected Palette Files")); });
    script.Alt('x');
    auto run = RunProgramHeadless(dir.path(), script, plat::MouseHardware::kVectorZero);
    ASSERT_FALSE(run->exhausted);
    EXPECT_EQ(run->status, 0);
  }
}

TEST(StartUp, ClosingTheWindowEndsWithStatusZeroAndWritesNothing) {
  TempDir dir;
  WritePalettes(dir, {{"a.tnp", "Alpha"}}, {"A.TNP"});
  plat::Script script = StartUp();
  // Add puts a second A.TNP in the list, but only in memory; were closing to save it, the order
  // file would hold two lines.
  ClickAll(script, 0).Alt('a').Close();
  auto run = RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted);
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), "A.TNP\r\n");
}

// A write killed between creating its temporary file and renaming it
// leaves the temporary behind; the next start removes it, and only it.
TEST(StartUp, TemporariesOfWritersThatDiedAreRemoved) {
  TempDir dir;
  WritePalettes(dir, {{"a.tnp", "Alpha"}}, {"A.TNP"});
  // The child ends at once and waitpid reaps it, which yields a process id that no longer belongs
  // to a running process.
  const pid_t dead = fork();
  // _exit skips the exit handlers and the buffered output the child copied from the test process.
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string stale = plat::TemporaryName("A.TNP", dead, 1);
  // The program runs inside the test process, so a temporary with this id counts as belonging to a
  // live writer and must stay.
  const std::string own = plat::TemporaryName("B.TNP", getpid(), 1);
  dir.Write(stale, "half a palette");
  dir.Write(own, "being written");
  plat::Script script;
  script.Close();
  auto run = RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted);
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{own, "a.tnp", "tarnelpl.ord"}));
}

// The headless back end with a clock that moves at every reading, as if
// the program's work took time: long work then runs past the grace after
// which it answers the window.
class SlowWorkBackend : public plat::Backend {
 public:
  explicit SlowWorkBackend(plat::Script script) : inner_(std::move(script)) {}
  bool Pump(plat::Machine& m) override { return inner_.Pump(m); }
  void Present(const plat::Machine& m) override { inner_.Present(m); }
  void Wait(plat::Machine& m, int timeout_ms) override { inner_.Wait(m, timeout_ms); }
  void AnswerDuringWork(plat::Machine& m) override { inner_.AnswerDuringWork(m); }
  // Each reading adds one more millisecond to the inner clock, and the sum is never reset: the
  // third reading is 3 ms ahead, the three-hundredth 300 ms.
  std::uint64_t NowMs() override { return inner_.NowMs() + ++work_ms_; }
  bool script_used_up() { return inner_.script().empty(); }

 private:
  plat::HeadlessBackend inner_;
  std::uint64_t work_ms_ = 0;
};

TEST(StartUp, ClosingTheWindowDuringTheCheckEndsItAtOnceWritingNothingMore) {
  TempDir dir;
  // 300 files without an order file give the check long work, and a check that ran to its end
  // would write tarnelpl.ord.
  for (int i = 0; i < 300; ++i)
    dir.Write("f" + std::to_string(i) + ".tnp", app_test::PalFile("Good"));
  plat::Script script;
  script.Enter().Close();  // welcome, then close while the files are checked
  SlowWorkBackend backend(script);
  plat::Machine machine(backend);
  plat::MachineScope scope(machine);
  // The lambda ends the working-directory scope as soon as RunProgram returns, before the checks
  // and before dir goes away.
  const int status = [&] {
    plat::WorkingDirectoryScope working_directory(dir.path());
    return RunProgram();
  }();
  EXPECT_EQ(status, 0);
  // Shows that Close was taken from the script, so the status does not come from an earlier end.
  EXPECT_TRUE(backend.script_used_up());
  EXPECT_FALSE(dir.Exists("tarnelpl.ord")) << "the check went on to write the order file";
}

// The check and the two lists after it share one reading of the directory,
// unless a box waited for the user in between: a file added meanwhile is
// listed.
TEST(StartUp, TheCheckAndTheListsReadTheDirectoryOnceAndAgainAfterABox) {
  struct Case {
    const char* name;
    bool lf_file;  // a file with LF line ends: the check shows a box
    std::uint64_t readings;
  } cases[] = {{"no box", false, 1}, {"a box", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WritePalettes(dir, {{"a.tnp", "Alpha"}, {"b.tnp", "Beta"}}, {"B.TNP", "A.TNP"});
    if (c.lf_file) {
      std::string lf = app_test::PalFile("Gamma");
      // Each pass replaces the first CR LF that is left, and the loop ends when find returns npos.
      for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
      dir.Write("c.tnp", lf);
    }
    std::uint64_t before = 0;
    plat::Script script;
    // The count is taken while the welcome form waits, so readings made earlier in the start-up
    // are left out.
    script.Call([&](plat::Machine&) { before = plat::DirectoryReadings(); }).Enter();
    if (c.lf_file) {
      script.Call([&](plat::Machine& m) {
        EXPECT_TRUE(OnScreen(m, "Line ends repaired in"));
        dir.Write("d.tnp", app_test::PalFile("Delta"));  // while the box waits
      });
      script.Enter();
    }
    script
        .Call([&](plat::Machine&) {
          EXPECT_EQ(plat::DirectoryReadings() - before, c.readings);
          const std::vector<std::string> names = Names(AllPalList());
          EXPECT_EQ(std::count(names.begin(), names.end(), "D.TNP"), c.lf_file ? 1 : 0);
        })
        .Alt('x');
    auto run = RunProgramHeadless(dir.path(), script);
    ASSERT_FALSE(run->exhausted);
    EXPECT_EQ(run->status, 0);
  }
}

// After the "Too many Files:" box the lists keep the reading taken before
// it where the directory's modification time, well in the past, tells that
// no entry changed while the box waited; a file added meanwhile moves it.
TEST(StartUp, TheListsKeepTheirReadingAfterABoxOnlyWhereNoEntryChanged) {
  for (const bool add : {false, true}) {
    SCOPED_TRACE(add ? "a file added" : "nothing changed");
    TempDir dir;
    // One palette more than the 100 the list takes, which brings up the box.
    WriteNumberedPals(dir, 101, 2);
    timespec times[2];
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &times[0]), 0);
    times[0].tv_sec -= 10;
    times[1] = times[0];
    // Set after the palettes are written, since creating them moves the directory's modification
    // time to now; the shift of 10 seconds puts it in the past.
    ASSERT_EQ(utimensat(AT_FDCWD, dir.path().c_str(), times, 0), 0);
    std::uint64_t before = 0;
    plat::Script script;
    script.Call([&](plat::Machine&) { before = plat::DirectoryReadings(); })
        .Enter()
        .Call([&](plat::Machine& m) {
          EXPECT_TRUE(OnScreen(m, "Too many Files:"));
          if (add) dir.Write("new.tnp", app_test::PalFile("New"));
        })
        .Enter()
        .Call([&](plat::Machine&) {
          EXPECT_EQ(plat::DirectoryReadings() - before, add ? 2u : 1u);
          // The list is full at 100 in both cases, so the number of readings, not the list, tells
          // whether the new file was noticed.
          EXPECT_EQ(AllPalList().ListCount(), 100);
        })
        .Alt('x');
    auto run = RunProgramHeadless(dir.path(), script);
    ASSERT_FALSE(run->exhausted);
    EXPECT_EQ(run->status, 0);
  }
}

}  // namespace
