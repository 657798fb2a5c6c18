// Message boxes: a modal form of the box's own, centred on the screen,
// with the text's lines and one row of buttons. The focus starts on the
// first button, or on the second with kMbDefaultButton2; Enter presses the
// focused button, Esc the cancel button (OK in the OK-only set, Cancel in
// Yes/No/Cancel, none in Yes/No), and the access letters Y and N answer Yes
// and No. Over a bare screen (no form shown) the box restores what was
// under it when it closes.
#include <algorithm>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

struct ButtonDef {
  const char* caption;
  int answer;
  bool cancel;
};

std::vector<ButtonDef> ButtonSet(int buttons) {
  switch (buttons & ~kMbDefaultButton2) {
    case kMbYesNoCancel:
      return {{"&Yes", kIdYes, false}, {"&No", kIdNo, false}, {"Cancel", kIdCancel, true}};
    case kMbYesNo:
      return {{"&Yes", kIdYes, false}, {"&No", kIdNo, false}};
    default:
      return {{"OK", kIdOk, true}};
  }
}

constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

class BoxScope {
 public:
  BoxScope(Form& box, plat::Machine& m) : box_(box), m_(m) {
    State& s = S();
    s.message_boxes.push_back(&box_);
    saved_underlay_ = s.underlay;
    bare_ = !AnyFormShown() && m.mode() == plat::VideoMode::kText;
    if (bare_) s.underlay = m.text.cells();
  }
  ~BoxScope() {
    State& s = S();
    auto& boxes = s.message_boxes;
    boxes.erase(std::remove(boxes.begin(), boxes.end(), &box_), boxes.end());
    ToolkitAccess::Visible(box_) = false;
    if (bare_ && s.underlay && m_.mode() == plat::VideoMode::kText)
      m_.text.mutable_cells() = *s.underlay;
    s.underlay = saved_underlay_;
    MarkDirty(false);
  }
  BoxScope(const BoxScope&) = delete;
  BoxScope& operator=(const BoxScope&) = delete;

 private:
  Form& box_;
  plat::Machine& m_;
  std::optional<ScreenCells> saved_underlay_;
  bool bare_ = false;
};

}  // namespace

int MsgBox(std::string_view text, int buttons, std::string_view title) {
  const std::vector<std::string> lines = SplitLines(text);
  const std::vector<ButtonDef> defs = ButtonSet(buttons);
  const int count = static_cast<int>(defs.size());
  const int buttons_width = count * kButtonWidth + (count - 1) * kButtonGap;
  int text_width = 0;
  for (const auto& line : lines) text_width = std::max(text_width, static_cast<int>(line.size()));
  const int interior_width =
      std::clamp(std::max({text_width + 4, buttons_width + 4, static_cast<int>(title.size()) + 2}),
                 20, plat::TextScreen::kCols - 2);
  const int text_rows = std::min(static_cast<int>(lines.size()), plat::TextScreen::kRows - 9);
  const int interior_height = text_rows + 5;  // a blank row, the text, a blank row, the buttons

  auto box = std::make_unique<Form>("MsgBox");
  box->caption = std::string(title);
  box->border = Border::kSingle;
  box->width = interior_width + 2;
  box->height = interior_height + 2;
  box->top = (plat::TextScreen::kRows - box->height) / 2;
  box->left = (plat::TextScreen::kCols - box->width) / 2;
  for (int i = 0; i < text_rows; ++i) {
    auto& label = box->Add<Label>("Line", i);
    label.SetCaption(lines[static_cast<std::size_t>(i)]);
    label.Move(2, 1 + i, interior_width - 4, 1);
    label.fg = box->fg;
    label.bg = box->bg;
  }
  int answer = 0;
  int col = (interior_width - buttons_width) / 2;
  for (const ButtonDef& def : defs) {
    auto& button = box->Add<CommandButton>("Button", def.answer);
    button.SetCaption(def.caption);
    button.Move(col, text_rows + 2, kButtonWidth, 3);
    button.is_cancel = def.cancel;
    Form* form = box.get();
    const int value = def.answer;
    button.on_click = [&answer, form, value] {
      answer = value;
      form->Hide();
    };
    col += kButtonWidth + kButtonGap;
  }
  if ((buttons & kMbDefaultButton2) && count > 1)
    ToolkitAccess::Active(*box) = &box->Get<CommandButton>("Button", defs[1].answer);

  plat::Machine& m = plat::M();
  ToolkitAccess::Loaded(*box) = true;  // shown like a loaded form, yet never registered
  {
    BoxScope scope(*box, m);
    RunModal(*box);
  }
  return answer != 0 ? answer : defs.back().answer;
}

std::optional<MessageBoxView> OpenMessageBox() {
  const std::vector<const Form*>& boxes = S().message_boxes;
  if (boxes.empty()) return std::nullopt;
  const Form& box = *boxes.back();
  MessageBoxView view;
  view.title = box.caption;
  for (const auto& control : box.controls()) {
    if (const auto* line = dynamic_cast<const Label*>(control.get())) {
      view.lines.push_back(line->caption());
    } else if (const auto* button = dynamic_cast<const CommandButton*>(control.get())) {
      if (button == box.active_control()) view.focused = static_cast<int>(view.buttons.size());
      std::string caption = button->caption();
      caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
      view.buttons.push_back(caption);
    }
  }
  return view;
}

}  // namespace tk
