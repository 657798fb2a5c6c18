// Drawing one palette's panel (plot_layout.h) on a Cairo context whose
// origin is the panel's top left corner, one unit a pixel at 1x.
#pragma once

#include <cairo.h>

#include "plot/palette_plot.h"
#include "plot/plot_fonts.h"

namespace plot {

// `bars_top` is the difference at the top of the bar charts (BarsTop).
void DrawPanel(cairo_t* cr, const PlotPanel& panel, const PlotOptions& options, double bars_top,
               const PlotFonts& fonts);

}  // namespace plot
