#include "plot/panel_drawing.h"

#include <cstdio>
#include <string>

#include "colour/colour_science.h"
#include "platform/colour.h"
#include "plot/plot_layout.h"

namespace plot {
namespace {

constexpr unsigned kTextColour = 0x202020;
constexpr unsigned kGridColour = 0xD0D0D0;
constexpr unsigned kFrameColour = 0xB0B0B0;
constexpr int kDashLength = 4;
constexpr int kDashPitch = 7;
constexpr double kLabelRight = kSwatchLeft - 8;
constexpr double kChartRight = kSwatchLeft + kSwatchWidth * colour::kShadeColours;

void SetColour(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

std::string Format(const char* format, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

enum class Align { kLeft, kRight };

void Text(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y,
          const std::string& text, Align align = Align::kLeft) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  if (align == Align::kRight) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    x -= extents.x_advance;
  }
  // As outlines filled like every other shape, so that each format's
  // raster is the PNG's (show_text would place glyphs on whole pixels).
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  cairo_fill(cr);
}

// Thin lines are filled rectangles rather than strokes: a PDF viewer may
// widen or snap a stroke of one pixel, but fills a shape as given.
void HorizontalLine(cairo_t* cr, double x1, double x2, double y_top) {
  cairo_rectangle(cr, x1, y_top, x2 - x1, 1);
  cairo_fill(cr);
}

// A one-pixel frame just outside the box.
void Frame(cairo_t* cr, const Box& box) {
  HorizontalLine(cr, box.x - 1, box.x + box.width + 1, box.y - 1);
  HorizontalLine(cr, box.x - 1, box.x + box.width + 1, box.y + box.height);
  cairo_rectangle(cr, box.x - 1, box.y, 1, box.height);
  cairo_rectangle(cr, box.x + box.width, box.y, 1, box.height);
  cairo_fill(cr);
}

std::string VisionTitle(colour::Vision vision) {
  std::string name(colour::VisionName(vision));
  name.front() = static_cast<char>(name.front() - 'a' + 'A');
  return name;
}

void DrawHeading(cairo_t* cr, const PlotPanel& panel, const PlotFonts& fonts) {
  SetColour(cr, kTextColour);
  Text(cr, fonts.bold(), 16, 16, 26, panel.file);
  Text(cr, fonts.regular(), 13, 16, 46, panel.description);
  int falls = 0;
  for (int step = 0; step < colour::kShadeSteps; ++step)
    if (!(panel.contrast.lab[step + 1].L > panel.contrast.lab[step].L)) ++falls;
  if (falls > 0) SetColour(cr, kMarkColour);
  const std::string verdict = falls == 0   ? "L* rises at every step"
                              : falls == 1 ? "L* falls at 1 step"
                                           : "L* falls at " + std::to_string(falls) + " steps";
  Text(cr, fonts.regular(), 13, kChartRight, 26, verdict, Align::kRight);
}

// L* of the 15 colours under normal vision, over the swatches' places; a
// step that does not rise is drawn in the mark colour, thicker.
void DrawLightness(cairo_t* cr, const PlotPanel& panel, const PlotFonts& fonts) {
  SetColour(cr, kGridColour);
  for (int l = 0; l <= 100; l += 25)
    HorizontalLine(cr, kSwatchLeft, kChartRight, static_cast<int>(LightnessY(l)));
  SetColour(cr, kTextColour);
  for (int l = 0; l <= 100; l += 50)
    Text(cr, fonts.regular(), 10, kLabelRight, LightnessY(l) + 4, std::to_string(l), Align::kRight);
  Text(cr, fonts.bold(), 12, 16, LightnessY(50) + 4, "L*");
  const auto& lab = panel.contrast.lab;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int step = 0; step < colour::kShadeSteps; ++step) {
    const bool falls = !(lab[step + 1].L > lab[step].L);
    SetColour(cr, falls ? kMarkColour : kTextColour);
    cairo_set_line_width(cr, falls ? 3 : 1.5);
    cairo_move_to(cr, SwatchCentreX(step), LightnessY(lab[step].L));
    cairo_line_to(cr, SwatchCentreX(step + 1), LightnessY(lab[step + 1].L));
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < colour::kShadeColours; ++i) {
    cairo_arc(cr, SwatchCentreX(i), LightnessY(lab[i].L), 3.5, 0, 6.283185307179586);
    SetColour(cr, plat::ToRgb(panel.colours[i]));
    cairo_fill_preserve(cr);
    SetColour(cr, kTextColour);
    cairo_stroke(cr);
  }
}

void DrawStrip(cairo_t* cr, const PlotPanel& panel, int row, const PlotFonts& fonts) {
  const colour::Vision vision = panel.contrast.visions[row].vision;
  for (int i = 0; i < colour::kShadeColours; ++i) {
    const Box box = SwatchBox(row, i);
    SetColour(cr, plat::ToRgb(colour::SimulateLevels(panel.colours[i], vision)));
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_fill(cr);
  }
  // The frame lies outside the swatches, so that white shows on white.
  const Box first = SwatchBox(row, 0);
  SetColour(cr, kFrameColour);
  Frame(cr, {first.x, first.y, first.width * colour::kShadeColours, first.height});
  SetColour(cr, kTextColour);
  Text(cr, fonts.bold(), 12, kLabelRight, first.y + first.height / 2.0 + 4, VisionTitle(vision),
       Align::kRight);
}

// A small triangle pointing down at the smallest difference's bar, which
// may be too low to see.
void DrawMinimumMark(cairo_t* cr, int step, double bar_top) {
  const double centre = BarLeft(step) + kBarWidth / 2.0;
  cairo_move_to(cr, centre - 4, bar_top - 9);
  cairo_line_to(cr, centre + 4, bar_top - 9);
  cairo_line_to(cr, centre, bar_top - 3);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The 14 differences as bars from the chart's bottom; the smallest in the
// mark colour, marked, with its value beside the chart; the guide dashed
// across.
void DrawBars(cairo_t* cr, const PlotPanel& panel, int row, double top, std::optional<double> guide,
              const PlotFonts& fonts) {
  const colour::VisionContrast& v = panel.contrast.visions[row];
  const Box chart = BarsBox(row);
  const int bottom = chart.y + chart.height;
  SetColour(cr, kGridColour);
  HorizontalLine(cr, chart.x, chart.x + chart.width, bottom);
  for (int step = 0; step < colour::kShadeSteps; ++step) {
    const double height = BarHeight(v.neighbour_delta_e[step], top);
    SetColour(cr, step == v.min_step ? kMarkColour : kBarColour);
    cairo_rectangle(cr, BarLeft(step), bottom - height, kBarWidth, height);
    cairo_fill(cr);
  }
  SetColour(cr, kMarkColour);
  DrawMinimumMark(cr, v.min_step, bottom - BarHeight(v.min, top));
  Text(cr, fonts.regular(), 11, kLabelRight, bottom - 4, Format("min ΔE %.2f", v.min),
       Align::kRight);
  SetColour(cr, kTextColour);
  Text(cr, fonts.regular(), 9, kChartRight + 4, chart.y + 8, Format("%.0f", top));
  if (guide) {
    const double y = bottom - BarHeight(*guide, top);
    SetColour(cr, kGuideColour);
    for (int x = chart.x; x < chart.x + chart.width; x += kDashPitch)
      cairo_rectangle(cr, x, y - 0.5, kDashLength, 1);
    cairo_fill(cr);
    Text(cr, fonts.regular(), 9, kChartRight + 4, y + 3, Format("%g", *guide));
  }
}

}  // namespace

void DrawPanel(cairo_t* cr, const PlotPanel& panel, const PlotOptions& options, double bars_top,
               const PlotFonts& fonts) {
  cairo_save(cr);
  SetColour(cr, 0xFFFFFF);
  cairo_rectangle(cr, 0, 0, kPanelWidth, kPanelHeight);
  cairo_fill(cr);
  DrawHeading(cr, panel, fonts);
  DrawLightness(cr, panel, fonts);
  for (int row = 0; row < static_cast<int>(panel.contrast.visions.size()); ++row) {
    DrawStrip(cr, panel, row, fonts);
    DrawBars(cr, panel, row, bars_top, options.min_delta_e, fonts);
  }
  cairo_restore(cr);
}

}  // namespace plot
