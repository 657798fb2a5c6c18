// Runs the command line in this process, as `palmaker ARGS...` would, with
// its standard output and error captured. The window program must not start.
#pragma once

#include <string>
#include <vector>

namespace cli_test {

struct CliOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

CliOutcome RunCli(const std::vector<std::string>& args);

}  // namespace cli_test
