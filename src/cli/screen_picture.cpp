#include "cli/screen_picture.h"

#include "app/program_reset.h"
#include "core/globals.h"
#include "core/pal_lists.h"
#include "editor/editor.h"
#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "viewer/viewer.h"

namespace cli {
namespace {

// The state the mode loop hands to the editor and the viewer (after a
// ProgramReset): the list form with the one file chosen.
void SetUpMainPal(const std::string& item) {
  InterpolateSlider = 1.0f;
  GammaSlider = 1.0f;
  MouseInit();
  plat::M().SetTextMode();
  LoadMainPalShowing({item}, 0);
}

}  // namespace

std::optional<plat::Frame> DrawScreen(Screen screen, const std::string& listed_name,
                                      const std::string& description, const PalColours& colours) {
  // The screen is complete when the program first waits for input: the
  // empty script then ends the run there.
  plat::HeadlessBackend backend;
  if (screen == Screen::kViewerOnWhite) backend.script().Key('W');
  plat::Machine machine(backend);
  plat::MachineScope scope(machine);
  ProgramReset reset;
  SetUpMainPal(ListItem({listed_name, ShownDescription(description)}));
  bool waited = false;
  try {
    if (screen == Screen::kEditor) {
      ColoursToCurPal(colours);
      EditPalette();
    } else {
      ViewPalettes();
    }
  } catch (const plat::ScriptExhausted&) {
    waited = true;
  }
  std::optional<plat::Frame> frame;
  if (waited && machine.mode() == plat::VideoMode::kGraphics) {
    MouseHide();
    frame.emplace();
    plat::RenderFrame(machine, *frame);
  }
  return frame;
}

plat::Frame Enlarged(const plat::Frame& frame, int scale) {
  plat::Frame out;
  out.width = frame.width * scale;
  out.height = frame.height * scale;
  out.xrgb.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.xrgb[static_cast<std::size_t>(y) * out.width + x] =
          frame.xrgb[static_cast<std::size_t>(y / scale) * frame.width + x / scale];
  return out;
}

}  // namespace cli
