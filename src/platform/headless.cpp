/*
 * Plays a queue of scripted input into a Machine against a clock of its own, without sleeping.
 * Script methods append events and return the script for chaining; Pump takes them from the front,
 * handing over at most one per call besides finished waits. Pump moves now_ms_ by 1 for each event
 * it takes other than a wait, and Wait moves it by up to the timeout. Both share wait_until_ms_,
 * the deadline of the wait at the head, where 0 means none has been set.
 */
#include "platform/headless.h"

#include <algorithm>

namespace plat {

Script& Script::Push(Event event) {
  events_.push_back(std::move(event));
  return *this;
}

Script& Script::Key(char c) {
  // The cast keeps codes 0x80..0xFF positive in the int field where char is signed.
  return Push({Event::Kind::kChar, static_cast<unsigned char>(c), 0, {}});
}

Script& Script::Keys(std::string_view text) {
  for (char c : text) Key(c);
  return *this;
}

Script& Script::Ext(std::uint8_t scan_code) {
  return Push({Event::Kind::kExtended, scan_code, 0, {}});
}

Script& Script::Alt(char letter) {
  return Ext(AltScanCode(letter));
}
Script& Script::Shift(int state) {
  return Push({Event::Kind::kShift, state, 0, {}});
}
Script& Script::Move(int x, int y) {
  return Push({Event::Kind::kMove, x, y, {}});
}
Script& Script::Press(std::uint8_t button) {
  return Push({Event::Kind::kPress, button, 0, {}});
}
Script& Script::Release(std::uint8_t button) {
  return Push({Event::Kind::kRelease, button, 0, {}});
}

Script& Script::Click(int x, int y, std::uint8_t button) {
  return Move(x, y).Press(button).Release(button);
}

Script& Script::ClickCell(int row, int col, std::uint8_t button) {
  return MoveCell(row, col).Press(button).Release(button);
}

Script& Script::DoubleClickCell(int row, int col) {
  return ClickCell(row, col).Press().Release();
}

Script& Script::Wheel(int steps) {
  return Push({Event::Kind::kWheel, steps, 0, {}});
}
Script& Script::Wait(int ms) {
  return Push({Event::Kind::kWait, ms, 0, {}});
}
Script& Script::Call(std::function<void(Machine&)> call) {
  return Push({Event::Kind::kCall, 0, 0, std::move(call)});
}
Script& Script::Close() {
  return Push({Event::Kind::kClose, 0, 0, {}});
}
Script& Script::Idle() {
  return Push({Event::Kind::kIdle, 0, 0, {}});
}

// Copies the events, so Refill can append the same refill_ again and again.
Script& Script::Append(const Script& other) {
  for (const Event& e : other.events_) events_.push_back(e);
  return *this;
}

HeadlessBackend::HeadlessBackend(Script script) : script_(std::move(script)) {}

// Holding back until the keyboard is empty keeps unread keys from piling up with each repeat.
void HeadlessBackend::Refill(const Machine& machine) {
  if (!refill_.empty() && machine.keyboard.Empty()) script_.Append(refill_);
}

bool HeadlessBackend::Pump(Machine& machine) {
  auto& events = script_.events();
  if (events.empty()) Refill(machine);
  // Waits at the head hold back everything behind them until their time.
  while (!events.empty() && events.front().kind == Script::Event::Kind::kWait) {
    // The deadline is set when the wait is first met at the head, here or in Wait: at 40 ms a wait
    // of 100 ends at 140. Pump does not move the clock meanwhile, so the time has to come from
    // Wait.
    if (wait_until_ms_ == 0) wait_until_ms_ = now_ms_ + events.front().a;
    if (now_ms_ < wait_until_ms_) return false;
    wait_until_ms_ = 0;
    events.pop_front();
    ++taken_;
  }
  if (events.empty()) return false;
  const Script::Event::Kind head = events.front().kind;
  const bool changes_buttons =
      head == Script::Event::Kind::kPress || head == Script::Event::Kind::kRelease;
  // The event stays at the head for a later Pump, so nothing behind it can overtake it.
  if (changes_buttons && !machine.mouse.ButtonChangeDue()) return false;  // the latch holds
  // Taken off the queue and counted before it is carried out, so an exception from a call or a
  // close leaves the script at the next event.
  Script::Event event = std::move(events.front());
  events.pop_front();
  ++taken_;
  ++delivered_;
  ++now_ms_;
  using Kind = Script::Event::Kind;
  switch (event.kind) {
    case Kind::kChar:
      machine.keyboard.PushChar(static_cast<std::uint8_t>(event.a));
      break;
    case Kind::kExtended:
      machine.keyboard.PushExtended(static_cast<std::uint8_t>(event.a));
      break;
    case Kind::kShift:
      machine.shift_state = event.a;
      break;
    case Kind::kMove:
      machine.mouse.MoveTo(event.a, event.b);
      break;
    case Kind::kPress:
      // buttons_ is the mask of the buttons held down, so a press or release of one leaves the
      // others as they are.
      buttons_ |= static_cast<std::uint8_t>(event.a);
      machine.mouse.SetButtons(buttons_);
      break;
    case Kind::kRelease:
      buttons_ &= static_cast<std::uint8_t>(~event.a);
      machine.mouse.SetButtons(buttons_);
      break;
    case Kind::kWheel:
      machine.AddWheel(event.a);
      break;
    case Kind::kCall:
      machine.Compose();
      event.call(machine);
      break;
    case Kind::kClose:
      throw QuitRequest{};
    // The loop above has already used up any waits. An idle event changes nothing in the machine,
    // yet takes its 1 ms and makes Pump return true.
    case Kind::kWait:
    case Kind::kIdle:
      break;
  }
  return true;
}

// Passes over waits and idles, which carry no input. Numbering starts at 1 and goes on from
// taken_: with taken_ at 3 and a wait and the key a left, the result is "step 5 of 5 (key 'a')".
std::string HeadlessBackend::FirstUnrunStep() const {
  const auto& events = script_.events();
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i].kind != Script::Event::Kind::kWait &&
        events[i].kind != Script::Event::Kind::kIdle)
      return "step " + std::to_string(taken_ + i + 1) + " of " +
             std::to_string(taken_ + events.size()) + " (" + DescribeEvent(events[i]) + ")";
  return "";
}

std::string DescribeEvent(const Script::Event& event) {
  using Kind = Script::Event::Kind;
  auto number = [](int n) { return std::to_string(n); };
  switch (event.kind) {
    case Kind::kChar:
      switch (event.a) {
        case '\r':
          return "Enter";
        case '\x1b':
          return "Esc";
        case '\t':
          return "Tab";
        case '\b':
          return "Backspace";
      }
      if (event.a > ' ' && event.a < 0x7f) return std::string("key '") + char(event.a) + "'";
      return "key code " + number(event.a);
    case Kind::kExtended:
      // Finds the letter or digit by putting each through AltScanCode until one gives this code; a
      // code without a match is shown as a number.
      for (char c : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789"))
        if (AltScanCode(c) == event.a)
          return std::string("Alt+") + char(c >= 'a' ? c - 'a' + 'A' : c);
      return "extended key " + number(event.a);
    case Kind::kMove:
      return "move to (" + number(event.a) + ", " + number(event.b) + ")";
    case Kind::kPress:
      return "press of buttons " + number(event.a);
    case Kind::kRelease:
      return "release of buttons " + number(event.a);
    case Kind::kWait:
      return "wait of " + number(event.a) + " ms";
    case Kind::kCall:
      return "a Call step";
    case Kind::kClose:
      return "close request";
    case Kind::kShift:
      return "shift state " + number(event.a);
    case Kind::kWheel:
      return "wheel " + number(event.a);
    case Kind::kIdle:
      return "idle poll";
  }
  return "?";
}

void HeadlessBackend::Present(const Machine&) {
  ++presents_;
}

// Acts only on a close at the very head: other input stays queued for Pump, and a close behind a
// wait is not seen yet.
void HeadlessBackend::AnswerDuringWork(Machine&) {
  auto& events = script_.events();
  if (events.empty() || events.front().kind != Script::Event::Kind::kClose) return;
  events.pop_front();
  ++delivered_;
  throw QuitRequest{};
}

void HeadlessBackend::Wait(Machine& machine, int timeout_ms) {
  auto& events = script_.events();
  if (events.empty() && !refill_.empty()) {
    // At least 1 ms passes, so a caller polling with a timeout of 0 still moves the clock.
    now_ms_ += timeout_ms > 0 ? static_cast<std::uint64_t>(timeout_ms) : 1;
    return;  // the program has not read the refill's keys yet
  }
  if (events.empty()) {
    machine.Compose();
    throw ScriptExhausted("the script is used up and the program waits for input");
  }
  if (events.front().kind != Script::Event::Kind::kWait) return;  // input is ready now
  if (wait_until_ms_ == 0) wait_until_ms_ = now_ms_ + events.front().a;
  const std::uint64_t step = timeout_ms > 0 ? static_cast<std::uint64_t>(timeout_ms) : 1;
  // The clock stops at the deadline: from 40 with a deadline of 140, two timeouts of 60 give 100
  // and then 140. The wait itself is left for Pump to remove.
  now_ms_ = std::min(wait_until_ms_, now_ms_ + step);
}

}  // namespace plat
