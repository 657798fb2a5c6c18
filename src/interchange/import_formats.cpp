/*
 * Recognises a colour file by its content and reads its colours. ParseColourFile looks for the PNG
 * signature, then for a known first line, then tries a hex list and last the size of an Adobe
 * table. Once a signature or first line matches, that format's parser decides alone, and its
 * problem is returned without trying the others. ParseGimp and ParseJasc continue on a LineCursor
 * that has already given the first line. The colours are returned however many there are; judging
 * their number is left to the caller.
 */
#include "interchange/import_formats.h"

#include <charconv>
#include <numeric>

#include "interchange/shown_text.h"
#include "platform/frame.h"

namespace interchange {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kActTable = 256 * 3;
constexpr std::size_t kActTrailer = 4;  // the count and the transparent index

ParsedColourFile Problem(std::string text) {
  return {std::nullopt, std::move(text)};
}
ParsedColourFile Read(std::string format, RgbList colours, std::string name = {}) {
  return {ColourFile{std::move(format), std::move(colours), std::move(name), {}}, {}};
}

// The lines of a text one at a time, each without its line end (CR LF, LF
// or CR), so that no list of them is ever held: a file of line feeds alone
// costs no more memory than its bytes.
class LineCursor {
 public:
  // The cursor and the lines it gives only view the text, so its bytes must outlive them.
  explicit LineCursor(std::string_view text) : text_(text) {}
  // The next line; false after the last. `index` counts from 0.
  bool Next(std::string_view& line) {
    // A line end at the very end of the text gives no further empty line: "a\n" is one line. After
    // a last line without an end, at_ is one past the size, hence >=.
    if (at_ >= text_.size()) return false;
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    // CR LF counts as one line end; without this step each such line would be followed by an empty
    // one, and the line numbers in messages would be wrong.
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++at_;
    ++index_;
    return true;
  }
  // Valid only after Next has returned true, because before that the unsigned subtraction wraps
  // around.
  std::size_t index() const { return index_ - 1; }  // of the line Next gave last

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t index_ = 0;
};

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
    // The error covers a missing value as well as one too large for an int.
    if (error != std::errc{} || value < 0 || value > 255) return std::nullopt;
    at = next;
    // A value must end at a blank or at the end of the line. "255 0 128 Rose" passes, but "0 0
    // 12ab" does not, though its digits alone would.
    if (at < end && !IsBlank(*at)) return std::nullopt;
  }
  return Rgb8{static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
              static_cast<std::uint8_t>(values[2])};
}

// After the first line.
ParsedColourFile ParseGimp(LineCursor& lines) {
  RgbList colours;
  std::string name;
  for (std::string_view raw; lines.Next(raw);) {
    const std::size_t i = lines.index();
    const std::string_view line = Trim(raw);
    // Blank lines and comments may stand anywhere after the first line. They still count in the
    // cursor's index, so a message names the right line.
    if (line.empty() || line.front() == '#') continue;
    if (line.starts_with("Name:")) {
      // If several such lines occur, the last one gives the name.
      name = std::string(Trim(line.substr(5)));
      continue;
    }
    if (line.starts_with("Columns:")) continue;
    const std::optional<Rgb8> colour = ParseTriple(line);
    if (!colour) return Problem(LineProblem(i, "not three values 0 to 255: " + EscapedText(line)));
    colours.push_back(*colour);
  }
  return Read("GIMP palette", std::move(colours), std::move(name));
}

// After the first line.
ParsedColourFile ParseJasc(LineCursor& lines) {
  std::string_view version;
  std::string_view count_text;
  // The order of these tests matters: the count line is taken only after the version line has been
  // read and matches.
  if (!lines.Next(version) || Trim(version) != "0100" || !lines.Next(count_text))
    return Problem("JASC-PAL without the version line 0100");
  count_text = Trim(count_text);
  std::size_t count = 0;
  const auto [end, error] =
      std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
  // Comparing `end` makes the whole line count, so "15x" is refused. A minus sign is already an
  // error, because the target is unsigned.
  if (error != std::errc{} || end != count_text.data() + count_text.size() || count > 65536)
    return Problem(LineProblem(2, "not a colour count"));
  RgbList colours;
  // Takes exactly `count` lines and ignores what follows them. Blank lines are not skipped here:
  // one among the colours is reported as a problem.
  for (std::string_view line; colours.size() < count;) {
    if (!lines.Next(line))
      return Problem("JASC-PAL ends after " + std::to_string(colours.size()) + " of its " +
                     std::to_string(count) + " colours");
    const std::optional<Rgb8> colour = ParseTriple(Trim(line));
    if (!colour) return Problem(LineProblem(lines.index(), "not three values 0 to 255"));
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
  // Exactly six digits after the optional '#', so the short form "#FFF" is refused.
  if (line.size() != 6) return std::nullopt;
  std::uint8_t parts[3];
  for (int k = 0; k < 3; ++k) {
    const int high = HexDigit(line[2 * k]);
    const int low = HexDigit(line[2 * k + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte: "1F" is 1 * 16 + 15 = 31.
    parts[k] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Rgb8{parts[0], parts[1], parts[2]};
}

// nullopt when some non-blank line is not a hex colour.
std::optional<RgbList> ParseHexList(std::string_view text) {
  RgbList colours;
  // A cursor of its own from the start of the text, because in this format the first line is
  // already a colour.
  LineCursor lines(text);
  for (std::string_view raw; lines.Next(raw);) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    const std::optional<Rgb8> colour = ParseHexColour(line);
    // One bad line rejects the whole text, which leaves the caller free to try the next format.
    if (!colour) return std::nullopt;
    colours.push_back(*colour);
  }
  return colours;
}

// A table has no signature: only its size and, at 772 bytes, a count of 1
// to 256 mark it, so it is the last guess and the reader is told.
std::optional<ParsedColourFile> ParseAct(std::string_view bytes) {
  // A file of 768 bytes has no count, so all 256 entries are taken.
  std::size_t count = 256;
  if (bytes.size() == kActTable + kActTrailer) {
    // High byte first, as Act writes it: 00 0F is 15. The casts keep bytes from 80 up from turning
    // negative.
    count = static_cast<unsigned char>(bytes[kActTable]) << 8 |
            static_cast<unsigned char>(bytes[kActTable + 1]);
    // This bound also keeps the loop below inside the 768 bytes of the table.
    if (count < 1 || count > 256) return std::nullopt;
  } else if (bytes.size() != kActTable) {
    return std::nullopt;
  }
  RgbList colours;
  for (std::size_t i = 0; i < count; ++i)
    colours.push_back({static_cast<std::uint8_t>(bytes[3 * i]),
                       static_cast<std::uint8_t>(bytes[3 * i + 1]),
                       static_cast<std::uint8_t>(bytes[3 * i + 2])});
  ParsedColourFile parsed = Read("Adobe colour table", std::move(colours));
  parsed.file->note = "read as an Adobe colour table by its size alone (" +
                      std::to_string(bytes.size()) + " bytes)";
  return parsed;
}

// Reads only the top row of the picture. The swatch width is the greatest common divisor of the
// lengths of its runs of equal pixels, so that equal neighbouring colours are still told apart:
// runs of 32, 64 and 32 pixels give a width of 32 and four colours, the second and third the same.
ParsedColourFile ParsePng(std::string_view bytes) {
  std::string problem;
  const std::optional<plat::Frame> frame = plat::DecodePng(bytes, problem);
  if (!frame) return Problem(problem);
  const std::uint32_t* row = frame->xrgb.data();
  int swatch = 0;
  for (int x = 0, run = 1; x < frame->width; ++x, ++run) {
    // The last pixel has no right neighbour and so always closes its run.
    if (x + 1 < frame->width && row[x + 1] == row[x]) continue;
    // gcd(0, run) is run, so starting from 0 makes the first run the first width.
    swatch = std::gcd(swatch, run);
    // The loop header raises it to 1 for the next pixel, the first of the new run.
    run = 0;
  }
  RgbList colours;
  // Every run is at least 1 long and a row that is not empty closes at least one, so the step
  // cannot be 0 here.
  for (int x = 0; x < frame->width; x += swatch)
    colours.push_back({static_cast<std::uint8_t>(row[x] >> 16),
                       static_cast<std::uint8_t>(row[x] >> 8), static_cast<std::uint8_t>(row[x])});
  return Read("PNG picture", std::move(colours));
}

}  // namespace

ParsedColourFile ParseColourFile(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return ParsePng(bytes);
  LineCursor lines(bytes);
  std::string_view first;
  // On an empty file Next returns false and `first` stays empty, so neither name below matches.
  lines.Next(first);
  first = Trim(first);
  if (first == "GIMP Palette") return ParseGimp(lines);
  if (first == "JASC-PAL") return ParseJasc(lines);
  // Tried before the size test, because a text can happen to have a table's size: 96 lines of
  // "#RRGGBB" with LF are 768 bytes.
  if (std::optional<RgbList> hex = ParseHexList(bytes)) return Read("hex list", std::move(*hex));
  if (std::optional<ParsedColourFile> act = ParseAct(bytes)) return *act;
  return Problem(
      "not a colour file this program reads (GIMP palette, JASC-PAL, Adobe colour table, hex "
      "list or PNG picture)");
}

}  // namespace interchange
