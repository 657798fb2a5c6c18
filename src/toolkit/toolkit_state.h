// The toolkit's run-time state and the internal helpers its units share.
// One State lives for the length of a program run; ResetToolkit() replaces
// it. Nothing here is part of the public interface.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/text_screen.h"
#include "toolkit/timer_queue.h"
#include "toolkit/toolkit.h"

namespace tk {

using ScreenCells = std::array<plat::TextCell, plat::TextScreen::kCols * plat::TextScreen::kRows>;

inline constexpr int kSchemeEntries = 18;
inline constexpr std::uint64_t kDoubleClickMs = 500;

struct State {
  TimerQueue timers;  // first: outlives the forms, whose timers leave it
  // The modal loop's own poll is under way: the timers' deadlines wake it.
  bool polling_for_timers = false;
  std::vector<std::unique_ptr<Form>> forms;     // loaded, in load order
  std::vector<std::unique_ptr<Form>> unloaded;  // destroyed once nothing of them runs
  std::vector<Form*> modeless;                  // shown without waiting, bottom first
  std::vector<Form*> modal;                     // modal shows in nesting order
  std::vector<const Form*> message_boxes;       // open message boxes (never registered)
  std::array<int, kSchemeEntries> scheme{};
  std::optional<ScreenCells> desktop;   // the copy taken when entry 7 was set to 0
  std::optional<ScreenCells> underlay;  // the bare screen under a message box

  int handlers_running = 0;  // event handlers on the stack, all forms

  bool dirty = true;
  bool drawn = false;  // the picture of the last compose is on the screen
  std::uint64_t drawn_version = 0;
  std::uint64_t composes = 0;  // composes that drew
  bool pointer_owned = false;  // the toolkit set the text pointer

  std::uint8_t buttons = 0;       // mouse buttons seen by the last pass
  CommandButton* held = nullptr;  // pressed by the mouse, clicked on release there
  bool held_down = false;         // ... and the pointer is on it: drawn pressed
  ListBox* last_press_list = nullptr;
  int last_press_entry = -1;
  std::uint64_t last_press_ms = 0;

  // A manual drag under way: the outline's top-left cell (0-based screen).
  Control* dragging = nullptr;
  int drag_row = 0;
  int drag_col = 0;
};

State& S();

// Grants the toolkit's form units the form's own state.
class ToolkitAccess {
 public:
  static bool& Visible(Form& f) { return f.visible_; }
  static bool& Loaded(Form& f) { return f.loaded_; }
  static int& ModalDepth(Form& f) { return f.modal_depth_; }
  static int& Running(Form& f) { return f.running_; }
  static Control*& Active(Form& f) { return f.active_; }
};

// A mouse button (plat::kButtonLeft, ...) pressed on a control, and the
// screen cell under the pointer (0-based).
struct MousePress {
  int button = 0;
  int row = 0;
  int col = 0;
};

// Runs an event handler of a form's control with the form marked busy, so
// an Unload from inside it is deferred until the handler has returned.
void RunHandler(Form& form, const std::function<void()>& handler);
// Destroys unloaded forms of which nothing runs any more.
void SweepUnloaded();
bool FormBusy(const Form& form);

// Geometry (0-based screen cells).
Rect FormRect(const Form& form);

// Focus.
bool CanFocus(const Control& control);
void FocusControl(Form& form, Control* control);  // runs the focus event
void FocusFirst(Form& form);
// Gives the focus to the form's focused control (or its first focusable
// one) and runs its focus event, as a show does.
void FocusOnShow(Form& form);
void FocusNext(Form& form, int direction);

// The form drawn with the active title bar.
const Form* ActiveForm();
bool AnyFormShown();
// Visible forms in drawing order, bottom first (message boxes last).
std::vector<const Form*> DrawOrder();

// Modal show of any form, registered or not (message boxes are not).
void RunModal(Form& form);

// Input dispatch for one form.
void HandleKey(Form& form, const std::string& key);
void HandleMouse(Form& form, plat::Machine& machine);
void RunTimers(plat::Machine& machine);

// The composer: draws desktop and forms into machine.text when needed.
void Compose(plat::Machine& machine);
void DrawAll(ScreenCells& cells);

// Text helpers shared by labels and message boxes.
std::vector<std::string> SplitLines(std::string_view text);
std::vector<std::string> WrapLine(const std::string& line, int width);
// The access letter of a caption ("&Yes" gives 'Y'), 0 when none.
char AccessLetter(std::string_view caption);
bool EqualNoCase(std::string_view a, std::string_view b);

// Puts the scheme back to its defaults (no desktop copy).
void ResetScheme();

// Marks the picture out of date and lets the machine present if a frame
// is due (never drawing in the caller itself).
void MarkDirty(bool tick);

}  // namespace tk
