// Where forms and controls sit on the screen. Forms are placed in screen
// cells from 0; controls relative to their container's interior (the form's
// frame, or a Frame control), row 0 and column 0 being the first inside.
#include "toolkit/toolkit_state.h"

namespace tk {

Rect FormRect(const Form& form) {
  return {form.top, form.left, form.height, form.width};
}

Rect ControlRect(const Control& control) {
  Rect base;
  if (control.container) {
    base = InteriorRect(*control.container);
  } else {
    const Rect f = FormRect(control.form());
    base = {f.row + 1, f.col + 1, f.height - 2, f.width - 2};
  }
  return {base.row + control.top, base.col + control.left, control.height, control.width};
}

Rect InteriorRect(const Control& control) {
  const Rect r = ControlRect(control);
  return {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
}

bool EffectivelyVisible(const Control& control) {
  if (!control.visible()) return false;
  return control.container ? EffectivelyVisible(*control.container) : true;
}

bool EffectivelyEnabled(const Control& control) {
  if (!control.enabled()) return false;
  return control.container ? EffectivelyEnabled(*control.container) : true;
}

}  // namespace tk
