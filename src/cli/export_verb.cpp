// palmaker export FILE.tnp --format gpl|pal|act|hex|png [-o OUT]
#include <string>
#include <vector>

#include "cli/option_checks.h"
#include "cli/palette_io.h"
#include "cli/verbs.h"
#include "interchange/export_formats.h"

namespace cli {
namespace {

// The option bindings in AddExportVerb write straight into these fields during parsing. An empty
// out means standard output.
struct ExportArgs {
  std::string file;
  std::string format;
  std::string out;
};

// ReadPalette and WriteOutput report their own failures, so those paths only return kFailed.
// Encoding is complete before WriteOutput runs, so a failed encode leaves an existing output file
// untouched.
int RunExport(const ExportArgs& args) {
  std::string description;
  PalColours colours{};
  if (!ReadPalette(args.file, description, colours)) return kFailed;
  // Dereferenced without a test because --format is required and OneOf admits only names from
  // kExportFormatNames.
  const interchange::ExportFormat format = *interchange::ExportFormatNamed(args.format);
  const std::optional<std::string> bytes = interchange::ExportBytes(format, description, colours);
  if (!bytes) return Fail(args.out.empty() ? "standard output" : args.out, "cannot encode the PNG");
  const OutputKind kind =
      format == interchange::ExportFormat::kPng ? OutputKind::kBinary : OutputKind::kText;
  return WriteOutput(args.out, *bytes, kind) ? kDone : kFailed;
}

}  // namespace

void AddExportVerb(CLI::App& app, int& status) {
  // The callback runs after this function has returned, so it holds its own shared_ptr copy.
  // status is captured by reference and must outlive the parse.
  auto args = std::make_shared<ExportArgs>();
  CLI::App* verb = app.add_subcommand(
      "export",
      "Writes a palette's 15 colours (black, colours 1 to 13, white) for other programs: a GIMP "
      "palette, a JASC-PAL file, an Adobe colour table, a hex list or a PNG strip of swatches.");
  verb->add_option("FILE", args->file, "the palette file (NAME.tnp)")->required();
  const std::vector<std::string> formats(interchange::kExportFormatNames.begin(),
                                         interchange::kExportFormatNames.end());
  verb->add_option("--format", args->format, "gpl, pal, act, hex or png")
      ->required()
      ->check(OneOf(formats));
  verb->add_option("-o,--output", args->out,
                   "the file to write (replaced safely); standard output when left out "
                   "(not for png on a terminal)");
  // The extension check comes first, so "-o a.png --format gpl" throws before the palette is read.
  verb->callback([args, &status] {
    CheckOutputExtension(args->out, args->format, "--format " + args->format);
    status = RunExport(*args);
  });
}

}  // namespace cli
