/*
 * Filters typed characters by rewriting the key code in place. Both key rules check the kind of
 * character first and then the room left, while backspace and 127 skip the room check so that a
 * full box can still be edited.
 */
#include "forms/key_rules.h"

#include <string_view>

#include "core/palette_file.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kDelete = 127;

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}
bool IsUpper(int c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLower(int c) {
  return c >= 'a' && c <= 'z';
}

// A printable character is refused once the text is full, unless typing it
// replaces a selection.
bool RoomFor(const tk::TextBox& box, int limit) {
  return static_cast<int>(box.text().size()) < limit || box.sel_length() > 0;
}

}  // namespace

void FileNameKeyRule(const tk::TextBox& box, int& key_ascii) {
  // Converting first lets small letters pass the IsUpper test below: 'a' is 97, less 32 gives 65,
  // 'A'.
  if (IsLower(key_ascii)) key_ascii -= 'a' - 'A';
  if (IsDigit(key_ascii) || IsUpper(key_ascii)) {
    if (!RoomFor(box, kFileNameLimit)) key_ascii = 0;
    return;
  }
  if (key_ascii == kBackspace || key_ascii == kDelete) return;
  key_ascii = 0;
}

void DescKeyRule(const tk::TextBox& box, int& key_ascii, int limit) {
  if (IsDescriptionChar(key_ascii)) {
    if (!RoomFor(box, limit)) key_ascii = 0;
    return;
  }
  if (key_ascii == kBackspace || key_ascii == kDelete) return;
  key_ascii = 0;
}

void SelectAllOnFocus(tk::TextBox& box) {
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(box.text().size()));
}
