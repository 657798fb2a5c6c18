// Keyboard dispatch of a form, in two phases. The form's own keys come
// first: Tab and Shift+Tab move the focus, Alt+letter presses by access
// letter at any time, Enter presses the focused control when it is a
// button and else the default button, Esc the cancel button. Then the
// focused control sees the key (a text box takes every character, a list
// its movement keys and letters, a button Space). A bare letter no control
// took presses by access letter; a letter that several buttons share moves
// the focus among them.
#include <cctype>
#include <vector>

#include "platform/keyboard.h"
#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

Control* FindDialogControl(const Form& form, bool (Control::*answers)() const) {
  for (const auto& c : form.controls()) {
    if ((c.get()->*answers)() && EffectivelyVisible(*c)) return c.get();
  }
  return nullptr;
}

// A letter that only one control carries presses it. A letter that several
// carry moves the focus to the next of them after the focused control,
// without pressing, so repeated presses reach each one in turn.
bool PressAccess(Form& form, char letter) {
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::vector<Control*> carriers;
  std::size_t after_focus = 0;  // carriers before this index lie before the focus
  for (const auto& c : form.controls()) {
    if (c.get() == form.active_control()) after_focus = carriers.size();
    if (!CanFocus(*c) || c->AccessKey() != wanted) continue;
    carriers.push_back(c.get());
  }
  if (carriers.empty()) return false;
  if (carriers.size() == 1) {
    FocusControl(form, carriers.front());
    carriers.front()->Activate();
    return true;
  }
  std::size_t next = after_focus;
  if (next < carriers.size() && carriers[next] == form.active_control()) ++next;
  FocusControl(form, carriers[next % carriers.size()]);
  return true;
}

// The form's own keys; true when the key was one of them.
bool FormKey(Form& form, Control* focus, const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const auto code = static_cast<std::uint8_t>(key[1]);
    if (code == plat::scan::kShiftTab) {
      FocusNext(form, -1);
      return true;
    }
    if (const char letter = plat::AltKeyLetter(code)) {
      PressAccess(form, letter);
      return true;
    }
    return false;
  }
  switch (key[0]) {
    case '\t':
      FocusNext(form, +1);
      return true;
    case '\r':
      if (focus && focus->Activate()) return true;
      if (Control* def = FindDialogControl(form, &Control::IsDefault)) def->Activate();
      return true;
    case 27:
      if (Control* cancel = FindDialogControl(form, &Control::IsCancel)) cancel->Activate();
      return true;
    default:
      return false;
  }
}

}  // namespace

void HandleKey(Form& form, const std::string& key) {
  if (key.empty()) return;
  Control* focus = form.active_control();
  if (focus && !CanFocus(*focus)) focus = nullptr;
  if (FormKey(form, focus, key)) return;
  if (focus && focus->Key(key)) return;
  if (key.size() == 2 && key[0] == '\0') return;
  const auto ch = static_cast<unsigned char>(key[0]);
  if (std::isalnum(ch)) PressAccess(form, static_cast<char>(ch));
}

}  // namespace tk
