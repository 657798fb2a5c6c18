#include "cli_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cli/command_line.h"

namespace cli_test {

CliOutcome RunCli(const std::vector<std::string>& args) {
  std::vector<std::string> copies = {"palmaker"};
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  CliOutcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.status = cli::Main(static_cast<int>(copies.size()), argv.data(), [] {
    ADD_FAILURE() << "the window program was started";
    return -1;
  });
  std::fflush(stdout);
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

}  // namespace cli_test
