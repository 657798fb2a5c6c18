#include "platform/machine.h"

#include <algorithm>
#include <stdexcept>

namespace plat {
namespace {
Machine* g_current = nullptr;
}  // namespace

Machine& M() {
  if (!g_current) throw std::logic_error("no machine installed");
  return *g_current;
}

MachineScope::MachineScope(Machine& machine) : previous_(g_current) {
  g_current = &machine;
}
MachineScope::~MachineScope() {
  g_current = previous_;
}

Machine::Machine(Backend& backend, MouseHardware mouse_hardware)
    : mouse(mouse_hardware), backend_(backend) {
  SetTextMode();
}

void Machine::SetTextMode() {
  mode_ = VideoMode::kText;
  ++mode_switches_;
  text.SetColour(7, 0);
  text.Clear();
  mouse.SetRange(TextScreen::kCols * 8, TextScreen::kRows * 8);
}

void Machine::SetGraphicsMode() {
  mode_ = VideoMode::kGraphics;
  ++mode_switches_;
  graphics.Reset();
  mouse.SetRange(GraphicsScreen::kWidth, GraphicsScreen::kHeight);
}

Machine::PictureStamp Machine::Stamp() const {
  PictureStamp stamp;
  stamp.screen = mode_ == VideoMode::kText ? text.version() : graphics.version();
  stamp.mode_switches = mode_switches_;
  stamp.pointer_x = mouse.x();
  stamp.pointer_y = mouse.y();
  stamp.pointer = (mouse.pointer_shown() ? 1 : 0) | static_cast<int>(text_pointer) << 1;
  return stamp;
}

bool Machine::PictureChanged() {
  if (!ever_presented_) return true;
  const PictureStamp stamp = Stamp();
  if (stamp == presented_) return false;
  PictureStamp besides_screen = stamp;
  besides_screen.screen = presented_.screen;
  if (besides_screen != presented_) return true;
  const bool same = mode_ == VideoMode::kText ? text.cells() == presented_text_
                                              : graphics.registers() == presented_registers_ &&
                                                    graphics.register_areas() == presented_areas_ &&
                                                    graphics.pixels() == presented_pixels_;
  if (!same) return true;
  presented_.screen = stamp.screen;  // spares the comparison next time
  return false;
}

void Machine::RememberPresented() {
  presented_ = Stamp();
  if (mode_ == VideoMode::kText) {
    presented_text_ = text.cells();
  } else {
    presented_pixels_ = graphics.pixels();
    presented_registers_ = graphics.registers();
    presented_areas_ = graphics.register_areas();
  }
}

void Machine::PresentIfDue() {
  const std::uint64_t now = backend_.NowMs();
  if (ever_presented_ && now - last_present_ms_ < static_cast<std::uint64_t>(kFrameMs)) return;
  Compose();
  if (!PictureChanged()) return;
  backend_.Present(*this);
  RememberPresented();
  ever_presented_ = true;
  last_present_ms_ = now;
  ++presents_;
}

int Machine::IdleTimeoutMs() {
  const std::uint64_t now = backend_.NowMs();
  auto until = [now](std::uint64_t due) {
    return due > now ? static_cast<int>(std::min<std::uint64_t>(due - now, kIdleWaitMs)) : 0;
  };
  int timeout = kIdleWaitMs;
  if (next_deadline_) {
    if (const std::optional<std::uint64_t> due = next_deadline_()) timeout = until(*due);
  }
  Compose();
  if (PictureChanged()) timeout = std::min(timeout, until(last_present_ms_ + kFrameMs));
  return timeout;
}

void Machine::Poll() {
  ++polls_;
  ticking_ = false;
  mouse.CountPoll();
  const bool arrived = backend_.Pump(*this);
  // Input read since the last poll (a key, a new pointer state) is being
  // acted on: no sleep before the answer shows.
  const std::uint64_t taken_now = keyboard.taken() + mouse.taken();
  const bool taken = taken_now != input_taken_;
  input_taken_ = taken_now;
  quiet_polls_ = arrived || taken ? 0 : quiet_polls_ + 1;
  const bool settled = quiet_polls_ >= kQuietPollsBeforeWait;
  // The answer to input read is presented whole, once the pass after it has
  // run (a drop and the help it changes in one picture), or a frame after
  // it began at the latest.
  const std::uint64_t now = backend_.NowMs();
  if (taken && !answering_) {
    answering_ = true;
    answering_since_ms_ = now;
  }
  if (settled) answering_ = false;
  if (!answering_ || now - answering_since_ms_ >= static_cast<std::uint64_t>(kFrameMs))
    PresentIfDue();
  // Nothing happened in this poll nor the ones before it: sleep until an
  // event, the next allowed present or the next deadline.
  if (settled) backend_.Wait(*this, IdleTimeoutMs());
}

void Machine::Tick() {
  const std::uint64_t now = backend_.NowMs();
  if (!ticking_) {
    ticking_ = true;
    ticking_since_ms_ = now;
  }
  if (now - ticking_since_ms_ < static_cast<std::uint64_t>(kTickGraceMs)) return;
  if (now - last_answer_ms_ >= static_cast<std::uint64_t>(kFrameMs)) {
    last_answer_ms_ = now;
    backend_.AnswerDuringWork(*this);
  }
  if (ever_presented_ && now - last_present_ms_ < static_cast<std::uint64_t>(kTickIntervalMs))
    return;
  PresentIfDue();
}

void Machine::AddWheel(int steps) {
  if (wheel_poll_ != polls_) wheel_ = 0;
  wheel_poll_ = polls_;
  constexpr int kMostSteps = 1000;  // far beyond any list, and no overflow
  wheel_ = std::clamp(wheel_ + std::clamp(steps, -kMostSteps, kMostSteps), -kMostSteps, kMostSteps);
}

int Machine::TakeWheel() {
  const int steps = wheel_poll_ == polls_ ? wheel_ : 0;
  wheel_ = 0;
  return steps;
}

std::string Machine::InKey() {
  Poll();
  return keyboard.Read();
}

}  // namespace plat
