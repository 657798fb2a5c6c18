// The modal loop: one poll of the machine per pass, then the timers, the
// keys that arrived and the mouse, all for the innermost modal form. The
// loop ends once its form is hidden or unloaded. Exceptions from a poll
// (the window closing) pass through; the guards keep the toolkit's lists
// and counters right while they unwind.
#include <algorithm>
#include <utility>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

class ModalScope {
 public:
  explicit ModalScope(Form& form) : form_(form) {
    S().modal.push_back(&form_);
    ++ToolkitAccess::ModalDepth(form_);
  }
  ~ModalScope() {
    auto& modal = S().modal;
    auto it = std::find(modal.rbegin(), modal.rend(), &form_);
    if (it != modal.rend()) modal.erase(std::next(it).base());
    --ToolkitAccess::ModalDepth(form_);
    MarkDirty(false);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  Form& form_;
};

// The loop's poll, woken by the next timer's deadline.
void PollForTimers(plat::Machine& machine) {
  struct Flag {
    explicit Flag(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    ~Flag() { flag_ = was_; }
    bool& flag_;
    bool was_;
  } polling(S().polling_for_timers);
  machine.Poll();
}

bool Running(const Form& form) {
  return form.visible() && form.loaded();
}

void Pass(Form& form, plat::Machine& machine) {
  RunTimers(machine);
  while (Running(form) && !machine.keyboard.Empty()) HandleKey(form, machine.keyboard.Read());
  if (Running(form) && machine.mouse.installed()) HandleMouse(form, machine);
}

}  // namespace

void RunModal(Form& form) {
  State& s = S();
  if (std::find(s.modal.begin(), s.modal.end(), &form) != s.modal.end())
    throw std::logic_error("form already shown modally: " + form.name());
  plat::Machine& machine = plat::M();
  {
    ModalScope scope(form);
    auto& modeless = s.modeless;
    modeless.erase(std::remove(modeless.begin(), modeless.end(), &form), modeless.end());
    const bool was_visible = form.visible();
    ToolkitAccess::Visible(form) = true;
    MarkDirty(false);
    if (!was_visible) FocusOnShow(form);
    // Buttons held from before the show count as already seen.
    s.buttons = machine.mouse.buttons();
    while (Running(form)) {
      PollForTimers(machine);
      Pass(form, machine);
      SweepUnloaded();
    }
  }
  SweepUnloaded();  // may destroy the form itself
}

void RunTimers(plat::Machine& machine) {
  TimerQueue& timers = S().timers;
  for (Timer* timer : timers.TakeDue(machine.NowMs())) {
    // A handler before it may have unloaded its form or destroyed it.
    if (!timers.Holds(*timer) || !timer->form().loaded()) continue;
    RunHandler(timer->form(), timer->on_timer);
  }
}

Form* InputForm() {
  auto& modal = S().modal;
  for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
    if ((*it)->visible() && (*it)->loaded()) return *it;
  }
  return nullptr;
}

const Form* ActiveForm() {
  if (Form* f = InputForm()) return f;
  auto& modeless = S().modeless;
  return modeless.empty() ? nullptr : modeless.back();
}

std::vector<const Form*> DrawOrder() {
  std::vector<const Form*> order;
  State& s = S();
  for (Form* f : s.modeless) {
    if (f->visible() && std::find(s.modal.begin(), s.modal.end(), f) == s.modal.end())
      order.push_back(f);
  }
  for (Form* f : s.modal) {
    if (f->visible() && std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
  }
  return order;
}

bool AnyFormShown() {
  State& s = S();
  for (Form* f : s.modeless) {
    if (f->visible()) return true;
  }
  for (Form* f : s.modal) {
    if (f->visible()) return true;
  }
  return false;
}

}  // namespace tk
