// The registry of loaded forms and the toolkit's lifecycle: load, unload
// (deferred while something of the form is still running), lookup by name
// and the reset at program start.
#include <algorithm>
#include <cctype>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

std::unique_ptr<State>& StatePtr() {
  static std::unique_ptr<State> state = std::make_unique<State>();
  return state;
}

void Forget(std::vector<Form*>& list, const Form* form) {
  list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

}  // namespace

State& S() {
  return *StatePtr();
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool FormBusy(const Form& form) {
  Form& f = const_cast<Form&>(form);
  return ToolkitAccess::Running(f) > 0 || ToolkitAccess::ModalDepth(f) > 0;
}

void RunHandler(Form& form, const std::function<void()>& handler) {
  if (!handler) return;
  struct Guard {
    Form& form;
    explicit Guard(Form& f) : form(f) {
      ++ToolkitAccess::Running(form);
      ++S().handlers_running;
    }
    ~Guard() {
      --ToolkitAccess::Running(form);
      --S().handlers_running;
    }
  } guard(form);
  // A copy: the handler may replace itself while it runs.
  const std::function<void()> run = handler;
  run();
}

// Only while no handler runs: a handler's caller may still be walking the
// lists of forms and controls.
void SweepUnloaded() {
  if (S().handlers_running > 0) return;
  auto& gone = S().unloaded;
  std::vector<std::unique_ptr<Form>> dead;
  for (auto& form : gone) {
    if (form && !FormBusy(*form)) dead.push_back(std::move(form));
  }
  gone.erase(std::remove(gone.begin(), gone.end(), nullptr), gone.end());
}

Form& Load(std::unique_ptr<Form> form) {
  if (!form) throw std::logic_error("Load: no form");
  if (FindForm(form->name())) throw std::logic_error("form already loaded: " + form->name());
  SweepUnloaded();
  Form& ref = *form;
  ToolkitAccess::Loaded(ref) = true;
  S().forms.push_back(std::move(form));
  RunHandler(ref, ref.on_load);
  // Timers count from the moment their form is loaded.
  S().timers.Arm(ref, plat::M().NowMs());
  return ref;
}

void Unload(Form& form) {
  State& s = S();
  auto it = std::find_if(s.forms.begin(), s.forms.end(),
                         [&](const std::unique_ptr<Form>& f) { return f.get() == &form; });
  if (it == s.forms.end()) return;
  ToolkitAccess::Visible(form) = false;
  ToolkitAccess::Loaded(form) = false;
  Forget(s.modeless, &form);
  // A modal show of the form stays on the modal list until its loop ends.
  if (s.last_press_list && &s.last_press_list->form() == &form) s.last_press_list = nullptr;
  if (s.dragging && &s.dragging->form() == &form) s.dragging = nullptr;
  if (s.held && &s.held->form() == &form) s.held = nullptr;
  s.unloaded.push_back(std::move(*it));
  s.forms.erase(it);
  MarkDirty(false);
  SweepUnloaded();
}

Form* FindForm(std::string_view name) {
  for (auto& form : S().forms) {
    if (EqualNoCase(form->name(), name)) return form.get();
  }
  return nullptr;
}

void ResetToolkit() {
  // Forms of a previous run may still be referenced by a dying modal loop
  // only if that run was abandoned by an exception, which has unwound by now.
  StatePtr() = std::make_unique<State>();
  ResetScheme();
  plat::Machine& machine = plat::M();
  machine.text_pointer = plat::TextPointer::kHidden;
  machine.SetComposer([&machine] { Compose(machine); });
  machine.SetNextDeadline([&machine]() -> std::optional<std::uint64_t> {
    if (!S().polling_for_timers) return std::nullopt;
    return S().timers.NextDue(machine.NowMs());
  });
}

void Refresh() {
  MarkDirty(false);
  Compose(plat::M());
}

void MarkDirty(bool tick) {
  State& s = S();
  s.dirty = true;
  if (tick && AnyFormShown()) plat::M().Tick();
}

}  // namespace tk
