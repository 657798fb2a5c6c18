// The verbs of the command line, one file each. Each Add function registers
// its verb on `app`; the verb's callback stores its exit status in `status`
// (0 done, 1 failed) and reports failures on standard error, naming the file.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace cli {

// report FILE... [--json] [--min-delta-e X]
void AddReportVerb(CLI::App& app, int& status);
// export FILE.tnp --format gpl|pal|act|hex|png [-o OUT]
void AddExportVerb(CLI::App& app, int& status);
// import IN -o NAME.tnp [--description TEXT] [--force]
void AddImportVerb(CLI::App& app, int& status);
// render FILE.tnp --view black|white|editor [-o OUT.png] [--scale N]
void AddRenderVerb(CLI::App& app, int& status);
// preset NAME -o NAME.tnp [--force], preset --list
void AddPresetVerb(CLI::App& app, int& status);

// tune FILE [-o OUT] [--min-delta-e X] [--lightness rises|any] [--force]
void AddTuneVerb(CLI::App& app, int& status);

// check [DIR]
void AddCheckVerb(CLI::App& app, int& status);

// plot FILE... -o OUT.png|OUT.svg|OUT.pdf|- [--columns N] [--min-delta-e X]
void AddPlotVerb(CLI::App& app, int& status);

// --min-delta-e X (a number, 0 or more), shared by report and plot.
void AddMinDeltaEOption(CLI::App& verb, std::optional<double>& value, const std::string& help);

}  // namespace cli
