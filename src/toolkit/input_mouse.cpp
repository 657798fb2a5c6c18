// Mouse dispatch of a form: presses and releases seen by comparing the
// driver's buttons with the previous pass. A button is clicked by a press
// and a release on it; a press on a list entry selects it (running the
// list's click handler, also when the entry was selected already), then
// raises the mouse-pressed event, whose handler may begin a manual drag;
// two presses on one entry within the double-click time also raise the
// double click once the button is up again. A button held down by the
// mouse is drawn pressed while the pointer is on it. The wheel over a list
// scrolls it, selecting nothing and running no event.
#include <algorithm>
#include <utility>

#include "toolkit/textbox_edit.h"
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
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control* c = it->get();
      const bool frame = dynamic_cast<Frame*>(c) != nullptr;
      if (frame != (pass == 1) || dynamic_cast<Timer*>(c)) continue;
      if (EffectivelyVisible(*c) && ControlRect(*c).Contains(row, col)) return c;
    }
  }
  return nullptr;
}

void ScrollBarPress(ListBox& list, int row) {
  const Rect in = InteriorRect(list);
  const int rows = in.height;
  const int top = list.TopIndex();
  if (row == in.row) {
    list.SetTopIndex(top - 1);
  } else if (row == in.row + rows - 1) {
    list.SetTopIndex(top + 1);
  } else {
    const int thumb = in.row + 1 + ScrollThumb(list);
    list.SetTopIndex(row < thumb ? top - rows : row > thumb ? top + rows : top);
  }
}

void ListPress(Form& form, ListBox& list, plat::Machine& m, int button) {
  State& s = S();
  FocusControl(form, &list);
  const Rect in = InteriorRect(list);
  const int row = PointerRow(m);
  const int col = PointerCol(m);
  if (!in.Contains(row, col)) {
    if (ScrollBarShown(list) && col == in.col + in.width && row >= in.row &&
        row < in.row + in.height)
      ScrollBarPress(list, row);
    return;
  }
  const int entry = list.TopIndex() + (row - in.row);
  bool double_click = false;
  if (entry < list.ListCount()) {
    // A press selects even the entry already selected: the click handler
    // runs either way, so the entry pressed last is the one acted on.
    if (entry == list.ListIndex())
      RunHandler(form, list.on_click);
    else
      list.SetListIndex(entry);
    const std::uint64_t now = m.NowMs();
    double_click = s.last_press_list == &list && s.last_press_entry == entry &&
                   now - s.last_press_ms <= kDoubleClickMs;
    s.last_press_list = double_click ? nullptr : &list;
    s.last_press_entry = entry;
    s.last_press_ms = now;
  } else {
    s.last_press_list = nullptr;
  }
  if (list.on_mouse_down) {
    const auto y = static_cast<float>(row - in.row);
    const auto x = static_cast<float>(col - in.col);
    const int shift = m.shift_state;
    RunHandler(form, [&] { list.on_mouse_down(button, shift, y, x); });
  }
  if (double_click) RunHandler(form, list.on_dbl_click);
}

void Press(Form& form, plat::Machine& m, int button) {
  const int row = PointerRow(m);
  const int col = PointerCol(m);
  if (!FormRect(form).Contains(row, col)) return;
  Control* hit = HitTest(form, row, col);
  if (!hit || !EffectivelyEnabled(*hit)) return;
  if (auto* list = dynamic_cast<ListBox*>(hit)) {
    ListPress(form, *list, m, button);
  } else if (auto* b = dynamic_cast<CommandButton*>(hit)) {
    if (button != plat::kButtonLeft) return;
    FocusControl(form, b);
    S().held = b;
  } else if (auto* box = dynamic_cast<TextBox*>(hit)) {
    if (button != plat::kButtonLeft) return;
    if (form.active_control() == box)
      PlaceCaret(*box, col - ControlRect(*box).col);
    else
      FocusControl(form, box);
  }
}

constexpr int kWheelRows = 3;  // rows a list scrolls per wheel step

void Wheel(const Form& form, const plat::Machine& m, int steps) {
  const int row = PointerRow(m);
  const int col = PointerCol(m);
  if (!FormRect(form).Contains(row, col)) return;
  auto* list = dynamic_cast<ListBox*>(HitTest(form, row, col));
  if (!list || !EffectivelyEnabled(*list)) return;
  const long long top = list->TopIndex() + static_cast<long long>(steps) * kWheelRows;
  list->SetTopIndex(static_cast<int>(std::clamp<long long>(top, 0, list->ListCount())));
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
    auto* list = dynamic_cast<ListBox*>(HitTest(target_form, row, col));
    if (list && list->on_drag_drop && EffectivelyEnabled(*list)) {
      const Rect in = InteriorRect(*list);
      const auto y = static_cast<float>(row - in.row);
      const auto x = static_cast<float>(col - in.col);
      RunHandler(target_form, [&] { list->on_drag_drop(*this, y, x); });
    }
    return;  // the topmost form under the pointer takes the drop, or nobody
  }
}

}  // namespace tk
