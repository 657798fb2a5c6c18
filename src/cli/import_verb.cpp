// palmaker import IN -o NAME.tnp [--description TEXT] [--force]
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/palette_io.h"
#include "cli/report_format.h"
#include "cli/verbs.h"
#include "colour/palette_contrast.h"
#include "interchange/description.h"
#include "interchange/import_formats.h"
#include "interchange/shown_text.h"
#include "platform/dos_files.h"

namespace cli {
namespace {

// Larger than any palette file or picture of one; the limit keeps a wrong
// argument (a disk image, a device) from being read whole.
constexpr std::size_t kMaxInputBytes = 64 * 1024 * 1024;

// Below this CIEDE2000 difference two neighbours look alike side by side.
constexpr double kJustVisible = 1.0;

struct ImportArgs {
  std::string in;
  std::string out;
  std::optional<std::string> description;
  bool force = false;
};

struct DescriptionSource {
  std::string text;
  std::string what;  // for a message
};

// The first of the given description, the file's own name and the input's
// base name that leaves a description under the description rule; each
// change the rule made and each source passed over is said on standard
// error. "" when none does (a palette file may have an empty description).
std::string ChooseDescription(const ImportArgs& args, const interchange::ColourFile& file) {
  std::vector<DescriptionSource> sources;
  if (args.description) sources.push_back({*args.description, "the description given"});
  if (!file.name.empty()) sources.push_back({file.name, "the name the file carries"});
  sources.push_back({interchange::BaseNameOf(args.in), "the file's base name"});
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const interchange::MadeDescription made = interchange::DescriptionFromText(sources[i].text);
    if (!made.stored.empty()) {
      if (!made.changes.empty())
        Warn(args.out, "description " +
                           interchange::QuotedText(interchange::ShownCp437(made.stored)) + ": " +
                           made.changes);
      return made.stored;
    }
    const bool last = i + 1 == sources.size();
    Warn(args.out, sources[i].what + " " + interchange::QuotedText(sources[i].text) +
                       " holds nothing a description may hold; " +
                       (last ? "the palette has no description" : "using " + sources[i + 1].what));
  }
  return "";
}

// Names every pair of neighbours, black and white included, that look
// alike under normal vision: a source whose samples repeat its black or
// white end gives such a pair.
void WarnOfLookAlikes(const std::string& out, const PalColours& colours) {
  const colour::PaletteContrast contrast = colour::MeasureContrast(pal::HostOrder(colours));
  const colour::VisionContrast& normal = contrast.visions[0];
  std::string pairs;
  for (int step = 0; step < colour::kShadeSteps; ++step) {
    const double difference = normal.neighbour_delta_e[static_cast<std::size_t>(step)];
    if (difference >= kJustVisible) continue;
    char figure[32];
    std::snprintf(figure, sizeof figure, " (%.2f)", difference);
    pairs += (pairs.empty() ? "" : ", ") + ShadeName(step) + " and " + ShadeName(step + 1) + figure;
  }
  if (!pairs.empty())
    Warn(out, "neighbours that differ by less than CIEDE2000 1.0, hard to tell apart: " + pairs);
}

int RunImport(const ImportArgs& args) {
  const plat::ReadResult input = plat::ReadHostFile(args.in, kMaxInputBytes);
  if (!input.ok) return Fail(args.in, input.reason);
  const interchange::ParsedColourFile parsed = interchange::ParseColourFile(input.bytes);
  if (!parsed.file) return Fail(args.in, parsed.problem);
  const interchange::ColourFile& file = *parsed.file;
  if (file.colours.empty()) return Fail(args.in, "holds no colours; nothing written");
  if (file.colours.size() == 1)
    return Fail(args.in, "holds only one colour, and a palette needs two or more; nothing written");
  if (!file.note.empty()) Warn(args.in, file.note);

  const std::string description = ChooseDescription(args, file);
  const PalColours colours = interchange::ThirteenOf(file.colours);
  const std::optional<std::string> written = WritePalette(
      args.out, description, colours, args.force ? Replace::kAllowed : Replace::kRefuse);
  if (!written) return kFailed;
  std::printf("Wrote %s (\"%s\") from %s (%s): %s.\n", written->c_str(),
              interchange::ShownCp437(description).c_str(), args.in.c_str(), file.format.c_str(),
              interchange::SelectionText(file.colours).c_str());
  WarnOfLookAlikes(*written, colours);
  return kDone;
}

}  // namespace

void AddImportVerb(CLI::App& app, int& status) {
  auto args = std::make_shared<ImportArgs>();
  CLI::App* verb = app.add_subcommand(
      "import",
      "Makes a palette file from the colours of a GIMP palette, JASC-PAL file, Adobe colour table, "
      "hex list or PNG picture (recognised by content): of 15 colours from black to white the 13 "
      "between, of 13 those, of any other number 13 evenly spaced samples.");
  verb->add_option("IN", args->in, "the colour file to read")->required();
  verb->add_option("-o,--output", args->out, "the palette file to write (NAME.tnp, a DOS name)")
      ->required();
  verb->add_option("--description", args->description,
                   "the palette's description (default: the name the file carries, else its "
                   "base name); kept to what a description box accepts, at most 20 characters");
  verb->add_flag("--force", args->force, "replace an existing palette file");
  verb->callback([args, &status] { status = RunImport(*args); });
}

}  // namespace cli
