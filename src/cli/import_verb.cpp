// palmaker import IN -o NAME.tnp [--description TEXT] [--force]
#include <cstdio>
#include <optional>
#include <string>

#include "cli/palette_io.h"
#include "cli/verbs.h"
#include "interchange/description.h"
#include "interchange/import_formats.h"
#include "platform/dos_files.h"

namespace cli {
namespace {

// Larger than any palette file or picture of one; the limit keeps a wrong
// argument (a disk image, a device) from being read whole.
constexpr std::size_t kMaxInputBytes = 64 * 1024 * 1024;

struct ImportArgs {
  std::string in;
  std::string out;
  std::optional<std::string> description;
  bool force = false;
};

int RunImport(const ImportArgs& args) {
  const plat::ReadResult input = plat::ReadHostFile(args.in, kMaxInputBytes);
  if (!input.ok) return Fail(args.in, input.reason);
  const interchange::ParsedColourFile parsed = interchange::ParseColourFile(input.bytes);
  if (!parsed.file) return Fail(args.in, parsed.problem);
  const interchange::ColourFile& file = *parsed.file;
  if (file.colours.empty()) return Fail(args.in, "holds no colours; nothing written");

  const std::string description =
      interchange::DescriptionFromText(args.description     ? *args.description
                                       : !file.name.empty() ? file.name
                                                            : interchange::BaseNameOf(args.in));
  const PalColours colours = interchange::ThirteenOf(file.colours);
  if (!WritePalette(args.out, description, colours,
                    args.force ? Replace::kAllowed : Replace::kRefuse))
    return kFailed;
  std::printf("Wrote %s (\"%s\") from %s (%s): %s.\n", args.out.c_str(), description.c_str(),
              args.in.c_str(), file.format.c_str(),
              interchange::SelectionText(file.colours).c_str());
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
                   "base name); cut to 20 characters");
  verb->add_flag("--force", args->force, "replace an existing palette file");
  verb->callback([args, &status] { status = RunImport(*args); });
}

}  // namespace cli
