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

// The arguments of `palmaker ARGS...` as cli::Main takes them.
class Argv {
 public:
  explicit Argv(const std::vector<std::string>& args);
  Argv(const Argv&) = delete;
  Argv& operator=(const Argv&) = delete;
  int argc() const { return static_cast<int>(copies_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> copies_;
  std::vector<char*> pointers_;  // into copies_, then a null pointer
};

}  // namespace cli_test
