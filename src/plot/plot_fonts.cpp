#include "plot/plot_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace plot {

PlotFonts::PlotFonts() {
  regular_ = Load(PALMAKER_PLOT_FONT);
  bold_ = Load(PALMAKER_PLOT_FONT_BOLD);
}

PlotFonts::~PlotFonts() {
  if (regular_) cairo_font_face_destroy(regular_);
  if (bold_) cairo_font_face_destroy(bold_);
}

// A pattern naming the file makes Cairo open that file itself, and keep it
// open for as long as it caches the face.
cairo_font_face_t* PlotFonts::Load(const char* path) {
  if (access(path, R_OK) != 0) {
    if (problem_.empty()) problem_ = std::string("cannot read the font ") + path;
    return nullptr;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    if (problem_.empty())
      problem_ = std::string("cannot load the font ") + path + ": " +
                 cairo_status_to_string(cairo_font_face_status(face));
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

}  // namespace plot
