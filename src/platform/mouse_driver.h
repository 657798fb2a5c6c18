// The resident mouse driver of the emulated machine, reached through
// interrupt 33h with the register meanings of the published interface:
//   0 reset: AX = FFFFh and BX = button count when installed; pointer hidden
//     (hide counter -1), centred.
//   1 show: the hide counter goes up, but never above 0.
//   2 hide: the hide counter goes down.
//   3 status: BX buttons (bit 0 left, bit 1 right, bit 2 middle), CX x, DX y.
//   4 set position: CX x, DX y, clamped to the screen.
// The pointer is visible while the hide counter is 0. Positions are screen
// pixels: 640 x 480 in graphics mode, 8 per cell (640 x 400) in text mode.
//
// Button latch. A button change stays in the driver for at least
// kButtonChangePolls polls of the machine before the back end may bring the
// next one (it leaves that one, and the input after it, pending), so a press
// and its release that arrive together (a quick tap, a synthetic click) are
// both seen by a program that reads the buttons only at every other poll:
// the editor's loops poll once for the pointer and once for a key.
//
// The interrupt vector lives in an emulated interrupt table (segment 0,
// offsets 00CCh..00CFh) with the first byte of its handler, so a program can
// detect the driver the DOS way. The hardware situation is chosen when the
// machine is made; the headless back end lets tests pick each one.
#pragma once

#include <cstdint>

namespace plat {

enum class MouseHardware {
  kPresent,           // a driver answering the reset with FFFFh
  kVectorZero,        // interrupt 33h vector 0000:0000
  kVectorIret,        // the vector points at a lone IRET (CFh)
  kResetAnswersZero,  // a handler is installed but its reset answers AX = 0
};

struct MouseRegs {
  std::int16_t ax = 0;
  std::int16_t bx = 0;
  std::int16_t cx = 0;
  std::int16_t dx = 0;
};

inline constexpr std::uint8_t kButtonLeft = 1;
inline constexpr std::uint8_t kButtonRight = 2;
inline constexpr std::uint8_t kButtonMiddle = 4;

class MouseDriver {
 public:
  explicit MouseDriver(MouseHardware hardware = MouseHardware::kPresent);

  // A byte of the emulated low memory: the interrupt table at 0000:00CC..CF
  // and the first byte of the handler the vector points at. Other addresses
  // read 0.
  std::uint8_t Peek(std::uint16_t segment, std::uint16_t offset) const;

  // Issues interrupt 33h. Without an answering driver the registers stay.
  void Interrupt(MouseRegs& regs);
  // How many interrupts were issued (tests check "no interrupt issued").
  int interrupts() const { return interrupts_; }
  // How many status requests reported buttons or a position that differ
  // from the request before: tells a poll that input was taken.
  std::uint64_t taken() const { return taken_; }

  // Hardware side, driven by the back end.
  void SetRange(int width, int height);
  void MoveTo(int x, int y);
  void SetButtons(std::uint8_t mask);
  static constexpr int kButtonChangePolls = 2;
  // Whether a new button change may be brought now (see the latch above).
  bool ButtonChangeDue() const { return polls_since_change_ >= kButtonChangePolls; }
  // Called by the machine at the start of every poll.
  void CountPoll() {
    if (polls_since_change_ < kButtonChangePolls) ++polls_since_change_;
  }

  MouseHardware hardware() const { return hardware_; }
  // True when a pointing device is usable at all (the toolkit's own use).
  bool installed() const { return hardware_ == MouseHardware::kPresent; }
  int x() const { return x_; }
  int y() const { return y_; }
  std::uint8_t buttons() const { return buttons_; }
  bool pointer_shown() const { return installed() && hide_counter_ == 0; }
  int hide_counter() const { return hide_counter_; }

 private:
  MouseHardware hardware_;
  int width_ = 640;
  int height_ = 480;
  int x_ = 320;
  int y_ = 240;
  std::uint8_t buttons_ = 0;
  int polls_since_change_ = kButtonChangePolls;
  int hide_counter_ = -1;
  int interrupts_ = 0;
  std::uint64_t taken_ = 0;
  MouseRegs last_status_{};
};

}  // namespace plat
