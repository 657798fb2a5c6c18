// The values view of the help area (key N): the number, levels, 8-bit
// values, hexadecimal and file value of the colour under the pointer or of
// the chosen bar. Only rows whose text changed are drawn, so a resting
// pointer causes no drawing while every change of the colour shows at once.
#include "editor/values_view.h"

#include <cstdio>
#include <string>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/help_area.h"
#include "mouse/mouse.h"
#include "palette/palette_rules.h"

namespace editor {

namespace {

constexpr int kFirstRow = 32;
constexpr int kCol = 27;
constexpr std::size_t kWidth = 51;  // the width the blank topic clears

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char line[96];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// The cell whose colour the pointer is over: the column, its labels and bars.
int CellUnderPointer(int y, int x) {
  if (x < kColumnLeft || x > kBarRight || y < 0 || y > 479) return 0;
  return CellAtY(y);
}

}  // namespace

std::array<std::string, 10> ValuesViewText(int cell) {
  std::array<std::string, 10> rows;
  rows[0] = "Colour Values . . .";
  if (cell < kBlackCell || cell > kWhiteCell) {
    rows[2] = "Point at a colour or choose a bar with Up or Down.";
  } else {
    const ColourValue v = CellColour(cell);
    const Levels l = SplitColour(v);
    if (cell == kWhiteCell)
      rows[2] = "White (fixed)";
    else if (cell == kBlackCell)
      rows[2] = "Black (fixed)";
    else
      rows[2] = Format("Colour %d", cell - 1);
    rows[3] = Format("Levels 0 to 63:   red %2d   green %2d   blue %2d", l.red, l.green, l.blue);
    rows[4] = Format("8-bit values:     red %3d  green %3d  blue %3d", pal::Level8(l.red),
                     pal::Level8(l.green), pal::Level8(l.blue));
    rows[5] = Format("Hexadecimal:      #%02X%02X%02X", pal::Level8(l.red), pal::Level8(l.green),
                     pal::Level8(l.blue));
    if (cell == kWhiteCell || cell == kBlackCell)
      rows[6] = "Not stored in the palette file.";
    else
      rows[6] = Format("Palette file:     %d (line %d)", v, cell);
  }
  rows[8] = "N switches the help texts back on.";
  return rows;
}

void UpdateValuesView(HelpState& help, int y, int x) {
  const int cell = help.values_cell != 0 ? help.values_cell : CellUnderPointer(y, x);
  const std::array<std::string, 10> rows = ValuesViewText(cell);
  bool hidden = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == help.values_shown[i]) continue;
    if (!hidden) MouseHide();
    hidden = true;
    std::string line = rows[i];
    line.resize(kWidth, ' ');
    PrintAt(kFirstRow + static_cast<int>(i), kCol, line, kWhite);
    help.values_shown[i] = rows[i];
  }
  if (hidden) MouseShow();
}

void ToggleValuesView(HelpState& help, int y, int x) {
  ShowHelp(0);
  help.values_view = !help.values_view;
  if (help.values_view) {
    help.values_shown = {};
    UpdateValuesView(help, y, x);
  } else {
    // The next update shows the topic under the pointer as if the topics
    // had been shown all along.
    help.last_state = StateMain;
    help.last_topic = 0;
  }
}

}  // namespace editor
