// palmaker tune FILE [-o OUT] [--min-delta-e X] [--lightness rises|any]
// [--force]: a palette near FILE's in which every step from black to white
// is seen under every vision (colour/palette_tune.h). Prints the steps
// before and after; writes only when the aim is met (status 0), else prints
// the best reached and writes nothing (status 1).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/option_checks.h"
#include "cli/palette_io.h"
#include "cli/report_format.h"
#include "cli/verbs.h"
#include "colour/palette_tune.h"
#include "platform/dos_files.h"

namespace cli {
namespace {

// An empty out means that FILE itself is written, and an unset min_delta_e means an aim of 5.
struct TuneArgs {
  std::string file;
  std::string out;
  std::optional<double> min_delta_e;
  std::string lightness = "rises";
  bool force = false;
};

// OUT names FILE itself: the same directory and the same name as DOS
// compares names (FLAT.TNP and ./flat.tnp are flat.tnp).
bool NamesSameFile(const std::string& file, const std::string& out) {
  // The names are compared first, so the file system is asked only when they match. With the error
  // code, equivalent returns false instead of throwing, for instance when a directory does not
  // exist; OUT then counts as another file and is not replaced without --force.
  const PathParts a = SplitPath(file);
  const PathParts b = SplitPath(out);
  std::error_code error;
  return plat::DosUpper(a.name) == plat::DosUpper(b.name) &&
         std::filesystem::equivalent(a.directory, b.directory, error);
}

// Output past 159 characters is cut off, which is why RunTune joins the description and the
// written path with + rather than passing them through here.
std::string Format(const char* format, auto... values) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

std::string StepOf(double value, int step) {
  return Format("%6.2f  %s", value, (ShadeName(step) + "-" + ShadeName(step + 1)).c_str());
}

std::string Lightness(const colour::PaletteContrast& c) {
  if (c.lightness_rises) return "yes";
  return "no, " + ShadeName(c.first_fall) + "-" + ShadeName(c.first_fall + 1);
}

// One row: a head, the figure before (padded) and the figure after.
std::string Row(const std::string& head, const std::string& before, const std::string& after) {
  // The widths fit the longest entries: "smallest step" takes 13 of the 14 columns, and a figure
  // such as "  4.20  13-white" takes 16 of the 17. The trimming matters when the last cell is
  // empty.
  std::string row = Format("%-14s  %-17s %s", head.c_str(), before.c_str(), after.c_str());
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row + "\n";
}

std::string TuneTable(const colour::TuneResult& r, const colour::TuneAim& aim) {
  std::string text = Format("aim: every step at least %.2f (CIEDE2000) under every vision%s\n\n",
                            aim.min_delta_e, aim.lightness_rises ? ", L* rising" : "");
  text += Row("smallest step", "before", "after");
  // Both results are read with the same index, so before and after must list the visions in the
  // same order; the row's name comes from before.
  for (std::size_t v = 0; v < r.before.visions.size(); ++v) {
    const colour::VisionContrast& before = r.before.visions[v];
    const colour::VisionContrast& after = r.after.visions[v];
    text += Row(std::string(colour::VisionName(before.vision)), StepOf(before.min, before.min_step),
                StepOf(after.min, after.min_step));
  }
  text += Row("L* rises", Lightness(r.before), Lightness(r.after));
  // The colour is named only for an index above 0; with 0 the figure stands alone.
  text += Row("largest move", "",
              Format("%6.2f", r.largest_move) +
                  (r.largest_move_colour > 0 ? Format("  colour %d", r.largest_move_colour) : ""));
  text += Row("total move", "", Format("%6.2f", r.total_move));
  return text;
}

// Reads, tunes, builds the whole table and only then decides about writing, so a missed aim still
// shows how far the search got. A palette that cannot be read ends the run before anything is
// printed on standard output.
int RunTune(const TuneArgs& args) {
  std::string description;
  PalColours colours{};
  if (!ReadPalette(args.file, description, colours)) return kFailed;
  // The option check admits only "rises" and "any", so anything other than "rises" here means that
  // L* may fall.
  const colour::TuneAim aim{args.min_delta_e.value_or(5.0), args.lightness == "rises"};
  const colour::TuneResult result = colour::TunePalette(colours, aim);
  const std::string out = args.out.empty() ? args.file : args.out;

  std::string text = plat::DosUpper(SplitPath(args.file).name) + "  " +
                     ShownDescription(description) + "\n" + TuneTable(result, aim);
  if (!result.met) {
    text += Format(
        "\nAim not met: the best reached has a smallest step of %.2f%s; nothing "
        "written.\n",
        result.reached,
        aim.lightness_rises && !result.after.lightness_rises ? " and L* falling" : "");
    // This line appears only when the requested step exceeds what rising L* permits, which tells
    // the user that a smaller X or --lightness any is needed. With an aim of 9 and a limit of 7,
    // for example, it is printed; with an aim of 6 it is not.
    if (aim.lightness_rises && aim.min_delta_e > result.lightness_limit)
      text += Format("With L* rising, greyscale steps from black to white allow at most %.2f.\n",
                     result.lightness_limit);
    // A failed write to standard output is named by the command line's
    // close check.
    std::fputs(text.c_str(), stdout);
    return Fail(args.file, Format("aim %.2f not met; nothing written", aim.min_delta_e));
  }
  // Writing back to FILE needs no --force, whether OUT was left out or spelled differently, as
  // with ./flat.tnp for flat.tnp. An existing file of another name is replaced only with --force.
  const bool same_file = args.out.empty() || NamesSameFile(args.file, args.out);
  const std::optional<std::string> written =
      WritePalette(out, description, result.colours,
                   same_file || args.force ? Replace::kAllowed : Replace::kRefuse);
  // The table has not been printed yet, so a failed write leaves no claim of success on standard
  // output.
  if (!written) return kFailed;
  text += "\nAim met: wrote " + *written + ".\n";
  std::fputs(text.c_str(), stdout);
  return kDone;
}

}  // namespace

void AddTuneVerb(CLI::App& app, int& status) {
  // The options are bound to the members of args, and parsing happens after this function has
  // returned. The callback's copy of the shared pointer keeps them alive until then; status is
  // held by reference, so the caller's variable must outlive the parse.
  auto args = std::make_shared<TuneArgs>();
  CLI::App* verb = app.add_subcommand(
      "tune",
      "Finds, on the 6-bit grid, a palette near FILE's in which every step from black through "
      "colours 1 to 13 to white differs by at least X (CIEDE2000) under normal vision, "
      "protanopia, deuteranopia, tritanopia and greyscale, and L* rises at every step; black "
      "and white never move. Prints the smallest steps before and after; writes the palette "
      "only when the aim is met (status 0), else prints the best reached and writes nothing "
      "(status 1).");
  verb->add_option("FILE", args->file,
                   "the palette file, as a DOS name in the current directory or with a path")
      ->required();
  verb->add_option("-o,--output", args->out,
                   "the palette file to write (NAME.tnp, a DOS name; default: FILE itself)");
  AddMinDeltaEOption(*verb, args->min_delta_e,
                     "the smallest difference every step must have (default 5)");
  verb->add_option("--lightness", args->lightness,
                   "rises (default): L* must rise at every step; any: it may fall")
      ->check(OneOf({"rises", "any"}));
  verb->add_flag("--force", args->force, "replace an existing OUT other than FILE");
  verb->callback([args, &status] { status = RunTune(*args); });
}

}  // namespace cli
