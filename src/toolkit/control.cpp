// The common control properties and the simple controls: labels, command
// buttons, frames and timers.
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
  if (!enabled && form_.active_control() == this) FocusNext(form_, +1);
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (!visible && form_.active_control() == this) FocusNext(form_, +1);
  Invalidate();
}

void Control::Move(int new_left, int new_top, int new_width, int new_height) {
  left = new_left;
  top = new_top;
  width = new_width;
  height = new_height;
  Invalidate();
}

void Control::SetFocus() {
  if (CanFocus(*this)) FocusControl(form_, this);
}

void Label::SetCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  Invalidate();
}

void Label::SetAlignment(Align alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  Invalidate();
}

void CommandButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void CommandButton::Press() {
  if (!EffectivelyEnabled(*this) || !EffectivelyVisible(*this)) return;
  RunHandler(form(), on_click);
}

void Frame::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

Timer::Timer(Form& form, std::string name, int index)
    : Control(form, std::move(name), index), queue_(&S().timers) {
  queue_->Add(*this);
}

Timer::~Timer() {
  queue_->Remove(*this);
}

}  // namespace tk
