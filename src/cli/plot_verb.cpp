// palmaker plot FILE... -o OUT.png|OUT.svg|OUT.pdf|- [--columns N] [--min-delta-e X]:
// a picture of how each palette reads (plot/palette_plot.h), one panel per
// file in the order given. A file that cannot be read is named on standard
// error and nothing is written.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/palette_io.h"
#include "cli/report_format.h"
#include "cli/verbs.h"
#include "interchange/description.h"
#include "plot/palette_plot.h"

namespace cli {
namespace {

// Upper bound of the --columns range check, so the plot code gets 1 to 50 from this verb.
constexpr int kMaxColumns = 50;

// Values left here by the parser are the defaults: two panels per row, and no guide line while
// min_delta_e is empty.
struct PlotArgs {
  std::vector<std::string> files;
  std::string out;
  int columns = 2;
  std::optional<double> min_delta_e;
};

// Narrower than WriteOutput, which also takes "" as standard output. An empty -o has no extension,
// so FormatOf turns it into a usage error.
bool IsStandardOutput(const std::string& out) {
  return out == "-";
}

// The format the output's extension names, any case; standard output is PNG.
std::optional<plot::PlotFormat> FormatOf(const std::string& out) {
  if (IsStandardOutput(out)) return plot::PlotFormat::kPng;
  const std::size_t dot = out.rfind('.');
  // A slash after the last dot means the dot belongs to a directory: "v1.2/plot" has no extension,
  // while "v1.2/plot.svg" gives svg.
  if (dot == std::string::npos || out.find('/', dot) != std::string::npos) return std::nullopt;
  std::string extension = out.substr(dot + 1);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char may hold for non-ASCII bytes.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return plot::PlotFormat::kPng;
  if (extension == "svg") return plot::PlotFormat::kSvg;
  if (extension == "pdf") return plot::PlotFormat::kPdf;
  return std::nullopt;
}

// The panel is titled with the last name only, converted from CP437 to UTF-8. The description is
// handed over unconverted.
plot::PlotPanel PanelOf(const PaletteReport& report) {
  plot::PlotPanel panel;
  panel.file = interchange::Utf8FromCp437(SplitPath(report.file).name);
  panel.description = report.description;
  panel.colours = report.colours;
  panel.contrast = report.contrast;
  return panel;
}

// Works in three stages: read all reports, draw them into one byte string, write it. Nothing
// reaches the output until the first two have succeeded.
int RunPlot(const PlotArgs& args, plot::PlotFormat format) {
  std::vector<plot::PlotPanel> panels;
  // A failed read sets this flag instead of returning, so the loop goes on and one run tries every
  // file. With three files and the second unreadable, the third is still read, then the verb fails
  // before drawing.
  bool all_read = true;
  for (const std::string& file : args.files) {
    const std::optional<PaletteReport> report = ReadReport(file);
    if (report)
      panels.push_back(PanelOf(*report));
    else
      all_read = false;
  }
  if (!all_read) return kFailed;
  std::string problem;
  const std::optional<std::string> bytes =
      plot::PlotBytes(panels, {args.columns, args.min_delta_e}, format, problem);
  // Used for messages only; WriteOutput gets the original argument because it recognises "-"
  // itself.
  const std::string target = IsStandardOutput(args.out) ? "standard output" : args.out;
  if (!bytes) return Fail(target, problem);
  // kBinary is passed for SVG and PDF too. It matters only on standard output, where FormatOf
  // always chooses PNG.
  return WriteOutput(args.out, *bytes, OutputKind::kBinary) ? kDone : kFailed;
}

}  // namespace

void AddPlotVerb(CLI::App& app, int& status) {
  // Shared with the callback, which runs once parsing has filled the fields, after this function's
  // own pointer is gone.
  auto args = std::make_shared<PlotArgs>();
  CLI::App* verb = app.add_subcommand(
      "plot",
      "Draws how each palette reads: its colours from black to white under normal vision and "
      "each simulated vision, its lightness (L*) and the CIEDE2000 difference between "
      "neighbours, one panel per file; several files make a contact sheet.");
  verb->add_option("FILE", args->files,
                   "palette files, as DOS names in the current directory or with a path")
      ->required();
  verb->add_option("-o,--output", args->out,
                   "the picture to write (replaced safely): .png, .svg or .pdf; - for a PNG on "
                   "standard output (not on a terminal)")
      ->required();
  verb->add_option("--columns", args->columns, "panels per row of a contact sheet (default 2)")
      ->check(CLI::Range(1, kMaxColumns));
  // Binds the optional itself, so RunPlot can tell an omitted option from a given number.
  AddMinDeltaEOption(*verb, args->min_delta_e,
                     "draw a dashed guide across the difference bars at X");
  // The format is settled before any palette is read, so a name such as "sheet.gif" ends as a
  // usage error without file access.
  verb->callback([args, &status] {
    const std::optional<plot::PlotFormat> format = FormatOf(args->out);
    if (!format) throw CLI::ValidationError("--output", "must end in .png, .svg or .pdf, or be -");
    status = RunPlot(*args, *format);
  });
}

}  // namespace cli
