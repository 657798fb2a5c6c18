/*
 * Turns an argument list into a C-style argv, hands it to cli::Main, and gathers the exit status
 * and both captured streams into one outcome.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cli/command_line.h"

namespace cli_test {

Argv::Argv(const std::vector<std::string>& args) : copies_{"palmaker"} {
  copies_.insert(copies_.end(), args.begin(), args.end());
  // Pointers are taken only after copies_ is complete, because growing it could move the strings.
  for (std::string& arg : copies_) pointers_.push_back(arg.data());
  pointers_.push_back(nullptr);
}

CliOutcome RunCli(const std::vector<std::string>& args) {
  Argv argv(args);
  CliOutcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.status = cli::Main(argv.argc(), argv.argv(), [] {
    ADD_FAILURE() << "the window program was started";
    return -1;
  });
  std::fflush(stdout);
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

}  // namespace cli_test
