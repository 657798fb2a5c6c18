// Single-line text boxes: the text, the selection (which is also the
// caret: the caret sits at sel_start + sel_length) and the editing keys.
#include <algorithm>

#include "platform/keyboard.h"
#include "toolkit/textbox_edit.h"
#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

int Length(const TextBox& box) {
  return static_cast<int>(box.text().size());
}

void KeepCaretVisible(TextBox& box) {
  int& scroll = ToolkitAccess::Scroll(box);
  const int caret = box.sel_start() + box.sel_length();
  const int w = std::max(1, box.width);
  if (caret < scroll) scroll = caret;
  if (caret >= scroll + w) scroll = caret - w + 1;
  scroll = std::clamp(scroll, 0, std::max(0, Length(box)));
}

void Collapse(TextBox& box, int caret) {
  ToolkitAccess::SelStart(box) = std::clamp(caret, 0, Length(box));
  ToolkitAccess::SelLength(box) = 0;
  KeepCaretVisible(box);
  box.Invalidate();
}

// Replaces the selection by `insert` and puts the caret after it.
void ReplaceSelection(TextBox& box, std::string_view insert) {
  std::string& text = ToolkitAccess::Text(box);
  const auto start = static_cast<std::size_t>(box.sel_start());
  text.replace(start, static_cast<std::size_t>(box.sel_length()), insert);
  Collapse(box, box.sel_start() + static_cast<int>(insert.size()));
}

}  // namespace

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  sel_start_ = static_cast<int>(text_.size());
  sel_length_ = 0;
  scroll_ = 0;
  KeepCaretVisible(*this);
  Invalidate();
}

void TextBox::SetSelStart(int start) {
  sel_start_ = std::clamp(start, 0, Length(*this));
  sel_length_ = 0;
  KeepCaretVisible(*this);
  Invalidate();
}

void TextBox::SetSelLength(int length) {
  sel_length_ = std::clamp(length, 0, Length(*this) - sel_start_);
  KeepCaretVisible(*this);
  Invalidate();
}

std::string TextBox::SelText() const {
  return text_.substr(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_));
}

void TypeChar(TextBox& box, int key_ascii) {
  if (box.on_key_press) RunHandler(box.form(), [&] { box.on_key_press(key_ascii); });
  if (key_ascii == 0) return;
  if (key_ascii == 8) {
    if (box.sel_length() == 0) {
      if (box.sel_start() == 0) return;
      ToolkitAccess::SelStart(box) -= 1;
      ToolkitAccess::SelLength(box) = 1;
    }
    ReplaceSelection(box, "");
    return;
  }
  if (key_ascii < 32 || key_ascii > 255) return;  // other control codes type nothing
  ReplaceSelection(box, std::string(1, static_cast<char>(key_ascii)));
}

bool EditKey(TextBox& box, std::uint8_t scan_code) {
  const int start = box.sel_start();
  const int end = start + box.sel_length();
  switch (scan_code) {
    case plat::scan::kLeft:
      Collapse(box, box.sel_length() ? start : start - 1);
      return true;
    case plat::scan::kRight:
      Collapse(box, box.sel_length() ? end : end + 1);
      return true;
    case plat::scan::kHome:
      Collapse(box, 0);
      return true;
    case plat::scan::kEnd:
      Collapse(box, Length(box));
      return true;
    case plat::scan::kDelete:
      if (box.sel_length() == 0) {
        if (start >= Length(box)) return true;
        ToolkitAccess::SelLength(box) = 1;
      }
      ReplaceSelection(box, "");
      return true;
    default:
      return false;
  }
}

void PlaceCaret(TextBox& box, int column) {
  Collapse(box, ToolkitAccess::Scroll(box) + column);
}

}  // namespace tk
