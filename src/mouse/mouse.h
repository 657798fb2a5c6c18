// The program's mouse services over the interrupt 33h driver. Detection
// happens once, on the first request, from the interrupt vector and the
// driver's answer to it; without a driver every service quietly does nothing
// and the buttons read as released.
#pragma once

#include <cstdint>

extern std::int16_t MouseChecked;  // true (-1) after the first request
extern std::int16_t MousePresent;  // true (-1) once a working driver was found

// Resets the services' state to program start (every run of the program).
void ResetMouseServices();

void MouseRequest(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx);
// Resets and detects the driver; without one asks whether to end the
// program, and ends it (ProgramExit, status 0) on Yes.
void MouseInit();
void MouseShow();
void MouseHide();
// Vertical position first; left and right are -1 while held.
void MouseStatus(std::int16_t& y, std::int16_t& x, std::int16_t& left, std::int16_t& right);
// Horizontal position first.
void MouseSetPos(std::int16_t x, std::int16_t y);
void MouseWaitRelease();
