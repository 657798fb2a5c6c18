/*
 * Paints the viewer's picture on the current machine's graphics screen: shaded cells, key bars,
 * axis marks, legend and vision label. Shapes are drawn with attributes and the colours live in
 * registers, so ProgramPaletteRegisters alone recolours a field already drawn. DrawField covers
 * the whole screen, so it must come before the legend, marks and vision label.
 */
#include "viewer/view_screen.h"

#include "platform/graphics_screen.h"
#include "platform/machine.h"

namespace {

constexpr plat::ColourValue kBlack = 0;
constexpr plat::ColourValue kWhite = 4144959;
constexpr int kTextAttr = 1;
constexpr int kVisionRow = 3;
constexpr int kVisionColumn = 2;
constexpr int kVisionWidth = 23;  // "Simulated: Deuteranopia", the longest

void DrawCells(plat::GraphicsScreen& g, const DistanceField& field, Background background) {
  // Cell (1, 1) covers x 56 to 71 and y 36 to 47; neighbours touch without gaps.
  for (int c = 1; c <= kFieldCells; ++c)
    for (int r = 1; r <= kFieldCells; ++r)
      g.FillBox(16 * c + 40, 12 * r + 24, 16 * c + 55, 12 * r + 35,
                CellShade(field, c, r, background));
}

// Bars 2..15 from the top: on black 15 down to 2; on white 1, then 2 up to 14.
void DrawKeyBars(plat::GraphicsScreen& g, Background background) {
  // Each bar is 26 pixels high and meets the next: bar 2 spans y 50 to 75, bar 3 starts at 76.
  for (int k = 2; k <= 15; ++k) {
    const int attr = background == Background::kBlack ? 17 - k : (k == 2 ? 1 : k - 1);
    g.FillBox(600, 26 * k - 2, 639, 26 * k + 23, attr);
  }
}

// Three 7 x 8 blocks standing for a label, the rightmost ending at x_right.
void DrawLabelBlocks(plat::GraphicsScreen& g, int x_right, int y) {
  // With x_right 30 the blocks span 24 to 30, 16 to 22 and 8 to 14, one pixel apart.
  for (int b = 0; b < 3; ++b)
    g.FillBox(x_right - 6 - 8 * b, y - 4, x_right - 8 * b, y + 3, kTextAttr);
}

}  // namespace

void DrawAxisMarks() {
  plat::GraphicsScreen& g = plat::M().graphics;
  for (int r = 1; r <= kFieldCells; ++r) {
    const int y = 12 * r + 30;  // middle of cell row r
    g.Line(55, y, 34, y, kTextAttr);
    DrawLabelBlocks(g, 30, y);
  }
  // The last step, c = 29, puts its long mark under column 31, the last one.
  for (int c = 1; c <= 29; c += 4) {
    // A short mark under column c with its label, a long one under c + 2.
    const int x_short = 16 * c + 48;
    g.Line(x_short, 408, x_short, 418, kTextAttr);
    for (int q = 1; q <= 3; ++q)
      g.FillBox(x_short - 19 + 8 * q, 420, x_short - 13 + 8 * q, 427, kTextAttr);
    const int x_long = 16 * c + 80;
    g.Line(x_long, 408, x_long, 428, kTextAttr);
    for (int q = 1; q <= 3; ++q)
      g.FillBox(x_long - 19 + 8 * q, 430, x_long - 13 + 8 * q, 437, kTextAttr);
  }
  for (int k = 1; k <= 14; ++k) {
    const int y = 26 * k + 37;  // middle of key bar k + 1
    g.Line(590, y, 599, y, kTextAttr);
    DrawLabelBlocks(g, 588, y);
  }
}

namespace {

// "Simulated: Deuteranopia"; nothing for normal vision.
std::string VisionLabel(colour::Vision vision) {
  if (vision == colour::Vision::kNormal) return "";
  std::string name(colour::VisionName(vision));
  // The subtraction works only for a name starting with a lower-case ASCII letter: 'd' becomes
  // 'D'.
  name.front() = static_cast<char>(name.front() - 'a' + 'A');
  return "Simulated: " + name;
}

}  // namespace

// The index counts from 0: i = 0 and n = 12 give " 1 of 12 ".
std::string PositionText(int i, int n) {
  return " " + std::to_string(i + 1) + " of " + std::to_string(n) + " ";
}

void ProgramPaletteRegisters(const PalColours& colours, colour::Vision vision) {
  // Register 2 takes colours[0] and register 14 takes colours[12]. Registers 0 and 1 are left to
  // DrawField, so text and background keep their colours when the palette changes.
  for (int k = 2; k <= 14; ++k)
    plat::M().graphics.SetRegister(k, colour::SimulateLevels(colours[k - 2] & kLevelMask, vision));
}

void DrawField(const DistanceField& field, Background background) {
  plat::GraphicsScreen& g = plat::M().graphics;
  if (background == Background::kBlack) {
    g.SetRegister(1, kWhite);
    g.SetRegister(0, kBlack);
    g.FillBox(0, 0, 639, 479, 0);
  } else {
    g.SetRegister(1, kBlack);
    g.SetRegister(0, kWhite);
    g.FillBox(0, 0, 639, 479, 15);
  }
  DrawCells(g, field, background);
  DrawKeyBars(g, background);
}

void DrawLegend(std::string_view title, int i, int n) {
  plat::GraphicsScreen& g = plat::M().graphics;
  // A step to another palette redraws the legend without the field, so the row is blanked first or
  // a longer old title would show at both ends.
  g.PrintText(1, 1, std::string(80, ' '), kTextAttr);
  // A title of 20 characters starts at column 30.
  g.PrintText(1, 40 - static_cast<int>(title.size()) / 2, title, kTextAttr);
  g.PrintText(3, 37, PositionText(i, n), kTextAttr);
  g.PrintText(59, 5, "[Space Bar] = Next Palette; [W] = Toggle Black/White; [Esc]ape = Return",
              kTextAttr);
  g.PrintText(60, 2,
              "Mouse :- {Left} = Next Palette; {Right} = Toggle Black/White; {Both} = Return",
              kTextAttr);
  DrawAxisMarks();
}

void DrawVisionLabel(colour::Vision vision, Background background) {
  plat::GraphicsScreen& g = plat::M().graphics;
  const int x = 8 * (kVisionColumn - 1);
  const int y = 8 * (kVisionRow - 1);
  // Wipes x 8 to 191, y 16 to 23, in the background's attribute, so a shorter name or normal
  // vision leaves nothing of the old label. A name longer than kVisionWidth allows would need that
  // constant raised.
  g.FillBox(x, y, x + 8 * kVisionWidth - 1, y + 7, background == Background::kBlack ? 0 : 15);
  const std::string label = VisionLabel(vision);
  if (!label.empty()) g.PrintText(kVisionRow, kVisionColumn, label, kTextAttr);
}
