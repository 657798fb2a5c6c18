// The real binary's command line: --help and --version answer on standard
// output with status 0; a usage error is reported on standard error with
// status 2, without opening a window; with no display the window fails at
// once, saying what to set.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "package/run_palmaker.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Outcome;
using testing_support::RunPalmaker;

// "TEXT\n" where TEXT is `prefix` followed by at least one character, none
// of them a line break.
bool IsOneLineStartingWith(const std::string& text, std::string_view prefix) {
  return text.size() > prefix.size() + 1 && text.rfind(prefix, 0) == 0 &&
         text.find('\n') == text.size() - 1;
}

// "MAJOR.MINOR.PATCH" in decimal digits.
bool IsVersionNumber(std::string_view text) {
  int dots = 0;
  bool digit_before = false;
  for (char c : text) {
    if (c == '.') {
      if (!digit_before) return false;
      ++dots;
      digit_before = false;
    } else if (c >= '0' && c <= '9') {
      digit_before = true;
    } else {
      return false;
    }
  }
  return dots == 2 && digit_before;
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  const Outcome help = RunPalmaker({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Edits the palette files (*.tnp)", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Usage: palmaker"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
}

// As GNU programs do: the version, then the copyright and the licence.
TEST(CommandLine, VersionPrintsTheVersionTheCopyrightAndTheLicence) {
  const Outcome version = RunPalmaker({"--version"});
  EXPECT_EQ(version.status, 0);
  const std::string first = version.out.substr(0, version.out.find('\n') + 1);
  ASSERT_TRUE(IsOneLineStartingWith(first, "palmaker ")) << version.out;
  EXPECT_TRUE(IsVersionNumber(std::string_view(first).substr(9, first.size() - 10))) << version.out;
  EXPECT_NE(version.out.find("\nCopyright (C) 20"), std::string::npos) << version.out;
  EXPECT_NE(version.out.find("\nLicense MIT: "), std::string::npos) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST(CommandLine, UsageErrorsAreReportedOnStandardErrorWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--HELP"}, {"--versio"}, {""}, {"palettes"}, {"--", "--help"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += "[" + arg + "]";
    SCOPED_TRACE(shown);
    const Outcome outcome = RunPalmaker(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("palmaker: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("palmaker --help"), std::string::npos) << outcome.err;
  }
}

// With no display the program ends at once, in one line, having written
// nothing; SDL's offscreen driver is no way out unless asked for by name.
TEST(CommandLine, WithoutADisplayItEndsAtOnceWithOneLineAndWritesNothing) {
  const std::vector<std::vector<std::string>> environments = {
      {},                   // DISPLAY unset
      {"DISPLAY=:1999"},    // naming no server
      {"SDL_VIDEODRIVER="}  // set, but naming no driver
  };
  for (const auto& env : environments) {
    SCOPED_TRACE(env.empty() ? "no DISPLAY" : env.front());
    testing_support::TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    // In sanitizer builds the D-Bus library that SDL's X11 probe loads
    // leaves an allocation at exit; our own leaks are the unit tests' part.
    std::vector<std::string> run_env = env;
    run_env.push_back("ASAN_OPTIONS=detect_leaks=0");
    const Outcome outcome = RunPalmaker({}, dir.path(), run_env);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(IsOneLineStartingWith(outcome.err, "palmaker: cannot open a window: "))
        << outcome.err;
    EXPECT_NE(outcome.err.find("; set DISPLAY to a running X server or WAYLAND_DISPLAY\n"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
  }
}

// The exit status of palmaker run with `args` in `dir`, its standard output
// closed (>&-) and its standard error written to dir/err.
int RunWithStandardOutputClosed(std::vector<std::string> args,
                                const testing_support::TempDir& dir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, dir.File("err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  std::string program = PALMAKER_BINARY;
  std::vector<char*> argv = {program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  char* envp[] = {nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Output to a closed standard output (>&-) is lost, so the run fails as it
// does on a full disk, rather than writing to the /dev/null that holds the
// descriptor's place.
TEST(CommandLine, OutputToAClosedStandardOutputFails) {
  const std::vector<std::vector<std::string>> cases = {{"--version"},
                                                       {"preset", "--list"},
                                                       {"report", "pal0.tnp"},
                                                       {"report", "--json", "pal0.tnp"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    testing_support::TempDir dir;
    std::string grey = "Grey\r\n";
    for (int k = 3; k <= 15; ++k) grey += " " + std::to_string(k * 263172) + " \r\n";
    dir.Write("pal0.tnp", grey);
    EXPECT_EQ(RunWithStandardOutputClosed(args, dir), 1);
    const std::string err = dir.Read("err");
    EXPECT_TRUE(IsOneLineStartingWith(err, "palmaker: standard output: cannot write") ||
                err == "palmaker: standard output: cannot write\n")
        << err;
  }
}

}  // namespace
