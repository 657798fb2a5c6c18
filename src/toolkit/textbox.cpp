// Single-line text boxes: the text, the selection (which is also the
// caret: the caret sits at sel_start + sel_length) and the editing keys.
// The focused box shows its selection reversed, or the caret as one
// reversed cell; a press on the focused box places the caret there.
#include <algorithm>

#include "platform/keyboard.h"
#include "toolkit/painter.h"

namespace tk {
namespace {

int Length(const TextBox& box) {
  return static_cast<int>(box.text().size());
}

}  // namespace

void TextBox::KeepCaretVisible() {
  const int caret = sel_start_ + sel_length_;
  const int w = std::max(1, width);
  if (caret < scroll_) scroll_ = caret;
  if (caret >= scroll_ + w) scroll_ = caret - w + 1;
  scroll_ = std::clamp(scroll_, 0, std::max(0, Length(*this)));
}

void TextBox::Collapse(int caret) {
  sel_start_ = std::clamp(caret, 0, Length(*this));
  sel_length_ = 0;
  KeepCaretVisible();
  Invalidate();
}

void TextBox::ReplaceSelection(std::string_view insert) {
  text_.replace(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_),
                insert);
  Collapse(sel_start_ + static_cast<int>(insert.size()));
}

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  sel_start_ = static_cast<int>(text_.size());
  sel_length_ = 0;
  scroll_ = 0;
  KeepCaretVisible();
  Invalidate();
}

void TextBox::SetSelStart(int start) {
  sel_start_ = std::clamp(start, 0, Length(*this));
  sel_length_ = 0;
  KeepCaretVisible();
  Invalidate();
}

void TextBox::SetSelLength(int length) {
  sel_length_ = std::clamp(length, 0, Length(*this) - sel_start_);
  KeepCaretVisible();
  Invalidate();
}

std::string TextBox::SelText() const {
  return text_.substr(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_));
}

void TextBox::TypeChar(int key_ascii) {
  if (on_key_press) RunHandler(form(), [&] { on_key_press(key_ascii); });
  if (key_ascii == 0) return;
  if (key_ascii == 8) {
    if (sel_length_ == 0) {
      if (sel_start_ == 0) return;
      sel_start_ -= 1;
      sel_length_ = 1;
    }
    ReplaceSelection("");
    return;
  }
  if (key_ascii < 32 || key_ascii > 255) return;  // other control codes type nothing
  ReplaceSelection(std::string(1, static_cast<char>(key_ascii)));
}

bool TextBox::EditKey(std::uint8_t scan_code) {
  const int start = sel_start_;
  const int end = start + sel_length_;
  switch (scan_code) {
    case plat::scan::kLeft:
      Collapse(sel_length_ ? start : start - 1);
      return true;
    case plat::scan::kRight:
      Collapse(sel_length_ ? end : end + 1);
      return true;
    case plat::scan::kHome:
      Collapse(0);
      return true;
    case plat::scan::kEnd:
      Collapse(Length(*this));
      return true;
    case plat::scan::kDelete:
      if (sel_length_ == 0) {
        if (start >= Length(*this)) return true;
        sel_length_ = 1;
      }
      ReplaceSelection("");
      return true;
    default:
      return false;
  }
}

// A box takes every key the form leaves: its editing keys and every
// character, so a letter never presses a button from here.
bool TextBox::Key(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0')
    EditKey(static_cast<std::uint8_t>(key[1]));
  else
    TypeChar(static_cast<unsigned char>(key[0]));
  return true;
}

void TextBox::MouseDown(const MousePress& press) {
  if (press.button != plat::kButtonLeft) return;
  if (form().active_control() == this)
    Collapse(scroll_ + press.col - ControlRect(*this).col);
  else
    FocusControl(form(), this);
}

void TextBox::GotFocus() {
  RunHandler(form(), on_got_focus);
}

void TextBox::Draw(Painter& p, bool focused) const {
  const Rect r = ControlRect(*this);
  const int colour = ShownForeground(*this);
  const std::uint8_t attr = Attr(colour, bg);
  p.Fill(r, ' ', attr);
  if (scroll_ < Length(*this))
    p.Text(r.row, r.col, std::string_view(text_).substr(static_cast<std::size_t>(scroll_)), attr,
           r.width);
  if (!focused) return;
  if (sel_length_ > 0) {
    for (int i = sel_start_; i < sel_start_ + sel_length_; ++i) {
      if (i - scroll_ >= 0 && i - scroll_ < r.width) p.Reverse(r.row, r.col + i - scroll_);
    }
  } else if (sel_start_ - scroll_ < r.width) {
    p.Reverse(r.row, r.col + sel_start_ - scroll_);  // the caret
  }
}

}  // namespace tk
