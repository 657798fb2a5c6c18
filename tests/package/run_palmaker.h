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
// Root reads and writes whatever the permissions say: with kNotRoot a test
// run as root runs palmaker as the user nobody (through setpriv), so that
// permissions hold for it.
enum class RunAs { kTestUser, kNotRoot };
Outcome RunPalmaker(const std::vector<std::string>& args, const std::string& directory = "",
                    std::vector<std::string> env = {}, RunAs as = RunAs::kTestUser);

}  // namespace testing_support
