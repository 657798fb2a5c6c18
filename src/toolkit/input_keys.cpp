// Keyboard dispatch of a form. The focused control sees a key first (a
// text box takes every character, a list its movement keys); then the form
// handles Tab, Enter (the focused button, else the default button), Esc
// (the cancel button), Space (the focused button) and access letters:
// Alt+letter at any time, the bare letter when neither a text box nor a
// list has the focus (a list takes a letter to select the next entry that
// starts with it, so a stray key never presses a button from there); a
// letter that several buttons share moves the focus among them.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/keyboard.h"
#include "toolkit/textbox_edit.h"
#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

CommandButton* FindButton(Form& form, bool CommandButton::*setting) {
  for (auto& c : ToolkitAccess::Controls(form)) {
    auto* button = dynamic_cast<CommandButton*>(c.get());
    if (button && button->*setting && EffectivelyVisible(*button)) return button;
  }
  return nullptr;
}

// A letter that only one button carries presses it. A letter that several
// carry moves the focus to the next of them after the focused control,
// without pressing, so repeated presses reach each one in turn.
bool PressAccess(Form& form, char letter) {
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::vector<CommandButton*> carriers;
  std::size_t after_focus = 0;  // carriers before this index lie before the focus
  for (auto& c : ToolkitAccess::Controls(form)) {
    if (c.get() == form.active_control()) after_focus = carriers.size();
    auto* button = dynamic_cast<CommandButton*>(c.get());
    if (!button || !CanFocus(*button) || AccessLetter(button->caption()) != wanted) continue;
    carriers.push_back(button);
  }
  if (carriers.empty()) return false;
  if (carriers.size() == 1) {
    FocusControl(form, carriers.front());
    carriers.front()->Press();
    return true;
  }
  std::size_t next = after_focus;
  if (next < carriers.size() && carriers[next] == form.active_control()) ++next;
  FocusControl(form, carriers[next % carriers.size()]);
  return true;
}

bool ListKey(ListBox& list, std::uint8_t scan_code) {
  const int count = list.ListCount();
  const int rows = std::max(1, list.height - 2);
  const int at = list.ListIndex();
  int to = at;
  switch (scan_code) {
    case plat::scan::kUp:
      to = at - 1;
      break;
    case plat::scan::kDown:
      to = at + 1;
      break;
    case plat::scan::kHome:
      to = 0;
      break;
    case plat::scan::kEnd:
      to = count - 1;
      break;
    case plat::scan::kPageUp:
      to = at - std::max(1, rows - 1);
      break;
    case plat::scan::kPageDown:
      to = std::max(at, 0) + std::max(1, rows - 1);
      break;
    default:
      return false;
  }
  if (count == 0) return true;
  list.SetListIndex(std::clamp(to, 0, count - 1));
  return true;
}

// Selects the next entry after the selected one whose text starts with the
// character, without regard to case, wrapping round; nothing when none does.
void ListLetter(ListBox& list, unsigned char ch) {
  const int count = list.ListCount();
  const int wanted = std::toupper(ch);
  for (int step = 1; step <= count; ++step) {
    const int i = (std::max(list.ListIndex(), -1) + step + count) % count;
    const std::string& text = list.List(i);
    if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == wanted) {
      list.SetListIndex(i);
      return;
    }
  }
}

}  // namespace

void HandleKey(Form& form, const std::string& key) {
  if (key.empty()) return;
  Control* focus = form.active_control();
  if (focus && !CanFocus(*focus)) focus = nullptr;
  auto* box = dynamic_cast<TextBox*>(focus);
  auto* focused_button = dynamic_cast<CommandButton*>(focus);

  if (key.size() == 2 && key[0] == '\0') {
    const auto code = static_cast<std::uint8_t>(key[1]);
    if (code == plat::scan::kShiftTab) {
      FocusNext(form, -1);
      return;
    }
    if (const char letter = plat::AltKeyLetter(code)) {
      PressAccess(form, letter);
      return;
    }
    if (auto* list = dynamic_cast<ListBox*>(focus)) {
      ListKey(*list, code);
      return;
    }
    if (box) EditKey(*box, code);
    return;
  }

  const auto ch = static_cast<unsigned char>(key[0]);
  switch (ch) {
    case '\t':
      FocusNext(form, +1);
      return;
    case '\r':
      if (focused_button)
        focused_button->Press();
      else if (CommandButton* def = FindButton(form, &CommandButton::is_default))
        def->Press();
      return;
    case 27:
      if (CommandButton* cancel = FindButton(form, &CommandButton::is_cancel)) cancel->Press();
      return;
    default:
      break;
  }
  if (box) {
    TypeChar(*box, ch);
    return;
  }
  if (ch == ' ') {
    if (focused_button) focused_button->Press();
    return;
  }
  if (auto* list = dynamic_cast<ListBox*>(focus)) {
    if (ch > ' ') ListLetter(*list, ch);
    return;
  }
  if (std::isalnum(ch)) PressAccess(form, static_cast<char>(ch));
}

}  // namespace tk
