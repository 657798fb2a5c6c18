// The text-mode forms toolkit: forms with controls on the 80 x 50 text
// screen, shown modally or not, driven by keyboard and mouse, with message
// boxes and an 18-entry colour scheme.
//
// Model. A Form owns its controls in tab order (which is also the order of
// drawing). Controls are placed in character cells relative to the interior
// of their container: the form's frame, or a Frame control. Property setters
// redraw lazily: the toolkit composes the desktop and all visible forms into
// the text screen once per frame (the machine's composer hook), so a burst
// of caption changes costs one drawing.
//
// Events run one at a time on the program's single thread, from inside a
// modal show's loop, and from inside ListBox::SetListIndex when the
// selection changes (before the setter returns).
//
// Lifecycle. Load() registers a form and runs its load event; Unload()
// hides it and destroys it (deferred while its own modal loop or handlers
// are still on the stack). A loaded hidden form keeps its controls usable.
// Forms are found by name without regard to case.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

enum class Align { kLeft, kRight, kCentre };
enum class Border { kNone, kSingle, kDouble };

class Form;
class Control;
class TimerQueue;
class Painter;
struct MousePress;

// Message box button sets and answers.
inline constexpr int kMbOk = 0;
inline constexpr int kMbYesNoCancel = 3;
inline constexpr int kMbYesNo = 4;
// Added to a button set: the focus starts on the second button.
inline constexpr int kMbDefaultButton2 = 256;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class Control {
 public:
  Control(Form& form, std::string name, int index);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 when not an element of a control array
  Form& form() const { return form_; }

  // Position and size in cells, relative to the container's interior.
  int top = 0;
  int left = 0;
  int height = 1;
  int width = 1;
  int fg = 0;
  int bg = 7;
  std::string tag;
  Control* container = nullptr;  // a Frame, or nullptr for the form

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  void Move(int new_left, int new_top, int new_width, int new_height);
  void SetFocus();
  // Begins a manual drag: the control's outline follows the pointer until
  // the button is released; then the drop event of the control under the
  // pointer runs (nothing elsewhere).
  void Drag();

  virtual bool TakesFocus() const { return false; }
  void Invalidate() const;

  // What the form routes to a control. Each kind draws itself, takes the
  // keys it understands while it has the focus and answers presses on it;
  // the form keeps Tab, Enter, Esc, access letters, focus order and drags.
  enum class Layer { kUnder, kOver, kNone };  // frames go under the rest; timers show nothing
  virtual Layer layer() const { return Layer::kOver; }
  virtual void Draw(Painter& painter, bool focused) const;
  // A key for the focused control, after the form's own keys; true when taken.
  virtual bool Key(const std::string& key);
  // A press of a control's own: a button runs its click; false for kinds
  // without one (Enter then goes to the default button).
  virtual bool Activate() { return false; }
  // The upper-case access letter, 0 for none.
  virtual char AccessKey() const { return 0; }
  // Pressed by Enter when the focus is on no button, and by Esc.
  virtual bool IsDefault() const { return false; }
  virtual bool IsCancel() const { return false; }
  // A mouse button pressed on the enabled, visible control.
  virtual void MouseDown(const MousePress& press);
  virtual void Wheel(int steps);
  // A dragged control released over this one, at a screen cell.
  virtual void Drop(Control& source, int row, int col);
  // The focus arrived where the user can see it.
  virtual void GotFocus() {}

 private:
  Form& form_;
  std::string name_;
  int index_;
  bool enabled_ = true;
  bool visible_ = true;
};

class Label : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);
  Align alignment() const { return alignment_; }
  void SetAlignment(Align alignment);
  Border border = Border::kNone;
  bool word_wrap = false;  // break lines at word boundaries within the width
  void Draw(Painter& painter, bool focused) const override;

 private:
  std::string caption_;
  Align alignment_ = Align::kLeft;
};

class ListBox : public Control {
 public:
  using Control::Control;
  bool TakesFocus() const override { return true; }

  bool sorted = false;
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const;
  void SetList(int i, std::string text);  // changes an entry's text in place
  int ListIndex() const { return index_selected_; }
  // Changing the selection runs on_click before returning; setting the index
  // already selected runs nothing. -1 clears the selection.
  void SetListIndex(int i);
  // At the end, or in order when sorted.
  void AddItem(std::string text);
  // At index (0..count); entries from there move down.
  void AddItem(std::string text, int index);
  // Removing the selected entry leaves no selection (no event).
  void RemoveItem(int index);
  void Clear();
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int i);

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  // Button (1 left, 2 right, 4 middle), shift state, y and x in rows and
  // columns of the list's interior. The press has already selected the entry.
  std::function<void(int button, int shift, float y, float x)> on_mouse_down;
  // A dragged control was released over this list at (y, x) of its interior.
  std::function<void(Control& source, float y, float x)> on_drag_drop;

  void Draw(Painter& painter, bool focused) const override;
  bool Key(const std::string& key) override;
  void MouseDown(const MousePress& press) override;
  void Wheel(int steps) override;
  void Drop(Control& source, int row, int col) override;

 private:
  void ScrollToShow(int index);
  void ClampTop();
  bool MoveKey(std::uint8_t scan_code);
  void SelectByLetter(unsigned char ch);
  void ScrollBarPress(int row);
  void DrawScrollBar(Painter& painter) const;
  std::vector<std::string> items_;
  int index_selected_ = -1;
  int top_index_ = 0;
};

class CommandButton : public Control {
 public:
  using Control::Control;
  bool TakesFocus() const override { return enabled() && visible(); }
  const std::string& caption() const { return caption_; }  // "&" marks the access letter
  void SetCaption(std::string caption);
  bool is_default = false;  // Enter presses it
  bool is_cancel = false;   // Esc presses it
  // Runs on_click as a user press would (nothing when disabled).
  void Press();
  std::function<void()> on_click;

  void Draw(Painter& painter, bool focused) const override;
  bool Key(const std::string& key) override;
  bool Activate() override;
  char AccessKey() const override;
  bool IsDefault() const override { return is_default; }
  bool IsCancel() const override { return is_cancel; }
  void MouseDown(const MousePress& press) override;

 private:
  std::string caption_;
};

class TextBox : public Control {
 public:
  using Control::Control;
  bool TakesFocus() const override { return enabled() && visible(); }
  const std::string& text() const { return text_; }
  void SetText(std::string text);  // selection collapses to the end
  int sel_start() const { return sel_start_; }
  int sel_length() const { return sel_length_; }
  void SetSelStart(int start);
  void SetSelLength(int length);
  std::string SelText() const;
  // Raised for a typed character before it is inserted; the handler may
  // replace the code, 0 refuses it. Backspace arrives as 8.
  std::function<void(int& key_ascii)> on_key_press;
  std::function<void()> on_got_focus;

  void Draw(Painter& painter, bool focused) const override;
  bool Key(const std::string& key) override;
  void MouseDown(const MousePress& press) override;
  void GotFocus() override;

 private:
  // A typed character: raised through on_key_press first (8 is Backspace);
  // the handler may replace it or refuse it with 0.
  void TypeChar(int key_ascii);
  // Left, Right, Home, End, Delete; false for other keys.
  bool EditKey(std::uint8_t scan_code);
  void KeepCaretVisible();
  void Collapse(int caret);
  // Replaces the selection by `insert` and puts the caret after it.
  void ReplaceSelection(std::string_view insert);
  std::string text_;
  int sel_start_ = 0;
  int sel_length_ = 0;
  int scroll_ = 0;
};

class Frame : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);
  Border border = Border::kSingle;
  Layer layer() const override { return Layer::kUnder; }
  void Draw(Painter& painter, bool focused) const override;

 private:
  std::string caption_;
};

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int index);
  ~Timer() override;
  int interval_ms = 0;
  bool timer_enabled = true;
  std::function<void()> on_timer;
  Layer layer() const override { return Layer::kNone; }

 private:
  friend class TimerQueue;
  unsigned long long next_due_ms_ = 0;
  TimerQueue* queue_;  // the run's queue it entered
};

class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  std::string caption;
  std::string tag;
  int top = 0;
  int left = 0;
  int height = 10;
  int width = 40;
  Border border = Border::kSingle;  // with a title bar
  int fg = 0;
  int bg = 7;
  bool busy_pointer = false;  // hourglass while the pointer is over the form

  // Adds a control at the end of the tab order.
  template <class T>
  T& Add(std::string name, int index = -1) {
    auto control = std::make_unique<T>(*this, std::move(name), index);
    T& ref = *control;
    controls_.push_back(std::move(control));
    Invalidate();
    return ref;
  }
  // By name without regard to case (and element index for arrays).
  Control* Find(std::string_view name, int index = -1) const;
  // Typed lookup; throws std::logic_error when missing or of another kind.
  template <class T>
  T& Get(std::string_view name, int index = -1) const {
    T* control = dynamic_cast<T*>(Find(name, index));
    if (!control) ThrowMissing(name, index);
    return *control;
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  std::function<void()> on_load;

  void Show();       // without waiting
  void ShowModal();  // returns once the form is hidden or unloaded (not re-entrant)
  void Hide();
  bool visible() const { return visible_; }
  bool loaded() const { return loaded_; }
  Control* active_control() const { return active_; }
  void Invalidate() const;

 private:
  friend class ToolkitAccess;
  [[noreturn]] static void ThrowMissing(std::string_view name, int index);
  std::string name_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* active_ = nullptr;
  bool visible_ = false;
  bool loaded_ = false;
  int modal_depth_ = 0;
  int running_ = 0;  // event handlers of this form on the stack
};

// Registers the form, runs its load event and returns it; its timers count
// from now. Throws std::logic_error when a form of that name is loaded.
Form& Load(std::unique_ptr<Form> form);
// Hides the form and destroys it once nothing of it is running.
void Unload(Form& form);
// A loaded form by name without regard to case, or nullptr.
Form* FindForm(std::string_view name);
// The control of a loaded form, typed; throws when missing.
template <class T>
T& ControlOf(std::string_view form, std::string_view control, int index = -1) {
  Form* f = FindForm(form);
  if (!f) throw std::logic_error("form not loaded: " + std::string(form));
  return f->Get<T>(control, index);
}

// A modal box centred on the screen. Lines of text are separated by CR LF
// or LF CR (either is one break). Works before any form is loaded.
int MsgBox(std::string_view text, int buttons, std::string_view title);

// The message box taking input, as the user sees it: its title, its lines
// of text and its buttons' captions without the access-key marks, in order
// from the left, with the index of the focused one.
struct MessageBoxView {
  std::string title;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  int focused = -1;
};
// The innermost open message box; nullopt when none shows.
std::optional<MessageBoxView> OpenMessageBox();

// What is on screen, for the tests and tools that drive the forms.
// A screen rectangle of a control or form, 0-based rows and columns.
struct Rect {
  int row = 0;
  int col = 0;
  int height = 0;
  int width = 0;
  bool Contains(int r, int c) const {
    return r >= row && r < row + height && c >= col && c < col + width;
  }
};
Rect ControlRect(const Control& control);
// The interior of a bordered control (list box, frame, bordered label).
Rect InteriorRect(const Control& control);
// Shown (or enabled) itself and through every container it stands in.
bool EffectivelyVisible(const Control& control);
bool EffectivelyEnabled(const Control& control);
// The form that receives input: the innermost modal show still visible.
Form* InputForm();

// The colour scheme, entries 0..17. Setting entry 7 to 0 copies the text
// screen as it is now and shows that copy behind all forms from then on.
void SetScheme(int entry, int value);
int Scheme(int entry);

// Puts the toolkit back to its state at program start: no forms, default
// scheme, no desktop copy. Installs the composer on the current machine.
void ResetToolkit();
// Composes the desktop and the visible forms into the text screen now.
void Refresh();

}  // namespace tk
