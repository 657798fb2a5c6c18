// Command buttons: a caption with an access letter, drawn with a shadow
// when the three-dimensional look is on. Space presses the focused button;
// a mouse press holds it, drawn pressed (moved one cell right over its
// shadow; without the look, only its caption moves) while the pointer is
// on it, and the release there clicks it.
#include <algorithm>

#include "platform/mouse_driver.h"
#include "toolkit/painter.h"

namespace tk {
namespace {

// The caption with its "&" marks removed, and where the access letter is.
struct Caption {
  std::string text;
  int access = -1;
};
Caption PlainCaption(std::string_view marked) {
  Caption c;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] == '&' && i + 1 < marked.size()) {
      ++i;
      if (marked[i] != '&' && c.access < 0) c.access = static_cast<int>(c.text.size());
    }
    c.text += marked[i];
  }
  return c;
}

}  // namespace

void CommandButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void CommandButton::Press() {
  if (!EffectivelyEnabled(*this) || !EffectivelyVisible(*this)) return;
  RunHandler(form(), on_click);
}

bool CommandButton::Activate() {
  Press();
  return true;
}

char CommandButton::AccessKey() const {
  return AccessLetter(caption_);
}

bool CommandButton::Key(const std::string& key) {
  if (key != " ") return false;
  Press();
  return true;
}

void CommandButton::MouseDown(const MousePress& press) {
  if (press.button != plat::kButtonLeft) return;
  FocusControl(form(), this);
  S().held = this;
}

void CommandButton::Draw(Painter& p, bool focused) const {
  const Rect r = ControlRect(*this);
  const bool enabled = EffectivelyEnabled(*this);
  const std::uint8_t attr = Attr(enabled ? Sch(4) : Sch(8), bg);
  const bool three_d = Sch(15) != 0 && r.width > 2 && r.height >= 2;
  const bool pressed = S().held == this && S().held_down;
  Rect face = r;
  if (three_d) {
    face.width -= 1;
    if (pressed) {
      face.col += 1;
    } else {
      // The shadow: the column right of the face, from its second row down.
      for (int row = r.row + 1; row < r.row + r.height; ++row)
        p.Put(row, r.col + r.width - 1, ' ', Attr(0, 0));
    }
  }
  p.Fill(face, ' ', attr);
  if (face.height >= 3) p.Box(face, focused ? Border::kDouble : Border::kSingle, attr);
  const Caption caption = PlainCaption(caption_);
  const int inner = face.height >= 3 ? face.width - 2 : face.width;
  const int length = std::min(static_cast<int>(caption.text.size()), inner);
  int col = face.col + (face.width - length) / 2;
  if (pressed && !three_d) col = std::min(col + 1, face.col + face.width - length);
  const int row = face.row + face.height / 2;
  p.Text(row, col, caption.text, attr, length);
  if (enabled && caption.access >= 0 && caption.access < length)
    p.Put(row, col + caption.access,
          static_cast<std::uint8_t>(caption.text[static_cast<std::size_t>(caption.access)]),
          Attr(Sch(0), bg));
  if (focused && face.height < 3) {
    p.Put(row, face.col, '<', attr);
    p.Put(row, face.col + face.width - 1, '>', attr);
  }
}

}  // namespace tk
