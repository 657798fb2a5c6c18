/*
 * Renders the text screen as a searchable string, and checks graphics pixels against either a
 * reference picture or a single attribute. The reference picture for text is drawn by PrintText on
 * a separate screen, so glyph shapes are not repeated here. Both pixel checks stop at the first
 * mismatch and report its position and both values.
 */
#include "support/screen_matchers.h"

#include <algorithm>

namespace testing_support {

std::string ScreenText(const plat::Machine& m) {
  std::string text;
  for (int row = 1; row <= plat::TextScreen::kRows; ++row) text += m.text.RowText(row) + "\n";
  return text;
}

// Each row ends in a newline, so text without one matches only within a single row.
bool OnScreen(const plat::Machine& m, std::string_view text) {
  return ScreenText(m).find(text) != std::string::npos;
}

::testing::AssertionResult ShowsText(const plat::GraphicsScreen& g, int row, int col,
                                     std::string_view text, int attr) {
  plat::GraphicsScreen expected;
  expected.FillBox(0, 0, plat::GraphicsScreen::kWidth - 1, plat::GraphicsScreen::kHeight - 1, 0);
  expected.PrintText(row, col, text, attr);
  // Cells are 1-based and 8 pixels square: row 2, column 3 starts at x = 16, y = 8.
  const int x1 = 8 * (col - 1);
  const int x2 =
      std::min(8 * (col - 1 + static_cast<int>(text.size())), plat::GraphicsScreen::kWidth) - 1;
  const int y1 = 8 * (row - 1);
  bool any_glyph = false;
  for (int y = y1; y < y1 + 8; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (expected.Pixel(x, y) != 0) any_glyph = true;
      if (g.Pixel(x, y) != expected.Pixel(x, y))
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at row " << row << ", column " << col << " ('"
               << text[static_cast<std::size_t>((x - x1) / 8)] << "'): pixel (" << x << ", " << y
               << ") is " << int{g.Pixel(x, y)} << ", expected " << int{expected.Pixel(x, y)};
    }
  }
  // Text of spaces alone may draw nothing; empty text compares no pixels and passes.
  if (!any_glyph && text.find_first_not_of(' ') != std::string_view::npos)
    return ::testing::AssertionFailure() << "PrintText drew no glyph for \"" << text << "\"";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult AllPixels(const plat::GraphicsScreen& g, int x1, int y1, int x2, int y2,
                                     int attr) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (g.Pixel(x, y) != attr)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int{g.Pixel(x, y)} << ", expected " << attr;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
