// The palette viewer: steps through the palettes of LstSelPal on the shaded
// field, on black or white. The cells are drawn once per background; a step
// to another palette only reprograms registers 2..14 and redraws the legend.
// V steps a simulated colour vision: registers 2..14 then hold what a reader
// with that vision sees, for this palette and the next ones of the visit.
#include <algorithm>
#include <cstdint>
#include <string>

#include "colour/colour_science.h"
#include "core/file_messages.h"
#include "core/pal_lists.h"
#include "core/palette_file.h"
#include "core/text.h"
#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "toolkit/toolkit.h"
#include "viewer/distance_field.h"
#include "viewer/entry_colours.h"
#include "viewer/view_screen.h"
#include "viewer/viewer.h"

namespace {

constexpr char kEsc[] = "\x1b";

struct ViewerState {
  // The shown entry's colours, title and place, the background and the
  // vision; CurPal stays untouched.
  ViewerPicture picture;
  int i = 0;  // the entry stepped to last
  std::int16_t mouse_y = 0;
  std::int16_t mouse_x = 0;
};

void ProgramColours(const ViewerState& v) {
  ProgramPaletteRegisters(v.picture.colours, v.picture.vision);
}

// Loads entry i into the labels, the local palette and registers 2..14.
// An entry without a file name keeps the colours it finds. An entry whose
// file cannot be read is reported; the entry shown before stays shown, with
// its colours, title and labels, and the next step goes on past it.
GraphicsScreenAfterRead LoadEntry(ViewerState& v) {
  tk::ListBox& list = SelectedPalList();
  const std::string item = list.List(v.i);
  const std::string name = ItemFileName(item);
  GraphicsScreenAfterRead screen = GraphicsScreenAfterRead::kKept;
  if (!name.empty()) screen = ReadEntryColours(name, v.picture.colours);
  ProgramColours(v);
  if (screen == GraphicsScreenAfterRead::kCleared) return screen;
  v.picture.shown = v.i;
  v.picture.title = TrimRight(item);
  SetCurrentFile(item);
  // Runs the list's selection handler when the selection changes.
  list.SetListIndex(v.i);
  return screen;
}

// The key of one pass: the waiting key, replaced by a mouse action if a
// button is down. The buttons are followed until the last one is released;
// both count when each was seen down at any moment in between.
std::string ReadKey(ViewerState& v) {
  std::string key = plat::M().InKey();
  bool left_seen = false;
  bool right_seen = false;
  std::int16_t left = 0;
  std::int16_t right = 0;
  do {
    MouseStatus(v.mouse_y, v.mouse_x, left, right);
    if (left) left_seen = true;
    if (right) right_seen = true;
  } while (left || right);
  if (left_seen && right_seen) return kEsc;
  if (left_seen) return " ";
  if (right_seen) return "W";
  return key;
}

void RunInputLoop(ViewerState& v) {
  for (;;) {
    const std::string key = ReadKey(v);
    if (key == kEsc) return;
    if (key == "W" || key == "w") {
      Background& background = v.picture.background;
      background = background == Background::kBlack ? Background::kWhite : Background::kBlack;
      DrawViewerScreen(plat::M(), v.picture);
    } else if (key == " ") {
      ++v.i;
      if (v.i >= v.picture.count) v.i = 0;
      if (LoadEntry(v) == GraphicsScreenAfterRead::kCleared)
        DrawViewerScreen(plat::M(), v.picture);
      else
        DrawLegend(v.picture.title, v.picture.shown, v.picture.count);
    } else if (key == "V" || key == "v") {
      v.picture.vision = colour::NextVision(v.picture.vision);
      ProgramColours(v);
      DrawVisionLabel(v.picture.vision, v.picture.background);
    }
  }
}

// The entry to start on: entry i, or the first readable one after it,
// each unreadable one reported on the way. false when none can be read.
bool LoadFirstReadable(ViewerState& v) {
  for (int tried = 0; tried < v.picture.count; ++tried) {
    if (LoadEntry(v) == GraphicsScreenAfterRead::kKept) return true;
    v.i = (v.i + 1) % v.picture.count;
  }
  return false;
}

}  // namespace

void ViewPalettes() {
  plat::Machine& m = plat::M();
  m.SetGraphicsMode();
  ViewerState v;
  v.picture.count = SelectedPalList().ListCount();
  if (v.picture.count > 0) {
    v.i = std::max(SelectedPalList().ListIndex(), 0);
    if (LoadFirstReadable(v)) {
      DrawViewerScreen(m, v.picture);
      RunInputLoop(v);
    } else {
      m.SetTextMode();
      const BoxText box = NoReadablePalBox();
      tk::MsgBox(box.text, tk::kMbOk, box.title);
    }
  }
  m.SetTextMode();
}

void DrawViewerScreen(plat::Machine& machine, const ViewerPicture& picture) {
  plat::MachineScope scope(machine);
  ProgramPaletteRegisters(picture.colours, picture.vision);
  DrawField(ComputeDistanceField(), picture.background);
  if (picture.legend == ViewerLegend::kLeftOut) {
    DrawAxisMarks();
    return;
  }
  DrawLegend(picture.title, picture.shown, picture.count);
  if (picture.vision != colour::Vision::kNormal)
    DrawVisionLabel(picture.vision, picture.background);
}
