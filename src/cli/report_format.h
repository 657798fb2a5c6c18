// The report of one palette file, as a table a person reads at a glance and
// as JSON: the 15 colours in the host's order with levels, #RRGGBB and L*,
// the neighbour differences under each vision, the smallest of each and
// whether L* rises at every step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colour/palette_contrast.h"
#include "palette/palette_rules.h"

namespace cli {

struct PaletteReport {
  std::string file;         // as DOS shows it, with the path given
  std::string description;  // underscores shown as spaces, in UTF-8 (ShownCp437)
  colour::ShadeColours colours{};
  colour::PaletteContrast contrast;
};

// Reads `argument` (a name in the current directory, or a path whose last
// part is the name) the way the program reads a palette file, and measures
// it; nullopt after reporting on standard error why it cannot.
std::optional<PaletteReport> ReadReport(const std::string& argument);

// "black", "1" .. "13", "white" for the indices 0..14.
std::string ShadeName(int index);
// "#RRGGBB" of the 8-bit values.
std::string HexOf(pal::ColourValue colour);

// The JSON array of the reports, laid out as nlohmann's dump(2) lays it out.
std::string ReportsJson(const std::vector<PaletteReport>& reports);
std::string ReportText(const PaletteReport& report);

}  // namespace cli
