// Forms: lookup of controls by name, and showing and hiding. A modal show
// is a loop (see modal_loop.cpp); a form shown without waiting stays on the
// screen under the modal ones until it is hidden.
#include <algorithm>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

void Forget(std::vector<Form*>& list, const Form* form) {
  list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}
Form::~Form() = default;

Control* Form::Find(std::string_view name, int index) const {
  for (const auto& c : controls_) {
    if (c->index() == index && EqualNoCase(c->name(), name)) return c.get();
  }
  return nullptr;
}

void Form::ThrowMissing(std::string_view name, int index) {
  std::string what = "no control " + std::string(name);
  if (index >= 0) what += "(" + std::to_string(index) + ")";
  throw std::logic_error(what + " of the requested kind");
}

void Form::Invalidate() const {
  MarkDirty(true);
}

void Form::Show() {
  if (!loaded_) throw std::logic_error("Show: form not loaded: " + name_);
  State& s = S();
  const bool modal = std::find(s.modal.begin(), s.modal.end(), this) != s.modal.end();
  const bool was_visible = visible_;
  if (!modal) {
    Forget(s.modeless, this);
    s.modeless.push_back(this);
  }
  visible_ = true;
  MarkDirty(false);
  if (!was_visible) FocusOnShow(*this);
  Invalidate();
}

void Form::ShowModal() {
  if (!loaded_) throw std::logic_error("ShowModal: form not loaded: " + name_);
  RunModal(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  Forget(S().modeless, this);
  MarkDirty(false);
}

void FocusOnShow(Form& form) {
  Control* active = form.active_control();
  if (!active || !CanFocus(*active)) {
    FocusFirst(form);
    active = form.active_control();
  }
  if (active) active->GotFocus();
}

}  // namespace tk
