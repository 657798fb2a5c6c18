// palmaker preset NAME -o NAME.tnp [--force], palmaker preset --list
#include <cstdio>
#include <string>

#include "cli/palette_io.h"
#include "cli/verbs.h"
#include "interchange/description.h"
#include "interchange/presets.h"
#include "interchange/shown_text.h"

namespace cli {
namespace {

// list selects between two uses: with it the names are printed and the other fields are ignored,
// without it name and out are both needed.
struct PresetArgs {
  std::string name;
  std::string out;
  bool list = false;
  bool force = false;
};

// Misuse found here is thrown as a CLI11 error, while a failed write returns kFailed. The two must
// stay apart because the command line gives usage errors a different exit status.
int RunPreset(const PresetArgs& args) {
  // Handled first because --list comes without a NAME or an output file, which the checks below
  // insist on.
  if (args.list) {
    for (const interchange::Preset& preset : interchange::Presets())
      std::printf("%.*s\n", static_cast<int>(preset.name.size()), preset.name.data());
    return kDone;
  }
  const interchange::Preset* preset = interchange::FindPreset(args.name);
  if (!preset) throw CLI::ValidationError("NAME", "no preset " + args.name + "; see --list");
  // Checked by hand because marking -o as required would make --list alone fail. An unknown preset
  // name is reported before a missing -o.
  if (args.out.empty()) throw CLI::RequiredError("-o");
  // The preset's text passes through the same description rule as an imported one, and the stored
  // form, not the original, is written and shown.
  const interchange::MadeDescription description =
      interchange::DescriptionFromText(ShownDescription(std::string(preset->description)));
  if (!description.changes.empty())
    Warn(args.out, "description " +
                       interchange::QuotedText(interchange::ShownCp437(description.stored)) + ": " +
                       description.changes);
  const std::optional<std::string> written =
      WritePalette(args.out, description.stored, interchange::PresetColours(*preset),
                   args.force ? Replace::kAllowed : Replace::kRefuse);
  if (!written) return kFailed;
  std::printf("Wrote %s (\"%s\").\n", written->c_str(),
              interchange::ShownCp437(description.stored).c_str());
  return kDone;
}

}  // namespace

void AddPresetVerb(CLI::App& app, int& status) {
  auto args = std::make_shared<PresetArgs>();
  CLI::App* verb = app.add_subcommand(
      "preset",
      "Makes a palette file from a perceptual colour map sampled at 13 evenly spaced points "
      "(viridis, magma, inferno, plasma, cividis), or grey: 13 greys evenly spaced in "
      "lightness (CIE L*) between black and white.");
  CLI::Option* name = verb->add_option("NAME", args->name, "the preset; --list names them");
  CLI::Option* list = verb->add_flag("--list", args->list, "name the presets");
  // CLI11 applies an exclusion in both directions, so "viridis --list" is refused in either order.
  // The same holds for -o and --list, but --force may accompany --list without effect.
  list->excludes(name);
  verb->add_option("-o,--output", args->out, "the palette file to write (NAME.tnp, a DOS name)")
      ->excludes(list);
  verb->add_flag("--force", args->force, "replace an existing palette file");
  verb->callback([args, &status] {
    // NAME cannot be marked required, since --list stands in for it, so having neither is caught
    // here.
    if (!args->list && args->name.empty()) throw CLI::RequiredError("NAME or --list");
    status = RunPreset(*args);
  });
}

}  // namespace cli
