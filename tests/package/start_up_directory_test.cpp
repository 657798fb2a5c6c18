// The real binary in a directory it cannot list: it ends with the reason
// before it opens any window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "package/run_palmaker.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunAs;
using testing_support::RunPalmaker;
using testing_support::TempDir;

TEST(StartUpDirectory, ADirectoryThatCannotBeListedEndsTheProgramBeforeAnyWindow) {
  TempDir dir;
  const std::string locked = dir.File("locked");
  // The search bit stays, because the child changes into this directory before it starts the
  // program; listing needs the read bit, which is missing.
  ASSERT_EQ(mkdir(locked.c_str(), 0300), 0);  // may be written, not read
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  const testing_support::Outcome outcome = RunPalmaker({}, locked, {}, RunAs::kNotRoot);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "palmaker: cannot read the directory: Permission denied\n");
  EXPECT_EQ(outcome.out, "");
  // Unless the test runs as root, is_empty can list the directory only once its read bit is back.
  chmod(locked.c_str(), 0700);
  EXPECT_TRUE(std::filesystem::is_empty(locked)) << "nothing written";
}

TEST(StartUpDirectory, CheckOfADirectoryThatCannotBeListedFailsNamingIt) {
  TempDir dir;
  const std::string locked = dir.File("locked");
  ASSERT_EQ(mkdir(locked.c_str(), 0300), 0);
  // Others get the search bit, so that the user nobody can walk through the parent and is refused
  // at the locked directory itself.
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  // The empty directory argument leaves the working directory alone; the locked one is reached
  // only through its path.
  const testing_support::Outcome outcome = RunPalmaker({"check", locked}, "", {}, RunAs::kNotRoot);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "palmaker: " + locked + ": cannot read the directory: Permission denied\n");
  EXPECT_EQ(outcome.out, "");
}

}  // namespace
