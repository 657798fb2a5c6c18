/*
 * Wraps the mouse driver's register interface in small calls that all pass through MouseRequest.
 * The first request also settles whether a driver exists, and later ones return early if none
 * does. MouseInit should come first, because that first answer in AX is taken as the driver's
 * presence.
 */
#include "mouse/mouse.h"

#include "platform/machine.h"
#include "toolkit/toolkit.h"

std::int16_t MouseChecked = 0;
std::int16_t MousePresent = 0;

namespace {
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;
constexpr std::uint8_t kIret = 0xCF;
std::int16_t g_button_word = 0;  // BX of the last status request
}  // namespace

// MousePresent must be 0 when MouseInit runs: it is passed as AX, where 0 selects the driver's
// reset.
void ResetMouseServices() {
  MouseChecked = kFalse;
  MousePresent = kFalse;
  g_button_word = 0;
}

void MouseRequest(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx) {
  plat::MouseDriver& driver = plat::M().mouse;
  if (!MouseChecked) {
    // Interrupt 33h has its vector at 0x33 x 4 = 0xCC, offset word first, low byte first. A null
    // vector or a handler that is just an IRET means no driver.
    const std::uint16_t offset = driver.Peek(0, 0xCD) * 256 + driver.Peek(0, 0xCC);
    const std::uint16_t segment = driver.Peek(0, 0xCF) * 256 + driver.Peek(0, 0xCE);
    if ((segment == 0 && offset == 0) || driver.Peek(segment, offset) == kIret) {
      MousePresent = kFalse;
      MouseChecked = kTrue;
    }
  }
  if (!MousePresent && MouseChecked) return;

  plat::MouseRegs regs{ax, bx, cx, dx};
  driver.Interrupt(regs);
  ax = regs.ax;
  bx = regs.bx;
  cx = regs.cx;
  dx = regs.dx;

  if (!MouseChecked) {
    // AX may be MousePresent itself, already overwritten above; this turns any nonzero answer into
    // -1.
    MousePresent = ax != 0 ? kTrue : kFalse;
    MouseChecked = kTrue;
  }
}

void MouseInit() {
  std::int16_t bx = 0, cx = 0, dx = 0;
  // The reset's AX is MousePresent itself: it receives the driver's answer.
  MouseRequest(MousePresent, bx, cx, dx);
  if (!MousePresent) {
    const int answer = tk::MsgBox("Mouse not present or mouse driver not installed. End program?",
                                  tk::kMbYesNo, "Error");
    if (answer == tk::kIdYes) throw plat::ProgramExit{0};
  }
}

void MouseShow() {
  std::int16_t ax = 1, bx = 0, cx = 0, dx = 0;
  MouseRequest(ax, bx, cx, dx);
}

void MouseHide() {
  std::int16_t ax = 2, bx = 0, cx = 0, dx = 0;
  MouseRequest(ax, bx, cx, dx);
}

void MouseStatus(std::int16_t& y, std::int16_t& x, std::int16_t& left, std::int16_t& right) {
  plat::M().Poll();
  std::int16_t ax = 3;
  // Without a driver the button word stays 0 and x and y keep the caller's values.
  MouseRequest(ax, g_button_word, x, y);
  left = (g_button_word & 1) ? kTrue : kFalse;
  right = (g_button_word & 2) ? kTrue : kFalse;
}

void MouseSetPos(std::int16_t x, std::int16_t y) {
  std::int16_t ax = 4, bx = 0;
  MouseRequest(ax, bx, x, y);
}

void MouseWaitRelease() {
  std::int16_t y = 0, x = 0, left = 0, right = 0;
  do {
    MouseStatus(y, x, left, right);
  } while (left || right);
}
