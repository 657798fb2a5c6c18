// Drawing of a form in the DOS text-mode look: a CP437 box frame, a title
// bar in the frame's top line, a shadow when the scheme asks for one, and
// its controls, each drawing itself: frames first, the rest over them, in
// tab order.
#include <algorithm>

#include "toolkit/painter.h"

namespace tk {
namespace {

void DrawShadow(Painter& p, const Rect& r) {
  const std::uint8_t dark = 0x08;
  for (int row = r.row + 1; row <= r.row + r.height; ++row) {
    p.SetAttr(row, r.col + r.width, dark);
    p.SetAttr(row, r.col + r.width + 1, dark);
  }
  for (int col = r.col + 2; col < r.col + r.width; ++col) p.SetAttr(r.row + r.height, col, dark);
}

}  // namespace

void DrawForm(Painter& p, const Form& form, bool active) {
  const Rect r = FormRect(form);
  const std::uint8_t attr = Attr(form.fg, form.bg);
  p.Fill(r, ' ', attr);
  p.Box(r, form.border, attr);
  const std::uint8_t title = active ? Attr(Sch(2), Sch(1)) : Attr(Sch(17), Sch(16));
  const int room = r.width - 2;
  if (room > 0) {
    p.Fill({r.row, r.col + 1, 1, room}, ' ', title);
    const int length = std::min(static_cast<int>(form.caption.size()), room);
    p.Text(r.row, r.col + 1 + (room - length) / 2, form.caption, title, length);
  }
  const Control* focus = form.active_control();
  for (const Control::Layer layer : {Control::Layer::kUnder, Control::Layer::kOver}) {
    for (const auto& c : form.controls()) {
      if (c->layer() != layer || !EffectivelyVisible(*c)) continue;
      c->Draw(p, active && c.get() == focus);
    }
  }
  if (Sch(3) != 0) DrawShadow(p, r);
}

}  // namespace tk
