// The emulated machine the program runs on: the two screens, the keyboard,
// the mouse driver and the clock, fed by a back end (an SDL2 window, or the
// scripted headless back end of the tests).
//
// Polling. Every input read of the program goes through Poll(): it takes the
// back end's pending input, presents the screen if it changed and a frame is
// due (never more than once per frame), and, when neither this poll nor the
// two before brought input and the program took none in between (a key, or
// a pointer status that changed), waits in the back end for the next event,
// the next present due, or the next deadline (SetNextDeadline: the toolkit's timers), at most
// kIdleWaitMs. So a loop that polls without pause costs almost no CPU, wakes
// only when there is something to do, and still sees every event within one
// pass; a key read is acted on without a wait in the polls that follow it.
// The answer to input the program read is presented whole: the polls of
// the pass after it present nothing new until it settles (the third quiet
// poll) or a frame has gone by since the input was read, so a drop and the
// help text the next pass redraws reach the screen as one picture.
// Button changes stay in the mouse driver for a few polls (its latch), which
// the machine counts here. Tick() presents without reading input,
// for long work that reads none (a progress display): only once the work
// has gone on for kTickGraceMs, and then at most every kTickIntervalMs, so
// that presenting costs such work only a few per cent of its time. After
// the same grace it also lets the back end answer the window system, at
// most once per frame, so that a close request ends long work at once.
//
// Ending. A request to close the window is thrown as QuitRequest from the
// poll that sees it, from any screen; the program's entry catches it and
// ends with status 0 having written nothing. ProgramExit ends the program
// at once with a status (the program's own "end now" paths).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"

namespace plat {

class Machine;

struct QuitRequest {};
struct ProgramExit {
  int status = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves pending input into the machine's keyboard and mouse. Returns true
  // when anything arrived. Throws QuitRequest when the window is to close.
  virtual bool Pump(Machine& machine) = 0;
  // Shows the machine's current picture.
  virtual void Present(const Machine& machine) = 0;
  // Blocks until input may be pending or timeout_ms has passed.
  virtual void Wait(Machine& machine, int timeout_ms) = 0;
  // Called by long work that reads no input (Tick): answers the window
  // system and throws QuitRequest when the window is to close; all other
  // input stays queued for the next Pump. A back end without a window
  // system has nothing to do here.
  virtual void AnswerDuringWork(Machine&) {}
  virtual std::uint64_t NowMs() = 0;
};

enum class VideoMode { kText, kGraphics };
// The text-mode pointer the forms toolkit asks for.
enum class TextPointer { kHidden, kArrow, kBusy };

class Machine {
 public:
  static constexpr int kFrameMs = 16;          // at most one present per frame
  static constexpr int kIdleWaitMs = 1000;     // longest wait of an idle poll
  static constexpr int kTickGraceMs = 50;      // work shorter than this shows nothing
  static constexpr int kTickIntervalMs = 100;  // presents of long work, at most
  // A loop's pass reads input with up to two polls (the pointer, then a key),
  // and a tool that returns may poll once more on its way out (a keyboard
  // flush): the third quiet poll in a row is the first that may sleep, so the
  // pass after any change runs whole before the program waits.
  static constexpr int kQuietPollsBeforeWait = 3;

  explicit Machine(Backend& backend, MouseHardware mouse = MouseHardware::kPresent);

  TextScreen text;
  GraphicsScreen graphics;
  Keyboard keyboard;
  MouseDriver mouse;

  VideoMode mode() const { return mode_; }
  // 80 x 50 colour text; the screen is cleared.
  void SetTextMode();
  // 640 x 480 x 16; pixels cleared, registers at their defaults.
  void SetGraphicsMode();

  void Poll();
  void Tick();
  // Poll, then read one key ("" when none is waiting).
  std::string InKey();
  std::uint64_t NowMs() { return backend_.NowMs(); }

  // Run just before a present, and by Compose(): the forms toolkit draws its
  // windows into the text screen here, so a burst of changes is drawn once.
  void SetComposer(std::function<void()> composer) { composer_ = std::move(composer); }
  void Compose() {
    if (composer_) composer_();
  }

  // The earliest time (NowMs) at which the program has work without input,
  // nullopt when none: an idle poll wakes for it.
  void SetNextDeadline(std::function<std::optional<std::uint64_t>()> next_deadline) {
    next_deadline_ = std::move(next_deadline);
  }

  // The mouse wheel, kept beside the DOS driver (which has none) for the
  // forms toolkit: steps towards the user (down a list) are positive, away
  // from the user (up) negative.
  // Only steps that arrived in the latest poll are taken; older ones are
  // dropped, so wheeling in a loop that never reads it (the graphics tools)
  // leaves nothing to fire later.
  void AddWheel(int steps);
  int TakeWheel();

  TextPointer text_pointer = TextPointer::kHidden;
  // Shift state of the last input: bit 0 shift, bit 1 ctrl, bit 2 alt.
  int shift_state = 0;

  std::uint64_t presents() const { return presents_; }
  std::uint64_t polls() const { return polls_; }
  Backend& backend() { return backend_; }

 private:
  struct PictureStamp {
    std::uint64_t screen = 0;
    std::uint64_t mode_switches = 0;
    int pointer_x = 0;
    int pointer_y = 0;
    int pointer = 0;
    friend bool operator==(const PictureStamp&, const PictureStamp&) = default;
  };
  void PresentIfDue();
  PictureStamp Stamp() const;
  // Whether the picture differs from the one last presented. A screen whose
  // version moved but whose contents are the same counts as unchanged, so a
  // loop that redraws the same picture does not present it again.
  bool PictureChanged();
  void RememberPresented();
  int IdleTimeoutMs();

  Backend& backend_;
  VideoMode mode_ = VideoMode::kText;
  std::function<void()> composer_;
  std::function<std::optional<std::uint64_t>()> next_deadline_;
  int quiet_polls_ = 0;     // polls in a row that brought no input and took none
  bool answering_ = false;  // input was read and its pass has not settled yet
  std::uint64_t answering_since_ms_ = 0;
  std::uint64_t input_taken_ = 0;  // keys and pointer states read, at the last poll
  bool ticking_ = false;           // Ticks since the last Poll: a stretch of long work
  std::uint64_t ticking_since_ms_ = 0;
  std::uint64_t last_present_ms_ = 0;
  std::uint64_t last_answer_ms_ = 0;  // AnswerDuringWork, during Ticks
  PictureStamp presented_{};
  std::array<TextCell, TextScreen::kCols * TextScreen::kRows> presented_text_{};
  std::vector<std::uint8_t> presented_pixels_;
  std::array<ColourValue, 16> presented_registers_{};
  std::vector<RegisterArea> presented_areas_;
  bool ever_presented_ = false;
  std::uint64_t mode_switches_ = 0;
  std::uint64_t presents_ = 0;
  std::uint64_t polls_ = 0;
  int wheel_ = 0;
  std::uint64_t wheel_poll_ = 0;  // the poll the pending steps came in
};

// The machine the running program uses. Program code reaches the machine
// through M(); a MachineScope installs one for the length of a run.
Machine& M();
class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace plat
