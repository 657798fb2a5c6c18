// The verbs of the command line, one file each. Each Add function registers
// its verb on `app`; the verb's callback stores its exit status in `status`
// (0 done, 1 failed) and reports failures on standard error, naming the file.
#pragma once

#include <CLI/CLI.hpp>

namespace cli {

// report FILE... [--json] [--min-delta-e X]
void AddReportVerb(CLI::App& app, int& status);

}  // namespace cli
