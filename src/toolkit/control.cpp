// The common control properties; a kind that draws nothing and takes no
// input keeps the defaults here.
#include "toolkit/toolkit_state.h"

namespace tk {

Control::Control(Form& form, std::string name, int index)
    : form_(form), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

void Control::Invalidate() const {
  MarkDirty(true);
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // enabled_ is already false here, so CanFocus rejects this control and FocusNext's full circle
  // cannot pick it again; with no other candidate the form has no focused control.
  if (!enabled && form_.active_control() == this) FocusNext(form_, +1);
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (!visible && form_.active_control() == this) FocusNext(form_, +1);
  Invalidate();
}

// Position is in cells from the container's interior; ControlRect works it out on each call, so
// controls inside a moved frame follow it.
void Control::Move(int new_left, int new_top, int new_width, int new_height) {
  left = new_left;
  top = new_top;
  width = new_width;
  height = new_height;
  Invalidate();
}

void Control::SetFocus() {
  // FocusControl itself does not check CanFocus.
  if (CanFocus(*this)) FocusControl(form_, this);
}

void Control::Draw(Painter&, bool) const {}

// False lets HandleKey go on to try a letter or digit as an access key.
bool Control::Key(const std::string&) {
  return false;
}

void Control::MouseDown(const MousePress&) {}

void Control::Wheel(int) {}

void Control::Drop(Control&, int, int) {}

}  // namespace tk
