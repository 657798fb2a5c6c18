// PalIntro, the welcome form shown once at start-up. It closes by its OK
// button or by itself after 30 seconds.
#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"

inline constexpr int kIntroTimeoutMs = 30000;

// "PalIntro" with Labtop, CmdOK and Timer1.
std::unique_ptr<tk::Form> CreatePalIntro();
// The welcome text: 22 lines separated by CR LF.
std::string WelcomeText();
