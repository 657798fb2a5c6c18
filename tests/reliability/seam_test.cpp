// The two test seams the reliability tests stand on: the headless back
// end's refill (endless answers) and the file services' fault counting.
#include <gtest/gtest.h>

#include "core/headless_files_fixture.h"
#include "platform/dos_files.h"
#include "toolkit/toolkit.h"

namespace {

using testing_support::HeadlessFilesTest;

class Seams : public HeadlessFilesTest {};

TEST_F(Seams, ARefillAnswersEveryBoxAndWaitsForItsKeysToBeRead) {
  EXPECT_THROW(tk::MsgBox("first", tk::kMbOk, "T"), plat::ScriptExhausted);

  static_cast<plat::HeadlessBackend&>(machine().backend()).SetRefill(plat::Script().Enter());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tk::MsgBox("again", tk::kMbYesNo, "T"), tk::kIdYes);
  // A loop that polls without reading keys gets no more than the refill.
  for (int i = 0; i < 100; ++i) machine().Poll();
  EXPECT_EQ(machine().keyboard.Read(), "\r");
  EXPECT_TRUE(machine().keyboard.Empty());
}

TEST_F(Seams, CreatesAreCountedApartFromReadsAndFiredTellsWhetherAFaultHappened) {
  dir.Write("a.tnp", "old");
  {
    plat::FileFaultScope faults({.create = 1});
    EXPECT_TRUE(plat::FileReader::Open("a.tnp").has_value());  // a read is no create
    EXPECT_FALSE(faults.fired());
    EXPECT_FALSE(plat::ReplaceFile("a.tnp", "new").ok);
    EXPECT_TRUE(faults.fired());
  }
  {
    plat::FileFaultScope faults({.create = 2, .write = 2, .fsync = 2, .rename = 2, .close = 2});
    EXPECT_TRUE(plat::ReplaceFile("a.tnp", "new").ok);
    EXPECT_FALSE(faults.fired());  // one write makes one call of each
  }
  EXPECT_EQ(dir.Read("a.tnp"), "new");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.tnp"});
}

}  // namespace
