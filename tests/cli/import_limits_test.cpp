// No input makes import abort, and memory stays within a small multiple of
// the input: each run is a child process, measured or held under an
// address-space limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli_run.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

constexpr std::size_t kMiB = 1024 * 1024;

struct ChildRun {
  int status = -1;  // exit status; -1 when it ended by a signal
  long peak_kib = 0;
};

// The address space the process has mapped now, in bytes.
std::size_t MappedBytes() {
  std::size_t pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs the command line in a child whose address space may grow by at most
// `extra` bytes (0: no limit), its output thrown away.
ChildRun RunInChild(const std::vector<std::string>& args, std::size_t extra) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (extra > 0) {
      const rlimit limit{MappedBytes() + extra, MappedBytes() + extra};
      setrlimit(RLIMIT_AS, &limit);
    }
    Argv argv(args);
    _exit(cli::Main(argv.argc(), argv.argv(), [] { return -1; }));
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peak_kib = usage.ru_maxrss;
  }
  return run;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(ImportLimits, SixtyFourMebibytesOfLineFeedsTakeAFewTimesTheirSize) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own memory would be measured";
  TempDir dir;
  dir.Write("feeds", std::string(64 * kMiB, '\n'));
  const ChildRun run = RunInChild({"import", dir.File("feeds"), "-o", dir.File("x.tnp")}, 0);
  EXPECT_EQ(run.status, 1);  // it holds no colours
  EXPECT_LT(run.peak_kib * 1024, static_cast<long>(4 * 64 * kMiB)) << run.peak_kib << " KiB";
}

TEST(ImportLimits, RunningOutOfMemoryIsAFailureNotAnAbort) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  TempDir dir;
  dir.Write("feeds", std::string(64 * kMiB, '\n'));
  // Too little room to read the file at all, and room to read it but not
  // for a list of its lines.
  for (const std::size_t extra : {16 * kMiB, 320 * kMiB}) {
    SCOPED_TRACE(std::to_string(extra / kMiB) + " MiB more");
    const ChildRun run = RunInChild({"import", dir.File("feeds"), "-o", dir.File("x.tnp")}, extra);
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
}  // namespace cli_test
