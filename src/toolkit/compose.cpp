// The composer: the machine runs it before a present. While forms are up
// it draws the desktop: the copy taken when scheme entry 7 was set to 0,
// else a fill of the pattern character, or, under a message box with no
// form shown and no copy, the bare screen it opened over; then the visible
// forms bottom first, then a dragged outline. It draws only when something
// changed or the text screen was written behind its back (a switch to
// graphics and back clears it), and never in graphics mode.
#include <algorithm>

#include "toolkit/painter.h"

namespace tk {
namespace {

bool RegularFormShown() {
  const auto& boxes = S().message_boxes;
  for (const Form* f : DrawOrder()) {
    if (std::find(boxes.begin(), boxes.end(), f) == boxes.end()) return true;
  }
  return false;
}

const Form* FormAt(int row, int col) {
  const auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (FormRect(**it).Contains(row, col)) return *it;
  }
  return nullptr;
}

void UpdatePointer(plat::Machine& m, bool showing) {
  State& s = S();
  if (!showing || !m.mouse.installed()) {
    if (s.pointer_owned) m.text_pointer = plat::TextPointer::kHidden;
    s.pointer_owned = false;
    return;
  }
  const Form* under = FormAt(m.mouse.y() / 8, m.mouse.x() / 8);
  m.text_pointer =
      under && under->busy_pointer ? plat::TextPointer::kBusy : plat::TextPointer::kArrow;
  s.pointer_owned = true;
}

}  // namespace

void DrawAll(ScreenCells& cells) {
  State& s = S();
  Painter p(cells);
  if (s.desktop) {
    cells = *s.desktop;
  } else if (RegularFormShown()) {
    const auto pattern = static_cast<std::uint8_t>(s.scheme[7]);
    p.Fill({0, 0, plat::TextScreen::kRows, plat::TextScreen::kCols}, pattern,
           Attr(s.scheme[6], s.scheme[5]));
  } else if (s.underlay) {
    cells = *s.underlay;
  }
  const Form* active = ActiveForm();
  for (const Form* f : DrawOrder()) DrawForm(p, *f, f == active);
  if (s.dragging) {
    const Control& c = *s.dragging;
    for (int row = 0; row < c.height; ++row)
      for (int col = 0; col < c.width; ++col) p.Reverse(s.drag_row + row, s.drag_col + col);
  }
}

void Compose(plat::Machine& m) {
  State& s = S();
  const bool showing = AnyFormShown();
  if (m.mode() != plat::VideoMode::kText) {
    s.drawn = false;
    return;
  }
  UpdatePointer(m, showing);
  if (!showing) {
    s.drawn = false;
    return;
  }
  if (s.drawn && !s.dirty && s.drawn_version == m.text.version()) return;
  ScreenCells picture = m.text.cells();
  DrawAll(picture);
  if (picture != m.text.cells()) m.text.mutable_cells() = picture;
  s.drawn = true;
  s.dirty = false;
  s.drawn_version = m.text.version();
  ++s.composes;
}

}  // namespace tk
