// The plot's two fonts, DejaVu Sans and DejaVu Sans Bold, loaded from their
// files (PALMAKER_PLOT_FONT, PALMAKER_PLOT_FONT_BOLD) rather than chosen by
// fontconfig, so a picture is the same on every machine with the files.
#pragma once

#include <cairo.h>

#include <string>

namespace plot {

class PlotFonts {
 public:
  PlotFonts();
  ~PlotFonts();
  PlotFonts(const PlotFonts&) = delete;
  PlotFonts& operator=(const PlotFonts&) = delete;

  // Empty when both fonts are usable, else what failed.
  const std::string& problem() const { return problem_; }
  cairo_font_face_t* regular() const { return regular_; }
  cairo_font_face_t* bold() const { return bold_; }

 private:
  cairo_font_face_t* Load(const char* path);

  std::string problem_;
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

}  // namespace plot
