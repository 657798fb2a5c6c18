// The real binary's command line: --help and --version answer on standard
// output with status 0; a usage error is reported on standard error with
// status 2, without opening a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int status = -1;  // exit status, or -1 when killed or not started
  std::string out;
  std::string err;
};

// Runs palmaker with `args` and no display in its environment, so a run that
// wrongly tried to open its window would fail instead of waiting for input;
// `env` adds variables, `dir` is its working directory (ours when empty).
// A run that outlives the time limit is killed.
Outcome RunPalmaker(const std::vector<std::string>& args, const std::string& dir = "",
                    std::vector<std::string> env = {}) {
  Outcome outcome;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return outcome;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    return outcome;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  std::vector<char*> argv;
  std::string program = PALMAKER_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  env.push_back("PATH=/usr/bin:/bin");
  std::vector<char*> envp;
  for (std::string& variable : env) envp.push_back(variable.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    return outcome;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&outcome.out, &outcome.err};
  int open_pipes = 2;
  while (open_pipes > 0 && std::chrono::steady_clock::now() < deadline) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  if (open_pipes > 0) kill(pid, SIGKILL);
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int wait_status = 0;
  if (waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status))
    outcome.status = WEXITSTATUS(wait_status);
  return outcome;
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  const Outcome help = RunPalmaker({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Edits the palette files (*.tnp)", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Usage: palmaker"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST(CommandLine, VersionPrintsTheProgramAndItsVersion) {
  const Outcome version = RunPalmaker({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("palmaker [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;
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
    const Outcome outcome = RunPalmaker({}, dir.path(), env);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(
        std::regex_match(outcome.err, std::regex("palmaker: cannot open a window: [^\n]+\n")))
        << outcome.err;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
  }
}

}  // namespace
