// The close-stdout rule: output that cannot be written to standard output
// fails the run with status 1 and one line on standard error, whatever the
// verb.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli_run.h"
#include "core/palette_file.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

struct Outcome {
  int status = -1;
  std::string err;
};

// Runs the command line with standard output on /dev/full, which takes no
// byte (every write fails with ENOSPC).
Outcome RunOnFullDevice(const std::vector<std::string>& args) {
  Argv argv(args);
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (saved < 0 || full < 0) return {};
  dup2(full, STDOUT_FILENO);
  close(full);
  testing::internal::CaptureStderr();
  Outcome outcome;
  outcome.status = cli::Main(argv.argc(), argv.argv(), [] { return -1; });
  outcome.err = testing::internal::GetCapturedStderr();
  __fpurge(stdout);  // what could not be written must not reach the test's own output
  clearerr(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return outcome;
}

TEST(StandardOutput, AFullDeviceFailsEveryVerbThatPrintsWithOneLine) {
  TempDir dir;
  dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
  dir.Write("in.hex", "#000000\n#FFFFFF\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--help"},
      {"--version"},
      {"report", dir.File("pal0.tnp")},
      {"report", "--json", dir.File("pal0.tnp")},
      {"check", dir.path()},
      {"preset", "--list"},
      {"preset", "grey", "-o", dir.File("grey.tnp")},
      {"import", dir.File("in.hex"), "-o", dir.File("new.tnp")},
      {"export", dir.File("pal0.tnp"), "--format", "gpl"},
      {"export", dir.File("pal0.tnp"), "--format", "png"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const Outcome outcome = RunOnFullDevice(args);
    EXPECT_EQ(outcome.status, 1);
    // The last line, and the only one about standard output.
    constexpr std::string_view kLine = "palmaker: standard output: cannot write";
    const std::size_t at = outcome.err.find(kLine);
    ASSERT_NE(at, std::string::npos) << outcome.err;
    EXPECT_TRUE(at == 0 || outcome.err[at - 1] == '\n') << outcome.err;
    EXPECT_EQ(outcome.err.find('\n', at), outcome.err.size() - 1) << outcome.err;
    EXPECT_EQ(outcome.err.find(kLine, at + 1), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace cli_test
