/*
 * Draws a palette's viewer or editor screen on a headless machine and returns the pixels as a
 * frame, which can also be enlarged by a whole factor. Each drawing gets its own backend and
 * machine; the editor route also works through global state, which it sets up before drawing.
 */
#include "cli/screen_picture.h"

#include "app/program_reset.h"
#include "core/globals.h"
#include "core/pal_lists.h"
#include "core/text.h"
#include "editor/editor_picture.h"
#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace cli {
namespace {

// The state the mode loop hands to the editor (after a ProgramReset): the
// list form with the one file chosen, CurPal holding its colours.
void DrawEditor(plat::Machine& machine, const std::string& item, const PalColours& colours) {
  // The reset object is made before the globals are set and lives until the editor has been drawn.
  ProgramReset reset;
  InterpolateSlider = 1.0f;
  GammaSlider = 1.0f;
  MouseInit();
  LoadMainPalShowing({item}, 0);
  ColoursToCurPal(colours);
  machine.SetGraphicsMode();
  DrawEditorScreen(machine);
}

}  // namespace

plat::Frame DrawScreen(Screen screen, const std::string& listed_name,
                       const std::string& description, const PalColours& colours,
                       ViewerLegend legend) {
  // The order matters for teardown: the scope ends first, then the machine, then the backend it
  // refers to.
  plat::HeadlessBackend backend;
  plat::Machine machine(backend);
  plat::MachineScope scope(machine);
  const std::string item = ListItem({listed_name, ShownDescription(description)});
  if (screen == Screen::kEditor) {
    DrawEditor(machine, item, colours);
  } else {
    machine.SetGraphicsMode();
    ViewerPicture picture;
    picture.colours = colours;
    picture.title = TrimRight(item);
    picture.background = screen == Screen::kViewerOnWhite ? Background::kWhite : Background::kBlack;
    picture.legend = legend;
    DrawViewerScreen(machine, picture);
  }
  plat::Frame frame;
  plat::RenderFrame(machine, frame);
  return frame;
}

plat::Frame Enlarged(const plat::Frame& frame, int scale) {
  plat::Frame out;
  out.width = frame.width * scale;
  out.height = frame.height * scale;
  // The width is widened before multiplying, so the pixel count is not computed in int.
  out.xrgb.resize(static_cast<std::size_t>(out.width) * out.height);
  // Integer division repeats source pixels: at scale 3, columns 0 to 2 read source column 0 and
  // columns 3 to 5 read column 1.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.xrgb[static_cast<std::size_t>(y) * out.width + x] =
          frame.xrgb[static_cast<std::size_t>(y / scale) * frame.width + x / scale];
  return out;
}

}  // namespace cli
