// The program-wide variables shared by the forms and the graphics tools.
// They are reset by ResetProgramState() at the start of every run.
#pragma once

#include <array>
#include <cstdint>

#include "platform/colour.h"

using plat::ColourValue;

inline constexpr std::int16_t PalModeExit = 0;
inline constexpr std::int16_t PalModeEdit = 1;
inline constexpr std::int16_t PalModeView = 2;
inline constexpr std::int16_t PalModeNew = 5;

// Which tool the mode loop runs next; set by the list form's commands.
extern std::int16_t PalMode;
// The working palette: colour k of a file sits in entry k + 1 (2..14).
extern std::array<ColourValue, 16> CurPal;
// The remembered slider positions of Interpolate and Gamma, 0..2.
extern float InterpolateSlider;
extern float GammaSlider;

void ResetProgramState();
