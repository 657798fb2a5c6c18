// Every write of the start-up check through a failure at each step of the
// safe replace: the repair of damaged palette files, the built-in palettes,
// and the order file's rewrite and generation. Old files stay byte for byte,
// no temporary is left, and the program answers as it should: a message,
// silence, or an end with status 1 for the built-ins.
#include <gtest/gtest.h>

#include "core/builtin_pals.h"
#include "core/palette_file.h"
#include "fault_walk.h"
#include "support/headless_run.h"

namespace {

using reliability::AnswerBoxes;
using reliability::ArmedFault;
using reliability::BoxSeen;
using reliability::DotFiles;
using reliability::Snapshot;
using reliability::Walk;
using testing_support::TempDir;
using Files = std::map<std::string, std::string>;

constexpr const char* kPalError = "Palette File Error:";
constexpr const char* kListError = "List File Error:";

PalColours Numbered() {
  PalColours colours{};
  for (int k = 0; k < 13; ++k) colours[k] = 1000 + k;
  return colours;
}

// The program from its start to Exit, with the fault armed through the
// start-up check and every box answered.
struct StartUpRun {
  std::unique_ptr<testing_support::HeadlessRun> run;
  std::vector<BoxSeen> boxes;
  bool fired = false;
  std::string error_output;
};

StartUpRun RunStartUp(const TempDir& dir, const plat::FileFaults& faults) {
  StartUpRun result;
  ArmedFault fault(faults);
  plat::Script script;
  fault.Arm(script).Enter();  // the welcome form
  AnswerBoxes(script, result.boxes);
  fault.Disarm(script).Alt('x');
  testing::internal::CaptureStderr();
  result.run = testing_support::RunProgramHeadless(dir.path(), script);
  result.error_output = testing::internal::GetCapturedStderr();
  result.fired = fault.fired();
  EXPECT_FALSE(result.run->exhausted);
  EXPECT_EQ(DotFiles(dir), std::vector<std::string>{}) << "a temporary was left";
  return result;
}

// The order file generated from the directory: its palette files in byte
// order of their names.
std::string Generated(const TempDir& dir) {
  std::string order;
  for (const std::string& name : dir.Names())
    if (name.size() > 4 && name.substr(name.size() - 4) == ".TNP") order += name + "\r\n";
  return order;
}

int Count(const std::vector<BoxSeen>& boxes, const BoxSeen& box) {
  return static_cast<int>(std::count(boxes.begin(), boxes.end(), box));
}

TEST(StartUpFaults, AFailedRepairIsReportedAndLeavesThatFileAsItWas) {
  const std::string short_file = "Short\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n";
  PalColours short_repaired = DefaultGreyPalette();
  for (int k = 0; k < 5; ++k) short_repaired[k] = k + 1;
  const Files damaged = {{"SHORT.TNP", short_file}, {"EMPTY.TNP", ""}};
  const Files repaired = {{"SHORT.TNP", PalFileBytes("Short", short_repaired)},
                          {"EMPTY.TNP", PalFileBytes("EMPTY.TNP", DefaultGreyPalette())}};
  const std::string good = PalFileBytes("Good", Numbered());
  const std::string order = "GOOD.TNP\r\nSHORT.TNP\r\nEMPTY.TNP\r\n";

  for (const auto& step : reliability::kWriteSteps) {
    const int failures = Walk(step, [&](const plat::FileFaults& faults) {
      TempDir dir;
      for (const auto& [name, bytes] : damaged) dir.Write(name, bytes);
      dir.Write("GOOD.TNP", good);
      dir.Write("tarnelpl.ord", order);
      const StartUpRun r = RunStartUp(dir, faults);
      EXPECT_EQ(r.run->status, 0);
      // 8 boxes for SHORT.TNP, 14 for EMPTY.TNP, and one for a failed rewrite.
      EXPECT_EQ(r.boxes.size(), r.fired ? 23u : 22u) << ::testing::PrintToString(r.boxes);
      EXPECT_EQ(Count(r.boxes, {kPalError, "Error Opening File."}), r.fired ? 1 : 0);
      const Files after = Snapshot(dir);
      EXPECT_EQ(after.at("GOOD.TNP"), good);
      EXPECT_EQ(after.at("tarnelpl.ord"), order);
      int left = 0;
      for (const auto& [name, bytes] : damaged) {
        if (after.at(name) == bytes)
          ++left;
        else
          EXPECT_EQ(after.at(name), repaired.at(name)) << name;
      }
      EXPECT_EQ(left, r.fired ? 1 : 0);
      return r.fired;
    });
    EXPECT_EQ(failures, 2) << step.name << ": one failure point per repaired file";
  }
}

TEST(StartUpFaults, AFailedBuiltInEndsTheProgramWithStatusOneKeepingWhatWasWritten) {
  for (const bool order_file_exists : {false, true}) {
    SCOPED_TRACE(order_file_exists ? "order file present" : "empty directory");
    std::vector<std::pair<std::string, std::string>> writes;  // in the order they are made
    for (const BuiltInPal& pal : kBuiltInPals)
      writes.emplace_back(pal.file, PalFileBytes(pal.description, pal.colours));
    if (!order_file_exists) {
      std::string order;
      for (const BuiltInPal& pal : kBuiltInPals) order += std::string(pal.file) + "\r\n";
      writes.emplace_back("tarnelpl.ord", order);
    }
    const std::string old_order = "pal3.tnp\r\nPAL0.TNP\r\n";  // valid: kept as it is

    for (const auto& step : reliability::kWriteSteps) {
      const int failures = Walk(step, [&](const plat::FileFaults& faults) {
        TempDir dir;
        if (order_file_exists) dir.Write("tarnelpl.ord", old_order);
        const StartUpRun r = RunStartUp(dir, faults);
        Files after = Snapshot(dir);
        if (order_file_exists) {
          EXPECT_EQ(after["tarnelpl.ord"], old_order);
          after.erase("tarnelpl.ord");
        }
        // Written files are complete; the first failure ends the writing.
        std::size_t written = 0;
        while (written < writes.size() && after.count(writes[written].first)) {
          EXPECT_EQ(after[writes[written].first], writes[written].second);
          ++written;
        }
        EXPECT_EQ(after.size(), written) << "files written after a failure, or others";
        if (r.fired) {
          EXPECT_EQ(r.run->status, 1);
          const std::string failed = written < writes.size() ? writes[written].first : "?";
          EXPECT_NE(r.error_output.find("cannot write " + failed), std::string::npos)
              << r.error_output;
        } else {
          EXPECT_EQ(r.run->status, 0);
          EXPECT_EQ(written, writes.size());
        }
        return r.fired;
      });
      EXPECT_EQ(failures, static_cast<int>(writes.size())) << step.name;
    }
  }
}

TEST(StartUpFaults, FailedOrderFileWritesAreReportedAndKeepTheOldFile) {
  const std::string a = PalFileBytes("Alpha", Numbered());
  const std::string b = PalFileBytes("Beta", DefaultGreyPalette());
  const BoxSeen gone = {kListError,
                        "File: gone.tnp does not exist.\r\nPress OK to remove from list."};
  const BoxSeen write_failed = {kListError, "Error Writing File.\r\ntarnelpl.ord"};
  const BoxSeen none = {kListError,
                        "There are no palette files in list.\r\nList will be generated from "
                        "palette files available.\r\nPress OK to generate list."};
  struct Case {
    const char* what;
    std::optional<std::string> order;  // nullopt: no order file
    std::vector<BoxSeen> boxes;        // before the write, whether it fails or not
    std::string written;               // what a good write leaves; "" for a generated list
  };
  const Case cases[] = {
      {"rewrite without a missing name",
       "A.TNP\r\ngone.tnp\r\nb.tnp\r\n",
       {gone},
       "A.TNP\r\nb.tnp\r\n"},
      {"generation when none is valid", "gone.tnp\r\n", {gone, none}, ""},
      {"generation when there is none", std::nullopt, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& step : reliability::kWriteSteps) {
      const int failures = Walk(step, [&](const plat::FileFaults& faults) {
        TempDir dir;
        dir.Write("A.TNP", a);
        dir.Write("B.TNP", b);
        if (c.order) dir.Write("tarnelpl.ord", *c.order);
        const StartUpRun r = RunStartUp(dir, faults);
        EXPECT_EQ(r.run->status, 0);
        std::vector<BoxSeen> boxes = c.boxes;
        if (r.fired) boxes.push_back(write_failed);
        EXPECT_EQ(r.boxes, boxes);
        Files expected = {{"A.TNP", a}, {"B.TNP", b}};
        if (!r.fired) expected["tarnelpl.ord"] = c.written.empty() ? Generated(dir) : c.written;
        if (r.fired && c.order) expected["tarnelpl.ord"] = *c.order;
        EXPECT_EQ(Snapshot(dir), expected);
        return r.fired;
      });
      EXPECT_EQ(failures, 1) << step.name;
    }
  }
}

// Reads that fail at any point of the start-up and the list's filling are
// reported; nothing is written from a partial reading.
TEST(StartUpFaults, FailedReadsAreReportedAndChangeNoFile) {
  const std::string good = PalFileBytes("Good", Numbered());
  const std::string short_file = "Short\r\n 1 \r\n";
  PalColours short_repaired = DefaultGreyPalette();
  short_repaired[0] = 1;
  const std::string order = "GOOD.TNP\r\nSHORT.TNP\r\n";
  const std::vector<BoxSeen> error_boxes = {
      {kPalError, "Error Opening File."},                   // the check of a palette file
      {kListError, "Error Opening File."},                  // the check of the order file
      {kPalError, "Error Opening File.\r\nGOOD.TNP"},       // filling the all-palettes list
      {kPalError, "Error Opening File.\r\nSHORT.TNP"},      //
      {kListError, "Error Opening File.\r\ntarnelpl.ord"},  // filling the selected list
  };
  for (const auto& step : reliability::kReadSteps) {
    const int failures = Walk(step, [&](const plat::FileFaults& faults) {
      TempDir dir;
      dir.Write("GOOD.TNP", good);
      dir.Write("SHORT.TNP", short_file);
      dir.Write("tarnelpl.ord", order);
      const StartUpRun r = RunStartUp(dir, faults);
      EXPECT_EQ(r.run->status, 0);
      int errors = 0;
      for (const BoxSeen& box : r.boxes)
        if (box.text.rfind("Error Opening File.", 0) == 0) {
          ++errors;
          EXPECT_NE(std::find(error_boxes.begin(), error_boxes.end(), box), error_boxes.end())
              << box;
        }
      EXPECT_EQ(errors, r.fired ? 1 : 0);
      const Files after = Snapshot(dir);
      EXPECT_EQ(after.at("GOOD.TNP"), good);
      EXPECT_EQ(after.at("tarnelpl.ord"), order);
      const std::string& s = after.at("SHORT.TNP");
      EXPECT_TRUE(s == short_file || s == PalFileBytes("Short", short_repaired)) << s;
      return r.fired;
    });
    EXPECT_GE(failures, 3) << step.name;  // at least the check and both list fillers
  }
}

}  // namespace
