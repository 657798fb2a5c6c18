/*
 * Lays panels out on a grid and renders them through Cairo into a byte string. PlotBytes checks
 * the grid's size and the fonts, makes a surface for the format, draws each panel in its own
 * translated coordinates, then paints the unused places and the dividing lines. SVG and PDF
 * surfaces stream into the string through Append, while a PNG is drawn as an image and encoded at
 * the end. Cairo keeps the first error in its status, so drawing calls go unchecked until a later
 * test.
 */
#include "plot/palette_plot.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "plot/panel_drawing.h"
#include "plot/plot_fonts.h"
#include "plot/plot_layout.h"

namespace plot {
namespace {

// The largest picture Cairo's image surfaces take, in either direction.
constexpr int kMaxPixels = 32767;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo may deliver one document in many pieces, so each is added at the end; the string must
// outlive the surface.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

Surface MakeSurface(PlotFormat format, int width, int height, std::string& bytes) {
  switch (format) {
    case PlotFormat::kSvg: {
      Surface svg(cairo_svg_surface_create_for_stream(Append, &bytes, width, height));
      cairo_svg_surface_set_document_unit(svg.get(), CAIRO_SVG_UNIT_PX);
      return svg;
    }
    case PlotFormat::kPdf:
      return Surface(cairo_pdf_surface_create_for_stream(Append, &bytes, width, height));
    case PlotFormat::kPng:
      break;
  }
  // An RGB24 image has no alpha and starts black, so the whole sheet has to be painted.
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
}

// Glyphs drawn from their outlines alone, so the raster of an SVG or a PDF
// of a plot can be the PNG's.
void SetFontOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Lines between the panels of a contact sheet, on the first pixel column
// and row of each panel after the first (filled, as panel_drawing.cpp says
// why).
void DrawSheetLines(cairo_t* cr, int columns, int rows) {
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  for (int c = 1; c < columns; ++c) cairo_rectangle(cr, c * kPanelWidth, 0, 1, rows * kPanelHeight);
  for (int r = 1; r < rows; ++r) cairo_rectangle(cr, 0, r * kPanelHeight, columns * kPanelWidth, 1);
  cairo_fill(cr);
}

bool Failed(cairo_status_t status, std::string& problem) {
  if (status == CAIRO_STATUS_SUCCESS) return false;
  problem = std::string("cannot draw the plot: ") + cairo_status_to_string(status);
  return true;
}

}  // namespace

std::optional<std::string> PlotBytes(const std::vector<PlotPanel>& panels,
                                     const PlotOptions& options, PlotFormat format,
                                     std::string& problem) {
  const int count = static_cast<int>(panels.size());
  // No more columns than panels: 3 panels with 4 columns asked for get 3. The rows round up: 5
  // panels in 2 columns take (5 + 2 - 1) / 2 = 3.
  const int columns = std::min(std::max(options.columns, 1), std::max(count, 1));
  const int rows = (count + columns - 1) / columns;
  if (count == 0 || static_cast<long long>(columns) * kPanelWidth > kMaxPixels ||
      static_cast<long long>(rows) * kPanelHeight > kMaxPixels) {
    problem = "cannot draw " + std::to_string(count) + " panels in " + std::to_string(columns) +
              " columns: a picture is at most " + std::to_string(kMaxPixels) + " pixels a side";
    return std::nullopt;
  }
  const PlotFonts fonts;
  if (!fonts.problem().empty()) {
    problem = fonts.problem();
    return std::nullopt;
  }
  // Declared before the surface and so destroyed after it: on an early return, a stream surface
  // may still write here while it is destroyed.
  std::string bytes;
  Surface surface = MakeSurface(format, columns * kPanelWidth, rows * kPanelHeight, bytes);
  if (Failed(cairo_surface_status(surface.get()), problem)) return std::nullopt;
  {
    const Context cr(cairo_create(surface.get()));
    SetFontOptions(cr.get());
    // One scale for the whole sheet, so that bar heights compare between panels.
    const double bars_top = BarsTop(panels, options.min_delta_e);
    for (int i = 0; i < count; ++i) {
      cairo_save(cr.get());
      cairo_translate(cr.get(), (i % columns) * kPanelWidth, (i / columns) * kPanelHeight);
      DrawPanel(cr.get(), panels[i], options, bars_top, fonts);
      cairo_restore(cr.get());
    }
    // With 5 panels in 2 columns, this whitens one place, the second of the third row.
    if (count % columns != 0) {  // the rest of the last row
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_rectangle(cr.get(), (count % columns) * kPanelWidth, (rows - 1) * kPanelHeight,
                      (columns - count % columns) * kPanelWidth, kPanelHeight);
      cairo_fill(cr.get());
    }
    // Drawn last, since each panel fills its whole area with white and would cover them.
    DrawSheetLines(cr.get(), columns, rows);
    if (Failed(cairo_status(cr.get()), problem)) return std::nullopt;
  }
  if (format == PlotFormat::kPng &&
      Failed(cairo_surface_write_to_png_stream(surface.get(), Append, &bytes), problem))
    return std::nullopt;
  // Finishing makes an SVG or PDF surface write out its remaining data; before this the bytes may
  // be incomplete, and write errors may show only afterwards.
  cairo_surface_finish(surface.get());
  if (Failed(cairo_surface_status(surface.get()), problem)) return std::nullopt;
  return bytes;
}

}  // namespace plot
