// The tests' one set of screen matchers: the text screen as text, and the
// graphics screen compared with what the font draws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/graphics_screen.h"
#include "platform/machine.h"

namespace testing_support {

// The text screen as one string, rows separated by "\n".
std::string ScreenText(const plat::Machine& m);
bool OnScreen(const plat::Machine& m, std::string_view text);

// The cells of `text` at (row, col) hold what PrintText draws for it in
// `attr` on black; a text that draws no glyph is refused so the check can
// fail.
::testing::AssertionResult ShowsText(const plat::GraphicsScreen& g, int row, int col,
                                     std::string_view text, int attr);
// Every pixel of the rectangle (both corners included) has attribute attr.
::testing::AssertionResult AllPixels(const plat::GraphicsScreen& g, int x1, int y1, int x2, int y2,
                                     int attr);

}  // namespace testing_support
