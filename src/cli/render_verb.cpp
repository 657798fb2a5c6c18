// palmaker render FILE.tnp --view black|white|editor [--plain] [-o OUT.png] [--scale N]
#include <map>
#include <string>

#include "cli/option_checks.h"
#include "cli/palette_io.h"
#include "cli/screen_picture.h"
#include "cli/verbs.h"
#include "platform/dos_files.h"

namespace cli {
namespace {

constexpr int kMaxScale = 8;  // 5120 x 3840

// file and view have no useful default because their options are required. A scale of 1 means the
// frame is used as drawn.
struct RenderArgs {
  std::string file;
  std::string view;
  std::string out;
  int scale = 1;
  bool plain = false;
};

// The keys must match the names given to OneOf for --view. A name accepted there but absent here
// would make at() throw std::out_of_range.
const std::map<std::string, Screen> kViews = {{"black", Screen::kViewerOnBlack},
                                              {"white", Screen::kViewerOnWhite},
                                              {"editor", Screen::kEditor}};

// The frame is drawn at its normal size, enlarged if asked, then encoded, so scaling repeats
// finished pixels and does not redraw text or shapes at a higher resolution.
int RunRender(const RenderArgs& args) {
  std::string description;
  PalColours colours{};
  if (!ReadPalette(args.file, description, colours)) return kFailed;
  // The screen gets the last name in DOS upper case, whatever path was typed: "pal/vga.tnp"
  // appears as "VGA.TNP".
  plat::Frame frame =
      DrawScreen(kViews.at(args.view), plat::DosUpper(SplitPath(args.file).name), description,
                 colours, args.plain ? ViewerLegend::kLeftOut : ViewerLegend::kShown);
  // Skipped at scale 1, where the frame already has its final size. A scale of 3 turns 640 x 480
  // into 1920 x 1440.
  if (args.scale > 1) frame = Enlarged(frame, args.scale);
  const std::optional<std::string> png = plat::PngBytes(frame);
  if (!png) return Fail(args.out.empty() ? "standard output" : args.out, "cannot encode the PNG");
  // The picture is always PNG, so kBinary makes WriteOutput refuse a terminal when no file is
  // named.
  return WriteOutput(args.out, *png, OutputKind::kBinary) ? kDone : kFailed;
}

}  // namespace

void AddRenderVerb(CLI::App& app, int& status) {
  // Lives on in the callback's copy, because the option bindings refer to its fields until parsing
  // ends.
  auto args = std::make_shared<RenderArgs>();
  CLI::App* verb = app.add_subcommand(
      "render",
      "Draws a palette as the window shows it, without opening one: the viewer's picture on a "
      "black or white background, or the editor screen, 640 x 480 pixels as a PNG.");
  verb->add_option("FILE", args->file, "the palette file (NAME.tnp)")->required();
  verb->add_option("--view", args->view, "black, white or editor")
      ->required()
      ->check(OneOf({"black", "white", "editor"}));
  verb->add_option("-o,--output", args->out,
                   "the PNG file to write (replaced safely); standard output when left out "
                   "(not on a terminal)");
  // The range check keeps zero and negative factors out of RunRender, which would otherwise treat
  // them like 1.
  verb->add_option("--scale", args->scale, "enlarge by N, nearest neighbour (1 to 8; default 1)")
      ->check(CLI::Range(1, kMaxScale));
  verb->add_flag("--plain", args->plain,
                 "the viewer's picture without the title row and the key legend");
  // Runs after the single options have passed their own checks, so it can judge them together.
  // Both tests throw before the palette is read.
  verb->callback([args, &status] {
    // With "png" as the format, any other extension is refused, so "out.gif" fails while "out"
    // without an extension is accepted.
    CheckOutputExtension(args->out, "png", "render");
    // The lookup finds its key because --view is required and already checked against the list.
    // --plain would have no meaning for the editor screen, so the pair is a usage error.
    if (args->plain && kViews.at(args->view) == Screen::kEditor)
      throw CLI::ValidationError("--plain", "draws the viewer's picture only, not the editor");
    status = RunRender(*args);
  });
}

}  // namespace cli
