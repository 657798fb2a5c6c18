// palmaker report FILE...: how each palette reads (report_format.h), on
// standard output; files that cannot be read are named on standard error
// and the others are still reported.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/palette_io.h"
#include "cli/report_format.h"
#include "cli/verbs.h"
#include "colour/palette_contrast.h"

namespace cli {

namespace {

struct ReportOptions {
  std::vector<std::string> files;
  bool json = false;
  std::optional<double> min_delta_e;
};

// Names every vision whose smallest difference is below the limit, the
// difference shown as precisely as the JSON report gives it, so it never
// reads as equal to the limit it fails.
bool MeetsLimit(const PaletteReport& report, double limit) {
  bool meets = true;
  for (const colour::VisionContrast& v : report.contrast.visions) {
    if (v.min >= limit) continue;
    meets = false;
    std::fprintf(stderr,
                 "palmaker: %s: %s: smallest difference %.4f (colours %s and %s) is below %g\n",
                 report.file.c_str(), std::string(colour::VisionName(v.vision)).c_str(), v.min,
                 ShadeName(v.min_step).c_str(), ShadeName(v.min_step + 1).c_str(), limit);
  }
  return meets;
}

int RunReport(const ReportOptions& options) {
  plat::DirectoryCache cache;  // one reading of each directory for every file
  int status = 0;
  std::vector<PaletteReport> all;
  bool first = true;
  for (const std::string& file : options.files) {
    const std::optional<PaletteReport> report = ReadReport(file);
    if (!report) {
      status = 1;
      continue;
    }
    if (options.json) {
      all.push_back(*report);
    } else {
      std::fputs(((first ? "" : "\n") + ReportText(*report)).c_str(), stdout);
      first = false;
    }
    if (options.min_delta_e && !MeetsLimit(*report, *options.min_delta_e)) status = 1;
  }
  if (options.json) std::puts(ReportsJson(all).c_str());
  return status;
}

}  // namespace

void AddMinDeltaEOption(CLI::App& verb, std::optional<double>& value, const std::string& help) {
  verb.add_option("--min-delta-e", value, help)
      ->check(CLI::Number)
      ->check(CLI::Validator(
          [](const std::string& text) {
            return std::strtod(text.c_str(), nullptr) >= 0 ? std::string() : "must be 0 or more";
          },
          "X>=0"));
}

void AddReportVerb(CLI::App& app, int& status) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* verb = app.add_subcommand(
      "report",
      "How each palette reads: its colours from black to white with their lightness (L*), and "
      "the CIEDE2000 difference between neighbours under normal vision, protanopia, "
      "deuteranopia, tritanopia and greyscale.");
  verb->add_option("FILE", options->files,
                   "palette files, as DOS names in the current directory or with a path")
      ->required();
  verb->add_flag("--json", options->json, "print a JSON array, one object per file");
  AddMinDeltaEOption(*verb, options->min_delta_e,
                     "exit with status 1 when, under any vision, two neighbours differ by less");
  verb->callback([options, &status] { status = RunReport(*options); });
}

}  // namespace cli
