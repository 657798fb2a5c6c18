// The values view of the help area (key N): the number, levels, 8-bit
// values, hexadecimal and file value of the colour under the pointer or of
// the chosen bar. Only rows whose text changed are drawn, so a resting
// pointer causes no drawing while every change of the colour shows at once.
#include "editor/values_view.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/list_fields.h"
#include "core/palette_file.h"
#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/help_area.h"
#include "mouse/mouse.h"
#include "palette/palette_rules.h"
#include "platform/dos_files.h"

namespace editor {

namespace {

constexpr int kFirstRow = 32;
constexpr int kCol = 27;
constexpr std::size_t kWidth = 51;  // the width the blank topic clears

std::string Trimmed(const std::string& line) {
  const std::size_t from = line.find_first_not_of(" \t");
  if (from == std::string::npos) return {};
  return line.substr(from, line.find_last_not_of(" \t") - from + 1);
}

// The file's line while it still stands for the colour (a value beyond the
// six bits or the 32-bit range reads as the colour it gives), else the
// value a save writes.
std::string FileValue(ColourValue colour, const std::string& line) {
  if (!line.empty() && (ToColourValue(TextToNumber(line)) & kLevelMask) == colour) return line;
  return std::to_string(colour);
}

}  // namespace

FileLines ReadFileLines(const std::string& file) {
  FileLines lines;
  std::optional<plat::FileReader> reader = plat::FileReader::Open(file);
  if (!reader) return lines;
  std::string line;
  int number = 1;
  for (int c = reader->Get(); c >= 0 && c != 0x1A && number <= kLastColour; c = reader->Get()) {
    if (c != '\r' && c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (c == '\r' && reader->Peek() == '\n') reader->Get();
    if (number >= kFirstColour) lines[number] = Trimmed(line);
    line.clear();
    ++number;
  }
  if (number >= kFirstColour && number <= kLastColour) lines[number] = Trimmed(line);
  if (reader->failed()) return {};
  return lines;
}

std::array<std::string, 10> ValuesViewText(int cell, const FileLines& lines) {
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
      rows[2] = FormatLine("Colour %d", cell - 1);
    rows[3] =
        FormatLine("Levels 0 to 63:   red %2d   green %2d   blue %2d", l.red, l.green, l.blue);
    rows[4] = FormatLine("8-bit values:     red %3d  green %3d  blue %3d", pal::Level8(l.red),
                         pal::Level8(l.green), pal::Level8(l.blue));
    rows[5] = FormatLine("Hexadecimal:      #%02X%02X%02X", pal::Level8(l.red),
                         pal::Level8(l.green), pal::Level8(l.blue));
    if (cell == kWhiteCell || cell == kBlackCell)
      rows[6] = "Not stored in the palette file.";
    else
      rows[6] = "Palette file:     " + FileValue(v, lines[cell]) + FormatLine(" (line %d)", cell);
  }
  rows[8] = "N switches the help texts back on.";
  return rows;
}

void UpdateValuesView(HelpState& help, int y, int x) {
  if (NoteHeld(help, y, x, help.note_state)) return;
  const int cell = help.values_cell != 0 ? help.values_cell : ColourCellAt(y, x);
  const std::array<std::string, 10> rows = ValuesViewText(cell, help.file_lines);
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
  help.note_held = false;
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
