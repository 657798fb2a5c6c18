// Runs the real palmaker binary as a user would from a shell: with
// arguments, in a chosen directory, its standard output and error captured.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct Outcome {
  int status = -1;  // exit status, or -1 when killed or not started
  std::string out;
  std::string err;
};

// Runs palmaker with `args` in `directory` ("" for the test's own) and no
// display in its environment, so a run that wrongly tried to open its
// window would fail instead of waiting for input; `env` adds variables
// ("NAME=value"). A run that outlives the time limit is killed.
Outcome RunPalmaker(const std::vector<std::string>& args, const std::string& directory = "",
                    std::vector<std::string> env = {});

}  // namespace testing_support
