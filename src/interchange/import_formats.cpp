#include "interchange/import_formats.h"

#include <charconv>
#include <numeric>
#include <vector>

#include "platform/frame.h"
#include "platform/precondition.h"

namespace interchange {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kActTable = 256 * 3;

ParsedColourFile Problem(std::string text) {
  return {std::nullopt, std::move(text)};
}
ParsedColourFile Read(std::string format, RgbList colours, std::string name = {}) {
  return {ColourFile{std::move(format), std::move(colours), std::move(name)}, {}};
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string LineProblem(std::size_t index, std::string_view what) {
  return "line " + std::to_string(index + 1) + ": " + std::string(what);
}

// Three values 0..255 separated by blanks at the start of `line`; the rest
// (a colour name, an alpha value) is left to the caller.
std::optional<Rgb8> ParseTriple(std::string_view line) {
  int values[3];
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (int& value : values) {
    while (at < end && IsBlank(*at)) ++at;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc{} || value < 0 || value > 255) return std::nullopt;
    at = next;
    if (at < end && !IsBlank(*at)) return std::nullopt;
  }
  return Rgb8{static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
              static_cast<std::uint8_t>(values[2])};
}

ParsedColourFile ParseGimp(const std::vector<std::string_view>& lines) {
  RgbList colours;
  std::string name;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (line.empty() || line.front() == '#') continue;
    if (line.starts_with("Name:")) {
      name = std::string(Trim(line.substr(5)));
      continue;
    }
    if (line.starts_with("Columns:")) continue;
    const std::optional<Rgb8> colour = ParseTriple(line);
    if (!colour) return Problem(LineProblem(i, "not three values 0 to 255: " + std::string(line)));
    colours.push_back(*colour);
  }
  return Read("GIMP palette", std::move(colours), std::move(name));
}

ParsedColourFile ParseJasc(const std::vector<std::string_view>& lines) {
  if (lines.size() < 3 || Trim(lines[1]) != "0100")
    return Problem("JASC-PAL without the version line 0100");
  const std::string_view count_text = Trim(lines[2]);
  std::size_t count = 0;
  const auto [end, error] =
      std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
  if (error != std::errc{} || end != count_text.data() + count_text.size() || count > 65536)
    return Problem(LineProblem(2, "not a colour count"));
  if (lines.size() < 3 + count)
    return Problem("JASC-PAL ends after " + std::to_string(lines.size() - 3) + " of its " +
                   std::to_string(count) + " colours");
  RgbList colours;
  for (std::size_t i = 3; i < 3 + count; ++i) {
    const std::optional<Rgb8> colour = ParseTriple(Trim(lines[i]));
    if (!colour) return Problem(LineProblem(i, "not three values 0 to 255"));
    colours.push_back(*colour);
  }
  return Read("JASC-PAL", std::move(colours));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Rgb8> ParseHexColour(std::string_view line) {
  if (line.starts_with('#')) line.remove_prefix(1);
  if (line.size() != 6) return std::nullopt;
  std::uint8_t parts[3];
  for (int k = 0; k < 3; ++k) {
    const int high = HexDigit(line[2 * k]);
    const int low = HexDigit(line[2 * k + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    parts[k] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Rgb8{parts[0], parts[1], parts[2]};
}

// nullopt when some non-blank line is not a hex colour.
std::optional<RgbList> ParseHexList(const std::vector<std::string_view>& lines) {
  RgbList colours;
  for (std::string_view raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    const std::optional<Rgb8> colour = ParseHexColour(line);
    if (!colour) return std::nullopt;
    colours.push_back(*colour);
  }
  return colours;
}

// The caller has checked the size: a 768-byte table, or one with its
// 4-byte count and transparency index after it.
ParsedColourFile ParseAct(std::string_view bytes) {
  PM_ASSERT(bytes.size() == kActTable || bytes.size() == kActTable + 4);
  std::size_t count = 256;
  if (bytes.size() > kActTable) {
    count = static_cast<unsigned char>(bytes[kActTable]) << 8 |
            static_cast<unsigned char>(bytes[kActTable + 1]);
    if (count > 256) return Problem("colour table count " + std::to_string(count) + " above 256");
  }
  RgbList colours;
  for (std::size_t i = 0; i < count; ++i)
    colours.push_back({static_cast<std::uint8_t>(bytes[3 * i]),
                       static_cast<std::uint8_t>(bytes[3 * i + 1]),
                       static_cast<std::uint8_t>(bytes[3 * i + 2])});
  return Read("Adobe colour table", std::move(colours));
}

ParsedColourFile ParsePng(std::string_view bytes) {
  std::string problem;
  const std::optional<plat::Frame> frame = plat::DecodePng(bytes, problem);
  if (!frame) return Problem(problem);
  const std::uint32_t* row = frame->xrgb.data();
  int swatch = 0;
  for (int x = 0, run = 1; x < frame->width; ++x, ++run) {
    if (x + 1 < frame->width && row[x + 1] == row[x]) continue;
    swatch = std::gcd(swatch, run);
    run = 0;
  }
  RgbList colours;
  for (int x = 0; x < frame->width; x += swatch)
    colours.push_back({static_cast<std::uint8_t>(row[x] >> 16),
                       static_cast<std::uint8_t>(row[x] >> 8), static_cast<std::uint8_t>(row[x])});
  return Read("PNG picture", std::move(colours));
}

}  // namespace

ParsedColourFile ParseColourFile(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return ParsePng(bytes);
  const std::vector<std::string_view> lines = Lines(bytes);
  const std::string_view first = lines.empty() ? std::string_view{} : Trim(lines.front());
  if (first == "GIMP Palette") return ParseGimp(lines);
  if (first == "JASC-PAL") return ParseJasc(lines);
  if (std::optional<RgbList> hex = ParseHexList(lines)) return Read("hex list", std::move(*hex));
  if (bytes.size() == kActTable || bytes.size() == kActTable + 4) return ParseAct(bytes);
  return Problem(
      "not a colour file this program reads (GIMP palette, JASC-PAL, Adobe colour table, hex "
      "list or PNG picture)");
}

}  // namespace interchange
