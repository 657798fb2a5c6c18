/*
 * Measures one palette file into a report and renders reports as a text table or as JSON appended
 * straight to a string. Reading fills the struct once, and both renderers only read it, so neither
 * measures anything again. The JSON side uses a small writer that tracks nesting depth and whether
 * a comma is due, so its calls must come in document order. Only the JSON rounds values to four
 * decimals; the table leaves rounding to its printf formats.
 */
#include "cli/report_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "cli/palette_io.h"
#include "interchange/shown_text.h"
#include "platform/dos_files.h"

namespace cli {

namespace {

// Four decimals are far below what anyone can see and keep the JSON short.
double Rounded(double value) {
  // 3.14159 becomes 31415.9, rounds to 31416 and comes back as 3.1416.
  return std::round(value * 1e4) / 1e4;
}

// Output past 127 characters is cut off, so this is for short rows and fields; text of open
// length, such as the file name and description, is joined with + instead.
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

// The 35 columns are the sum of the fields ReportText prints before the differences: 6 + 2 for the
// name, 8 + 2 for the levels, 7 + 2 for the hex and 6 + 2 for L*. Change that row's format and
// this width together, or the heads and the summary rows lose their alignment.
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
  // Only the last part of the path is put into DOS form; the directory stays as typed.
  // "pal/flat.tnp" is reported as "pal/FLAT.TNP", and a bare name gets an empty prefix.
  const std::size_t slash = argument.rfind('/');
  const std::string name = slash == std::string::npos ? argument : argument.substr(slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : argument.substr(0, slash + 1);
  PaletteReport report;
  report.file = prefix + plat::DosUpper(name);
  report.description = interchange::ShownCp437(ShownDescription(description));
  // The contrast is measured on the reordered colours, so its lab entries and step numbers index
  // report.colours directly. Measuring before the reordering would break that match.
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

namespace {

// Appends JSON laid out as nlohmann's dump(2) lays it out, without building
// a document: a report of thousands of files spent most of its time there.
class JsonLayout {
 public:
  // The depth is that of the line on which the first bracket stands; the caller has already
  // written that line's indentation.
  explicit JsonLayout(std::string& out, int depth) : out_(out), depth_(depth) {}

  void Open(char bracket) {
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  // One first_ flag serves all nesting levels: once a container is closed, its parent holds at
  // least that one element, so the parent's next element needs a comma. The line break before the
  // bracket suits containers with elements; ReportsJson writes the empty array itself.
  void Close(char bracket) {
    --depth_;
    NewLine();
    out_ += bracket;
    first_ = false;
  }
  // Starts the next member of an object, or the next element with an empty key.
  JsonLayout& Next(std::string_view key = {}) {
    if (!first_) out_ += ',';
    first_ = false;
    NewLine();
    if (!key.empty()) {
      // Keys are copied without escaping, so they must hold no quotes, backslashes or control
      // characters.
      out_ += '"';
      out_ += key;
      out_ += "\": ";
    }
    return *this;
  }
  void Int(int value) { out_ += std::to_string(value); }
  void Bool(bool value) { out_ += value ? "true" : "false"; }
  // The shortest text that reads back as the value, with ".0" on whole
  // numbers, as nlohmann writes a double in the range a report holds.
  void Number(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    out_ += text;
    // 12 is written as "12" and becomes "12.0"; 3.25 already has its point, and an exponent form
    // such as 1e-04 is left alone because ".0" after it would not be valid JSON.
    if (text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  }
  // Strings go through nlohmann, for its escapes; what is not UTF-8 (a path
  // in another encoding) shows as U+FFFD rather than failing the report.
  void String(const std::string& value) {
    out_ += nlohmann::ordered_json(value).dump(-1, ' ', false,
                                               nlohmann::ordered_json::error_handler_t::replace);
  }
  void Ints(std::initializer_list<int> values) {
    Open('[');
    for (int value : values) Next().Int(value);
    Close(']');
  }

 private:
  void NewLine() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(2 * depth_), ' ');
  }
  std::string& out_;
  int depth_;
  bool first_ = true;
};

void AppendReportJson(std::string& out, const PaletteReport& report, int depth) {
  JsonLayout json(out, depth);
  json.Open('{');
  json.Next("file").String(report.file);
  json.Next("description").String(report.description);
  json.Next("colours").Open('[');
  for (int i = 0; i < colour::kShadeColours; ++i) {
    const pal::ColourValue c = report.colours[i];
    json.Next().Open('{');
    json.Next("levels").Ints({pal::RedOf(c), pal::GreenOf(c), pal::BlueOf(c)});
    json.Next("hex").String(HexOf(c));
    json.Next("L").Number(Rounded(report.contrast.lab[i].L));
    json.Close('}');
  }
  json.Close(']');
  json.Next("visions").Open('{');
  for (const colour::VisionContrast& v : report.contrast.visions) {
    json.Next(colour::VisionName(v.vision)).Open('{');
    json.Next("neighbour_delta_e").Open('[');
    for (double d : v.neighbour_delta_e) json.Next().Number(Rounded(d));
    json.Close(']');
    json.Next("min").Number(Rounded(v.min));
    // Step i lies between colours i and i + 1, so a min_step of 3 is written as the pair 3, 4.
    json.Next("between").Ints({v.min_step, v.min_step + 1});
    json.Close('}');
  }
  json.Close('}');
  json.Next("lightness_rises").Bool(report.contrast.lightness_rises);
  json.Close('}');
}

}  // namespace

std::string ReportsJson(const std::vector<PaletteReport>& reports) {
  if (reports.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // The two spaces match the depth of 1 passed below: members are then indented by four spaces
    // and the closing brace by two.
    out += i == 0 ? "\n  " : ",\n  ";
    AppendReportJson(out, reports[i], 1);
  }
  return out + "\n]";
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
    // There is one step fewer than there are colours, so the row for white has no differences. The
    // trimming that follows removes the blanks its format leaves at the end.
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
  // first_fall is read only when L* does not rise throughout; it names the lower index of the pair
  // where the rise fails.
  if (contrast.lightness_rises)
    text += "yes\n";
  else
    text += "no, not from " + ShadeName(contrast.first_fall) + " to " +
            ShadeName(contrast.first_fall + 1) + "\n";
  return text;
}

}  // namespace cli
