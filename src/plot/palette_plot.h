// Pictures of how palettes read, drawn with Cairo: one panel per palette
// (its 15 colours under each vision, the L* line, the neighbour differences),
// several panels as a contact sheet, written as PNG, SVG or PDF.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colour/palette_contrast.h"

namespace plot {

struct PlotPanel {
  std::string file;         // UTF-8, as the panel's heading shows it
  std::string description;  // UTF-8
  colour::ShadeColours colours{};
  colour::PaletteContrast contrast;  // MeasureContrast(colours)
};

struct PlotOptions {
  int columns = 2;                    // panels per row of a contact sheet
  std::optional<double> min_delta_e;  // a guide line across the difference bars
};

enum class PlotFormat { kPng, kSvg, kPdf };

// The whole picture as the bytes of a file in `format`: the panels in the
// order given, left to right, then top to bottom, at most `columns` a row.
// nullopt, with `problem` set, when Cairo or the font fails.
std::optional<std::string> PlotBytes(const std::vector<PlotPanel>& panels,
                                     const PlotOptions& options, PlotFormat format,
                                     std::string& problem);

}  // namespace plot
