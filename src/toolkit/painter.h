// Small drawing primitives over a screen's cells, clipped to the screen.
// Rows and columns are 0-based here.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/precondition.h"
#include "toolkit/toolkit_state.h"

namespace tk {

class Painter {
 public:
  explicit Painter(ScreenCells& cells) : cells_(cells) {}

  void Put(int row, int col, std::uint8_t ch, std::uint8_t attr);
  void Fill(const Rect& r, std::uint8_t ch, std::uint8_t attr);
  // A box outline of single or double lines on the rectangle's edge.
  void Box(const Rect& r, Border border, std::uint8_t attr);
  // Text from a cell, cut after max_width characters.
  void Text(int row, int col, std::string_view text, std::uint8_t attr, int max_width);
  // Keeps the character, replaces the attribute.
  void SetAttr(int row, int col, std::uint8_t attr);
  // Swaps foreground and background.
  void Reverse(int row, int col);
  plat::TextCell* At(int row, int col);

 private:
  ScreenCells& cells_;
};

inline std::uint8_t Attr(int fg, int bg) {
  return plat::MakeAttr(fg, bg);
}

// A colour of the scheme, entries 0..kSchemeEntries - 1.
inline int Sch(int entry) {
  PM_ASSERT(entry >= 0 && entry < kSchemeEntries);
  return S().scheme[static_cast<std::size_t>(entry)];
}

// A control's text colour as drawn: its own, or the scheme's colour for
// disabled items.
inline int ShownForeground(const Control& control) {
  return EffectivelyEnabled(control) ? control.fg : Sch(8);
}

// Draws one form with its controls.
void DrawForm(Painter& p, const Form& form, bool active);

}  // namespace tk
