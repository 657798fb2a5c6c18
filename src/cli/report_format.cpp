#include "cli/report_format.h"

#include <cmath>
#include <cstdio>

#include "cli/palette_io.h"
#include "interchange/shown_text.h"
#include "platform/dos_files.h"

namespace cli {

namespace {

// Four decimals are far below what anyone can see and keep the JSON short.
double Rounded(double value) {
  return std::round(value * 1e4) / 1e4;
}

std::string Format(const char* format, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// Short column heads for the text table, in the contrast's vision order.
std::string ColumnHead(colour::Vision vision) {
  switch (vision) {
    case colour::Vision::kProtanopia:
      return "protan";
    case colour::Vision::kDeuteranopia:
      return "deutan";
    case colour::Vision::kTritanopia:
      return "tritan";
    case colour::Vision::kGreyscale:
      return "grey";
    default:
      return "normal";
  }
}

// The width of a colour row before its differences.
constexpr int kLeadWidth = 35;

std::string Lead(const char* text) {
  return Format("%-*s", kLeadWidth, text);
}

std::string StepName(int step) {
  return ShadeName(step) + "-" + ShadeName(step + 1);
}

}  // namespace

std::optional<PaletteReport> ReadReport(const std::string& argument) {
  std::string description;
  PalColours colours{};
  if (!ReadPalette(argument, description, colours)) return std::nullopt;
  const std::size_t slash = argument.rfind('/');
  const std::string name = slash == std::string::npos ? argument : argument.substr(slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : argument.substr(0, slash + 1);
  PaletteReport report;
  report.file = prefix + plat::DosUpper(name);
  report.description = interchange::ShownCp437(ShownDescription(description));
  report.colours = pal::HostOrder(colours);
  report.contrast = colour::MeasureContrast(report.colours);
  return report;
}

std::string ShadeName(int index) {
  if (index == 0) return "black";
  if (index == colour::kShadeColours - 1) return "white";
  return std::to_string(index);
}

std::string HexOf(pal::ColourValue colour) {
  return Format("#%02X%02X%02X", pal::Level8(pal::RedOf(colour)), pal::Level8(pal::GreenOf(colour)),
                pal::Level8(pal::BlueOf(colour)));
}

nlohmann::ordered_json ReportJson(const PaletteReport& report) {
  nlohmann::ordered_json colours = nlohmann::ordered_json::array();
  for (int i = 0; i < colour::kShadeColours; ++i) {
    const pal::ColourValue c = report.colours[i];
    colours.push_back({{"levels", {pal::RedOf(c), pal::GreenOf(c), pal::BlueOf(c)}},
                       {"hex", HexOf(c)},
                       {"L", Rounded(report.contrast.lab[i].L)}});
  }
  nlohmann::ordered_json visions = nlohmann::ordered_json::object();
  for (const colour::VisionContrast& v : report.contrast.visions) {
    nlohmann::ordered_json differences = nlohmann::ordered_json::array();
    for (double d : v.neighbour_delta_e) differences.push_back(Rounded(d));
    visions[std::string(colour::VisionName(v.vision))] = {
        {"neighbour_delta_e", differences},
        {"min", Rounded(v.min)},
        {"between", {v.min_step, v.min_step + 1}}};
  }
  return {{"file", report.file},
          {"description", report.description},
          {"colours", colours},
          {"visions", visions},
          {"lightness_rises", report.contrast.lightness_rises}};
}

std::string ReportText(const PaletteReport& report) {
  const colour::PaletteContrast& contrast = report.contrast;
  std::string text = report.file + "  " + report.description + "\n\n";
  text += "colour  levels    hex         L*   difference to the next colour (CIEDE2000)\n";
  text += Lead("");
  for (const colour::VisionContrast& v : contrast.visions)
    text += Format("%8s", ColumnHead(v.vision).c_str());
  text += "\n";
  for (int i = 0; i < colour::kShadeColours; ++i) {
    const pal::ColourValue c = report.colours[i];
    text += Format("%-6s  %2d %2d %2d  %s  %6.2f  ", ShadeName(i).c_str(), pal::RedOf(c),
                   pal::GreenOf(c), pal::BlueOf(c), HexOf(c).c_str(), contrast.lab[i].L);
    if (i < colour::kShadeSteps)
      for (const colour::VisionContrast& v : contrast.visions)
        text += Format("%8.2f", v.neighbour_delta_e[i]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += "\n";
  }
  text += Lead("smallest");
  for (const colour::VisionContrast& v : contrast.visions) text += Format("%8.2f", v.min);
  text += "\n" + Lead("between");
  for (const colour::VisionContrast& v : contrast.visions)
    text += Format("%8s", StepName(v.min_step).c_str());
  text += "\nlightness rises at every step: ";
  if (contrast.lightness_rises)
    text += "yes\n";
  else
    text += "no, not from " + ShadeName(contrast.first_fall) + " to " +
            ShadeName(contrast.first_fall + 1) + "\n";
  return text;
}

}  // namespace cli
