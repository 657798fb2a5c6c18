// Entering and leaving the palette editor, and the screen it draws on entry.
#include "editor/edit_palette.h"

#include <cmath>
#include <string>

#include "core/palette_file.h"
#include "editor/editor.h"
#include "editor/editor_commands.h"
#include "editor/editor_geometry.h"
#include "editor/editor_picture.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/preview_areas.h"
#include "editor/preview_vision.h"
#include "editor/values_view.h"
#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "toolkit/toolkit.h"

namespace editor {

namespace {

constexpr char kTitle[] = "Edit Palette.";
constexpr char kPreviewHeading[] = "Black Background           White Background";
constexpr char kMenuText[] = "Copy           Flip   Gamma   Interpolate   Save   Abandon";
constexpr int kLabelCol = 10;

void ProgramRegisters() {
  for (int k = kFirstColour; k <= kLastColour; ++k) {
    CurPal[k] &= kLevelMask;
    ProgramAttribute(k);
  }
  Screen().SetRegister(kGrey, kInterfaceGrey);
}

void DrawColourColumn() {
  plat::GraphicsScreen& g = Screen();
  for (int k = 2; k <= 15; ++k) {
    const int top = kCellPitch * (15 - k);
    g.FillBox(kColumnLeft, top, kColumnRight, top + 31, k);
  }
  for (int k = 2; k <= 15; ++k) {
    const int y = kCellPitch * (15 - k) + 31;
    g.Line(7, y, 12, y, kGrey);
    g.Line(62, y, 67, y, kGrey);
  }
  g.Box(11, -1, 63, 479, kGrey);
}

// The labels are printed on the text grid and then lifted 4 pixels, so that
// each stands level with its bar.
void DrawChannelLabels(EditorState& ed) {
  for (int n = 0; n <= 14; ++n) {
    PrintAt(4 * n + 2, kLabelCol, "R", kWhite);
    PrintAt(4 * n + 3, kLabelCol, "G", kWhite);
    PrintAt(4 * n + 4, kLabelCol, "B", kWhite);
  }
  ed.image = Screen().Capture(72, 8, 95, 479);
  PrintAt(60, kLabelCol, " ", kWhite);
  Screen().Put(72, 4, ed.image);
}

void DrawMenu() {
  PrintAt(kMenuRow, 21, kMenuText, kWhite);
  PrintAt(kMenuRow, 28, "Paste", kGrey);
  for (int b = 0; b <= static_cast<int>(Button::kAbandon); ++b)
    DrawButton(static_cast<Button>(b), kGrey);
}

}  // namespace

int DescriptionColumn(std::string_view caption) {
  const std::size_t end = caption.find_last_not_of(' ');
  const int length = end == std::string_view::npos ? 0 : static_cast<int>(end + 1);
  // Halves go to the even column; a description too long to centre starts
  // at column 1 and is cut at column 80.
  const int col = static_cast<int>(std::nearbyint(40.0 - length / 2.0));
  return col < 1 ? 1 : col;
}

void EnterEditor(EditorState& ed) {
  ResetPreviewVision();
  ProgramRegisters();
  ed = EditorState{};
  ed.history.Reset(ColoursFromCurPal());
  ed.help.file_lines = ReadFileLines(CurrentFile());
  InterpolateSlider = 1.0f;
  GammaSlider = 1.0f;
  DrawColourColumn();
  DrawChannelLabels(ed);
  RedrawAllBars();
  PrintAt(7, 30, kPreviewHeading, kWhite);
  DrawPreviewAreas();
  PrintAt(1, 34, kTitle, kWhite);
  const std::string caption = CurrentDescription();
  PrintAt(3, DescriptionColumn(caption), caption, kWhite);
  DrawMenu();
  Screen().Box(200, 239, 620, 333, kGrey);
  ed.help.last_state = -1;
  MouseSetPos(kEntryPointerX, kEntryPointerY);
  MouseShow();
}

}  // namespace editor

void EditPalette() {
  plat::Machine& m = plat::M();
  m.SetGraphicsMode();
  editor::EditorEnd end;
  {
    editor::EditorState ed;
    editor::DrawEnteredScreen(ed);
    end = editor::RunCommandLoop(ed);
    MouseHide();
    editor::ResetPreviewVision();
  }  // the image and drag buffers go with the state
  m.SetTextMode();
  // The lists are refilled on the text screen, where any message about a
  // palette file can be seen.
  if (end == editor::EditorEnd::kSaved) RefillLists(ListsWarning::kQuiet);
}
