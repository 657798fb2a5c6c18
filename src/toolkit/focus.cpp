// Focus: the tab order is the order of the form's controls; a control
// takes the focus when it is visible, enabled and of a kind that takes it.
#include "toolkit/toolkit_state.h"

namespace tk {

bool CanFocus(const Control& control) {
  return control.TakesFocus() && EffectivelyVisible(control) && EffectivelyEnabled(control);
}

void FocusControl(Form& form, Control* control) {
  Control*& active = ToolkitAccess::Active(form);
  if (active == control) return;
  active = control;
  form.Invalidate();
  // The focus event runs only when the user can see the change; a form
  // that is shown later raises it then.
  if (!form.visible()) return;
  if (control) control->GotFocus();
}

void FocusFirst(Form& form) {
  for (const auto& c : form.controls()) {
    if (CanFocus(*c)) {
      ToolkitAccess::Active(form) = c.get();
      return;
    }
  }
  ToolkitAccess::Active(form) = nullptr;
}

void FocusNext(Form& form, int direction) {
  const auto& controls = form.controls();
  const int n = static_cast<int>(controls.size());
  if (n == 0) return;
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (controls[static_cast<std::size_t>(i)].get() == form.active_control()) at = i;
  }
  if (at < 0) at = direction > 0 ? -1 : 0;
  for (int step = 1; step <= n; ++step) {
    const int i = ((at + direction * step) % n + n) % n;
    Control* c = controls[static_cast<std::size_t>(i)].get();
    if (CanFocus(*c)) {
      FocusControl(form, c);
      return;
    }
  }
  ToolkitAccess::Active(form) = nullptr;
}

}  // namespace tk
