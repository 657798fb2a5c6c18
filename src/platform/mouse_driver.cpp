/*
 * Answers interrupt 33h from a pointer state that the hardware side sets through SetRange, MoveTo
 * and SetButtons. Both sides share the position, so a program's own move shows in the next status
 * call. Only kPresent changes the registers; Peek tells kVectorZero and kVectorIret from it by the
 * vector and the handler's first byte.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

namespace plat {
namespace {
// Where the emulated driver's handler sits in memory.
constexpr std::uint16_t kHandlerSegment = 0xC800;
constexpr std::uint16_t kHandlerOffset = 0x0010;
constexpr std::uint8_t kIret = 0xCF;
constexpr std::uint8_t kPushAx = 0x50;  // any instruction but IRET
}  // namespace

MouseDriver::MouseDriver(MouseHardware hardware) : hardware_(hardware) {}

std::uint8_t MouseDriver::Peek(std::uint16_t segment, std::uint16_t offset) const {
  const bool vector_set = hardware_ != MouseHardware::kVectorZero;
  if (segment == 0 && offset >= 0xCC && offset <= 0xCF) {
    if (!vector_set) return 0;
    switch (offset) {
      case 0xCC:
        return kHandlerOffset & 0xFF;
      case 0xCD:
        return kHandlerOffset >> 8;
      case 0xCE:
        return kHandlerSegment & 0xFF;
      default:
        return kHandlerSegment >> 8;
    }
  }
  if (vector_set && segment == kHandlerSegment && offset == kHandlerOffset)
    return hardware_ == MouseHardware::kVectorIret ? kIret : kPushAx;
  return 0;
}

void MouseDriver::SetRange(int width, int height) {
  width_ = width;
  height_ = height;
  // Clamps the old position into the new range: y 450 becomes 399 when the height drops from 480
  // to 400.
  MoveTo(x_, y_);
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = std::clamp(x, 0, width_ - 1);
  y_ = std::clamp(y, 0, height_ - 1);
}

void MouseDriver::SetButtons(std::uint8_t mask) {
  // Repeating the same mask does not restart the latch. The latch is not checked here, so callers
  // ask ButtonChangeDue first.
  if (mask != buttons_) polls_since_change_ = 0;
  buttons_ = mask;
}

void MouseDriver::Interrupt(MouseRegs& regs) {
  ++interrupts_;
  switch (hardware_) {
    case MouseHardware::kVectorZero:
    case MouseHardware::kVectorIret:
      return;  // nothing answers: the registers come back as they went in
    case MouseHardware::kResetAnswersZero:
      return;  // a handler runs but answers every call, the reset too, with AX unchanged
    case MouseHardware::kPresent:
      break;
  }
  switch (regs.ax) {
    case 0:
      regs.ax = -1;  // FFFFh
      regs.bx = 2;
      hide_counter_ = -1;
      MoveTo(width_ / 2, height_ / 2);
      break;
    case 1:
      // Hides nest: two hides from 0 give -2, and two shows are needed before the pointer is
      // visible again.
      if (hide_counter_ < 0) ++hide_counter_;
      break;
    case 2:
      --hide_counter_;
      break;
    case 3:
      regs.bx = buttons_;
      regs.cx = static_cast<std::int16_t>(x_);
      regs.dx = static_cast<std::int16_t>(y_);
      // Only a changed answer counts as input taken, so a loop polling a still mouse can settle
      // and let Machine::Poll wait.
      if (regs.bx != last_status_.bx || regs.cx != last_status_.cx || regs.dx != last_status_.dx)
        ++taken_;
      last_status_ = regs;
      break;
    case 4:
      MoveTo(regs.cx, regs.dx);
      break;
    default:
      break;
  }
}

}  // namespace plat
