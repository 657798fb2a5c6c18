// The headless back end: the tests' machine. Input comes from a script of
// events, delivered one per poll, so what a loop sees is deterministic.
// Virtual time passes only while the program waits (and 1 ms per delivered
// event), so a 30-second timer costs nothing. When the script is used up and
// the program waits for more, the run ends with ScriptExhausted instead of
// hanging, unless a refill is set: then the script starts over from the
// refill each time it is used up and the keyboard is empty, an endless
// supply of answers (say Enter for every message box) for code whose
// boxes nobody scripts one by one.
//
// A press or release waits while the mouse driver's latch holds the change
// before it (mouse_driver.h), as in the window, so a click needs no pause.
//
// Mouse positions are pixels in graphics mode; MoveCell takes a text cell
// (row, column from 1), which the driver sees as 8 pixels per cell. Two
// presses on one spot within the toolkit's double-click time make a double
// click; put a Wait between single clicks on the same spot.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace plat {

// The script is used up while the program waits for input.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Script {
 public:
  struct Event {
    enum class Kind {
      kChar,
      kExtended,
      kMove,
      kPress,
      kRelease,
      kWait,
      kCall,
      kClose,
      kShift,
      kWheel,
      kIdle
    };
    Kind kind = Kind::kChar;
    int a = 0;
    int b = 0;
    std::function<void(Machine&)> call;
  };

  Script& Key(char c);
  Script& Keys(std::string_view text);  // one key per character
  Script& Ext(std::uint8_t scan_code);
  Script& Alt(char letter);
  Script& Enter() { return Key('\r'); }
  Script& Esc() { return Key('\x1b'); }
  Script& Tab() { return Key('\t'); }
  Script& Backspace() { return Key('\b'); }
  Script& ShiftTab() { return Ext(scan::kShiftTab); }
  Script& Shift(int state);  // shift state for the following events
  Script& Move(int x, int y);
  Script& MoveCell(int row, int col) { return Move((col - 1) * 8, (row - 1) * 8); }
  Script& Press(std::uint8_t button = kButtonLeft);
  Script& Release(std::uint8_t button = kButtonLeft);
  Script& Click(int x, int y, std::uint8_t button = kButtonLeft);
  Script& ClickCell(int row, int col, std::uint8_t button = kButtonLeft);
  Script& DoubleClickCell(int row, int col);
  // Turns the mouse wheel: negative steps away from the user (up).
  Script& Wheel(int steps);
  Script& Wait(int ms);
  // Runs inside the poll that reaches it, with the machine composed, so a
  // test can look at (or change) the live program.
  Script& Call(std::function<void(Machine&)> call);
  Script& Close();  // the window manager asks the window to close
  // Takes up one poll and does nothing: padding that lets the program read
  // what came before, and that need not run for the script to be complete.
  Script& Idle();
  Script& Append(const Script& other);

  std::deque<Event>& events() { return events_; }
  const std::deque<Event>& events() const { return events_; }
  bool empty() const { return events_.empty(); }

 private:
  Script& Push(Event event);
  std::deque<Event> events_;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Script script = {});

  Script& script() { return script_; }
  // Refills the used-up script from `refill`; an empty one ends the refills.
  void SetRefill(Script refill) { refill_ = std::move(refill); }
  bool Pump(Machine& machine) override;
  void Present(const Machine& machine) override;
  void Wait(Machine& machine, int timeout_ms) override;
  // A Close at the head of the script ends long work; nothing else is taken.
  void AnswerDuringWork(Machine& machine) override;
  std::uint64_t NowMs() override { return now_ms_; }

  std::uint64_t presents() const { return presents_; }
  std::uint64_t delivered() const { return delivered_; }
  // The first step the program never reached, as "step N (what it is)",
  // counted from 1 over every event the script held; "" when nothing but
  // waits and idle steps is left. A run that ended early leaves its later
  // steps here.
  std::string FirstUnrunStep() const;

 private:
  // Starts the used-up script over from the refill, unless keys of the last
  // refill still wait to be read.
  void Refill(const Machine& machine);

  Script script_;
  Script refill_;
  std::uint64_t now_ms_ = 0;
  std::uint64_t wait_until_ms_ = 0;  // the head wait's deadline, 0 = none begun
  std::uint8_t buttons_ = 0;
  std::uint64_t presents_ = 0;
  std::uint64_t delivered_ = 0;
  std::uint64_t taken_ = 0;  // events removed from the script, waits included
};

// What a script event does, in words: "Alt+U", "Enter", "a check", ...
std::string DescribeEvent(const Script::Event& event);

}  // namespace plat
