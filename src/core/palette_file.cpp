#include "core/palette_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/list_fields.h"
#include "core/text.h"
#include "platform/dos_files.h"

namespace {

constexpr int kFirstRecord = 3;  // colour 1; messages name colour k as record k + 2

}  // namespace

PalColours DefaultGreyPalette() {
  PalColours colours{};
  for (int k = 1; k <= 13; ++k) colours[k - 1] = DefaultGrey(k);
  return colours;
}

bool IsDescriptionChar(int c) {
  constexpr std::string_view kSigns = "|\\/?!$%^&()-+=[]{}<>.@'#~";
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
         (c > 0 && c < 128 && kSigns.find(static_cast<char>(c)) != std::string_view::npos);
}

std::string StoredDescription(std::string_view typed) {
  std::string stored = TrimRight(std::string(typed));
  std::replace(stored.begin(), stored.end(), ' ', '_');
  return stored;
}

std::string ShownDescription(std::string stored) {
  std::replace(stored.begin(), stored.end(), '_', ' ');
  return stored;
}

std::string PalFileBytes(std::string_view description, const PalColours& colours) {
  // A description read from a quoted field may hold line breaks or commas;
  // written as they are, a line break would push the colours off their
  // lines and a comma would end the description early on the next read,
  // shifting every colour by one.
  std::string bytes;
  for (char c : description)
    if (c != '\r' && c != '\n' && c != ',') bytes += c;
  bytes += "\r\n";
  for (ColourValue colour : colours) {
    const std::int64_t value = colour;
    bytes += value < 0 ? '-' : ' ';
    bytes += std::to_string(value < 0 ? -value : value);
    bytes += " \r\n";
  }
  return bytes;
}

plat::WriteResult WritePalFile(const std::string& file, const std::string& description,
                               const PalColours& colours) {
  return plat::ReplaceFile(file, PalFileBytes(description, colours));
}

ColourValue ToColourValue(double number) {
  if (std::isnan(number)) return 0;
  if (number <= std::numeric_limits<ColourValue>::min())
    return std::numeric_limits<ColourValue>::min();
  if (number >= std::numeric_limits<ColourValue>::max())
    return std::numeric_limits<ColourValue>::max();
  return static_cast<ColourValue>(number);
}

namespace {

FileResult<PalFile> ReadPalFields(ListFieldReader& reader, const std::string& file) {
  PalFile read;
  read.description = reader.ReadText();
  std::optional<FileProblem> damage;
  for (int k = 0; k < 13; ++k) {
    if (reader.AtEnd()) {
      damage = FileProblem{FileProblemKind::kNoValue, file, kFirstRecord + k};
      break;
    }
    // Held as the start-up check holds it, so a file it accepted reads.
    read.colours[k] = ToColourValue(reader.ReadNumber());
  }
  if (std::optional<FileProblem> error = reader.ReadError()) return *error;
  if (damage) return *damage;
  return read;
}

}  // namespace

FileResult<PalFile> ReadPalFile(const std::string& file) {
  FileResult<ListFieldReader> reader = ListFieldReader::Open(file);
  if (!reader) return reader.problem();
  FileResult<PalFile> read = ReadPalFields(reader.value(), file);
  // A file written elsewhere reads as one long description.
  if (!read && read.problem().kind == FileProblemKind::kNoValue &&
      LineEndOf(file) == LineEnd::kLf) {
    FileProblem problem = read.problem();
    problem.kind = FileProblemKind::kLfLineEnds;
    return problem;
  }
  return read;
}

FileResult<PalFile> ReadPalBytes(std::string_view bytes, const std::string& file) {
  ListFieldReader reader = ListFieldReader::OfBytes(bytes, file);
  return ReadPalFields(reader, file);
}

namespace {

// The check's reading of a file with one line end: its findings and the
// palette it holds once they are filled in. The description is kept only
// where the reading may be written back: it has a finding, or LF line ends.
struct CheckReading {
  std::vector<FileProblem> findings;
  bool failed = false;  // the last finding is kCannotRead
  int crlf_pairs = 0;
  PalFile pal;
};

CheckReading ReadForCheck(const std::string& file, LineEnd line_end) {
  CheckReading reading;
  auto fail = [&] {
    reading.findings.push_back({FileProblemKind::kCannotRead, file});
    reading.failed = true;
    return reading;
  };
  ListFieldReader reader(file, line_end);
  if (!reader.opened()) return fail();

  std::string_view description;
  if (reader.AtEnd()) {
    if (reader.failed()) return fail();
    reading.findings.push_back({FileProblemKind::kNoDescription, file});
    reading.pal.description = file;
  } else {
    description = reader.ReadTextView();
  }
  // Nearly every file holds its values plainly written: read in one pass,
  // held as ToColourValue holds them, and the description's view left valid.
  const std::size_t plain_values = reader.ReadPlainNumberTexts(reading.pal.colours);
  if (plain_values < 13 || line_end == LineEnd::kLf) reading.pal.description.append(description);
  for (int k = static_cast<int>(plain_values); k < 13; ++k) {
    const int record = kFirstRecord + k;
    bool missing = reader.AtEnd();
    if (!missing) {
      const std::string_view field = reader.ReadTextView();
      missing = field.empty();
      if (!missing) reading.pal.colours[k] = ToColourValue(TextToNumber(field));
    }
    if (reader.failed()) return fail();
    if (missing) {
      reading.findings.push_back({FileProblemKind::kNoValue, file, record});
      reading.pal.colours[k] = DefaultGrey(k + 1);
    }
  }
  reading.crlf_pairs = reader.crlf_pairs();
  return reading;
}

// The line end to read `file` with, given its reading by the rules as they
// stand: two CR LF pairs seen there settle it without a second look.
std::optional<LineEnd> CheckLineEnd(const std::string& file, const CheckReading& as_read) {
  if (as_read.failed || as_read.crlf_pairs >= 2) return LineEnd::kCr;
  return LineEndOf(file);
}

}  // namespace

PalFileCheck CheckPalFile(const std::string& file) {
  CheckReading reading = ReadForCheck(file, LineEnd::kCr);
  PalFileCheck check;
  const std::optional<LineEnd> line_end = CheckLineEnd(file, reading);
  if (!line_end) {
    check.findings.push_back({FileProblemKind::kCannotRead, file});
    return check;
  }
  if (*line_end == LineEnd::kLf) {
    // Read with its own line end: every value it holds is kept, and the
    // rewrite gives it CR LF whether or not anything is missing.
    reading = ReadForCheck(file, LineEnd::kLf);
    if (!reading.failed) check.findings.push_back({FileProblemKind::kLineEndsRepaired, file});
  }
  check.findings.insert(check.findings.end(), reading.findings.begin(), reading.findings.end());
  if (!reading.failed && !check.findings.empty())
    check.rewrite = PalFileBytes(reading.pal.description, reading.pal.colours);
  return check;
}

PalColours ColoursFromCurPal() {
  PalColours colours{};
  for (int k = 0; k < 13; ++k) colours[k] = CurPal[k + 2];
  return colours;
}

void ColoursToCurPal(const PalColours& colours) {
  for (int k = 0; k < 13; ++k) CurPal[k + 2] = colours[k];
}
