// Mouse dispatch of a form: presses and releases seen by comparing the
// driver's buttons with the previous pass. A press goes to the enabled
// control drawn topmost under the pointer (each kind answers it: see
// button.cpp, listbox.cpp, textbox.cpp), the wheel likewise. The form keeps
// the held button: it is clicked by a release on it, and drawn pressed
// while the pointer is on it. A manual drag ends in the drop event of the
// control under the pointer.
#include <utility>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

int PointerRow(const plat::Machine& m) {
  return m.mouse.y() / 8;
}
int PointerCol(const plat::Machine& m) {
  return m.mouse.x() / 8;
}

// The control drawn topmost at a cell: frames are drawn under the rest.
Control* HitTest(const Form& form, int row, int col) {
  const auto& controls = form.controls();
  for (const Control::Layer layer : {Control::Layer::kOver, Control::Layer::kUnder}) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control* c = it->get();
      if (c->layer() != layer) continue;
      if (EffectivelyVisible(*c) && ControlRect(*c).Contains(row, col)) return c;
    }
  }
  return nullptr;
}

void Press(Form& form, plat::Machine& m, int button) {
  const int row = PointerRow(m);
  const int col = PointerCol(m);
  if (!FormRect(form).Contains(row, col)) return;
  Control* hit = HitTest(form, row, col);
  if (!hit || !EffectivelyEnabled(*hit)) return;
  hit->MouseDown({button, row, col});
}

void Wheel(const Form& form, const plat::Machine& m, int steps) {
  const int row = PointerRow(m);
  const int col = PointerCol(m);
  if (!FormRect(form).Contains(row, col)) return;
  Control* hit = HitTest(form, row, col);
  if (hit && EffectivelyEnabled(*hit)) hit->Wheel(steps);
}

// Whether the held button is to be drawn pressed; redraws when that changes.
void UpdateHeldLook(const Form& form, const plat::Machine& m) {
  State& s = S();
  const bool down = s.held && (m.mouse.buttons() & plat::kButtonLeft) &&
                    HitTest(form, PointerRow(m), PointerCol(m)) == s.held;
  if (down == s.held_down) return;
  s.held_down = down;
  MarkDirty(false);
}

void Release(Form& form, plat::Machine& m) {
  CommandButton* held = std::exchange(S().held, nullptr);
  if (!held) return;
  if (HitTest(form, PointerRow(m), PointerCol(m)) == held) held->Press();
}

}  // namespace

void HandleMouse(Form& form, plat::Machine& m) {
  State& s = S();
  const std::uint8_t now = m.mouse.buttons();
  const std::uint8_t pressed = now & ~s.buttons;
  const std::uint8_t released = s.buttons & ~now;
  s.buttons = now;
  if (const int steps = m.TakeWheel(); steps != 0) Wheel(form, m, steps);
  if (released & plat::kButtonLeft) Release(form, m);
  for (const std::uint8_t b : {plat::kButtonLeft, plat::kButtonRight, plat::kButtonMiddle}) {
    if (!(pressed & b) || !form.visible()) continue;
    Press(form, m, b);
    // A drag begun by the press has used up the release.
    s.buttons = m.mouse.buttons();
  }
  UpdateHeldLook(form, m);
}

void Control::Drag() {
  State& s = S();
  plat::Machine& m = plat::M();
  if (!m.mouse.installed() || m.mouse.buttons() == 0 || s.dragging) return;
  const Rect start = ControlRect(*this);
  const int grab_row = PointerRow(m) - start.row;
  const int grab_col = PointerCol(m) - start.col;
  struct DragScope {
    explicit DragScope(Control* c) { S().dragging = c; }
    ~DragScope() {
      S().dragging = nullptr;
      MarkDirty(false);
    }
  } scope(this);
  auto follow = [&] {
    const int row = PointerRow(m) - grab_row;
    const int col = PointerCol(m) - grab_col;
    if (row != s.drag_row || col != s.drag_col) {
      s.drag_row = row;
      s.drag_col = col;
      MarkDirty(false);
    }
  };
  s.drag_row = start.row;
  s.drag_col = start.col;
  MarkDirty(false);
  while (m.mouse.buttons() != 0) {
    follow();
    m.Poll();
  }
  s.buttons = m.mouse.buttons();
  s.dragging = nullptr;
  MarkDirty(false);

  const int row = PointerRow(m);
  const int col = PointerCol(m);
  const auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Form& target_form = const_cast<Form&>(**it);
    if (!FormRect(target_form).Contains(row, col)) continue;
    Control* target = HitTest(target_form, row, col);
    if (target && EffectivelyEnabled(*target)) target->Drop(*this, row, col);
    return;  // the topmost form under the pointer takes the drop, or nobody
  }
}

}  // namespace tk
