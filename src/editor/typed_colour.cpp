/*
 * Collects six hexadecimal digits and writes them as a colour to one palette cell.
 * StartTypedColour picks the cell, TypeColourDigit adds the digits and EnterTypedColour converts
 * them; between key presses the cell and the digits are held in ed.keys.
 */
#include "editor/typed_colour.h"

#include <cstdio>
#include <string>

#include "editor/editor_drags.h"
#include "editor/editor_geometry.h"
#include "editor/editor_keys.h"
#include "palette/palette_rules.h"

namespace editor {

namespace {

constexpr std::size_t kHexDigits = 6;

int HexValue(char c) {
  // Expects 0..9 or upper-case A..F: 'C' gives 67 - 65 + 10 = 12.
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

}  // namespace

void ShowTypedColour(EditorState& ed) {
  char line[64];
  std::snprintf(line, sizeof line, "Colour %d as #RRGGBB, Enter sets it: #%s",
                ed.keys.colour_cell - 1, ed.keys.typed.c_str());
  ShowKeyPrompt(ed.keys, line);
}

void StartTypedColour(EditorState& ed, const Pointer& pointer) {
  KeyEditing& keys = ed.keys;
  EndLevelEntry(keys);
  // A chosen bar takes precedence over the pointer.
  const int cell = keys.bar >= 0 ? BarCell(keys.bar) : ColourCellAt(pointer.y, pointer.x);
  if (cell == kWhiteCell || cell == kBlackCell) {
    ShowKeyPrompt(keys, "White and black cannot be set.");
  } else if (cell == 0) {
    ShowKeyPrompt(keys, "Point at a colour or choose a bar for #.");
  } else {
    keys.colour_cell = cell;
    ShowTypedColour(ed);
  }
}

void TypeColourDigit(EditorState& ed, char digit) {
  if (ed.keys.typed.size() >= kHexDigits) return;
  ed.keys.typed += digit;
  ShowTypedColour(ed);
}

void EnterTypedColour(EditorState& ed) {
  KeyEditing& keys = ed.keys;
  if (keys.typed.size() != kHexDigits) return;
  Levels levels;
  int* const channels[] = {&levels.red, &levels.green, &levels.blue};
  // Two digits make one 8-bit value before it is reduced to a level: "FF8000" gives 255, 128 and
  // 0.
  for (int i = 0; i < 3; ++i)
    *channels[i] = pal::Level6(16 * HexValue(keys.typed[2 * i]) + HexValue(keys.typed[2 * i + 1]));
  // Read the cell before EndLevelEntry closes the entry it belongs to.
  const int cell = keys.colour_cell;
  EndLevelEntry(keys);
  RecordChange(ed);  // a mouse change earlier in this pass is a step of its own
  SetCellLevels(cell, levels);
  RecordChange(ed);
}

}  // namespace editor
