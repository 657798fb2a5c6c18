// The palette viewer: steps through the palettes of LstSelPal on the shaded
// field, on black or white. The cells are drawn once per background; a step
// to another palette only reprograms registers 2..14 and redraws the legend.
// V steps a simulated colour vision: registers 2..14 then hold what a reader
// with that vision sees, for this palette and the next ones of the visit.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "colour/colour_science.h"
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
  DistanceField field;
  // Entries 2..14 hold colours 1..13 of the current file; CurPal stays untouched.
  std::array<ColourValue, 15> pal{};
  int n = 0;
  int i = 0;      // the entry stepped to last
  int shown = 0;  // the entry whose colours and title are shown
  Background background = Background::kBlack;
  colour::Vision vision = colour::Vision::kNormal;
  std::string title;  // the shown list item without trailing spaces
  std::int16_t mouse_y = 0;
  std::int16_t mouse_x = 0;
};

// Registers 2..14 from the local palette, as the current vision sees it
// (under normal vision each colour AND 3F3F3Fh).
void ProgramColours(const ViewerState& v) {
  for (int k = 2; k <= 14; ++k)
    plat::M().graphics.SetRegister(k, colour::SimulateLevels(v.pal[k] & kLevelMask, v.vision));
}

// The screen, with the vision's name unless it is normal.
void DrawScreen(const ViewerState& v) {
  DrawWholeScreen(v.field, v.background, v.title, v.shown, v.n);
  if (v.vision != colour::Vision::kNormal) DrawVisionLabel(v.vision, v.background);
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
  if (!name.empty()) screen = ReadEntryColours(name, v.pal);
  ProgramColours(v);
  if (screen == GraphicsScreenAfterRead::kCleared) return screen;
  v.shown = v.i;
  v.title = TrimRight(item);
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
      v.background = v.background == Background::kBlack ? Background::kWhite : Background::kBlack;
      DrawScreen(v);
    } else if (key == " ") {
      ++v.i;
      if (v.i >= v.n) v.i = 0;
      if (LoadEntry(v) == GraphicsScreenAfterRead::kCleared)
        DrawScreen(v);
      else
        DrawLegend(v.title, v.shown, v.n);
    } else if (key == "V" || key == "v") {
      v.vision = colour::NextVision(v.vision);
      ProgramColours(v);
      DrawVisionLabel(v.vision, v.background);
    }
  }
}

}  // namespace

void ViewPalettes() {
  plat::Machine& m = plat::M();
  m.SetGraphicsMode();
  ViewerState v;
  v.field = ComputeDistanceField();
  v.n = SelectedPalList().ListCount();
  if (v.n > 0) {
    v.i = std::max(SelectedPalList().ListIndex(), 0);
    v.shown = v.i;
    LoadEntry(v);
    DrawScreen(v);
    RunInputLoop(v);
  }
  m.SetTextMode();
}
