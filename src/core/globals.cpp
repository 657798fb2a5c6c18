/*
 * Defines the shared state; ResetProgramState repeats the starting values, so change both
 * together.
 */
#include "core/globals.h"

std::int16_t PalMode = PalModeExit;
std::array<ColourValue, 16> CurPal{};
float InterpolateSlider = 1.0f;
float GammaSlider = 1.0f;

void ResetProgramState() {
  PalMode = PalModeExit;
  CurPal.fill(0);
  InterpolateSlider = 1.0f;
  GammaSlider = 1.0f;
}
