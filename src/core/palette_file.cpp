#include "core/palette_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/list_fields.h"
#include "platform/dos_files.h"

namespace {

constexpr int kFirstRecord = 3;  // colour 1; messages name colour k as record k + 2

bool InColourRange(double number) {
  return number >= std::numeric_limits<ColourValue>::min() &&
         number <= std::numeric_limits<ColourValue>::max();
}

}  // namespace

PalColours DefaultGreyPalette() {
  PalColours colours{};
  for (int k = 1; k <= 13; ++k) colours[k - 1] = DefaultGrey(k);
  return colours;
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

std::string StoredDescription(std::string typed) {
  typed.erase(typed.find_last_not_of(' ') + 1);
  std::replace(typed.begin(), typed.end(), ' ', '_');
  return typed;
}

std::string ShownDescription(std::string stored) {
  std::replace(stored.begin(), stored.end(), '_', ' ');
  return stored;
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

FileResult<PalFile> ReadPalFile(const std::string& file) {
  FileResult<ListFieldReader> reader = ListFieldReader::Open(file);
  if (!reader) return reader.problem();
  PalFile read;
  read.description = reader->ReadText();
  std::optional<FileProblem> damage;
  for (int k = 0; k < 13 && !damage; ++k) {
    const int record = kFirstRecord + k;
    if (reader->AtEnd()) {
      damage = FileProblem{FileProblemKind::kNoValue, file, record};
      break;
    }
    const double number = reader->ReadNumber();
    if (!InColourRange(number)) {
      damage = FileProblem{FileProblemKind::kValueOutOfRange, file, record};
      break;
    }
    read.colours[k] = static_cast<ColourValue>(number);
  }
  if (std::optional<FileProblem> error = reader->ReadError()) return *error;
  if (damage) return *damage;
  return read;
}

PalFileCheck CheckPalFile(const std::string& file) {
  PalFileCheck check;
  auto fail = [&] {
    check.findings.push_back({FileProblemKind::kCannotRead, file});
    check.rewrite.reset();
    return check;
  };
  FileResult<ListFieldReader> reader = ListFieldReader::Open(file);
  if (!reader) return fail();

  bool rewrite = false;
  std::string description;
  if (reader->AtEnd()) {
    if (reader->ReadError()) return fail();
    check.findings.push_back({FileProblemKind::kNoDescription, file});
    description = file;
    rewrite = true;
  } else {
    description = reader->ReadText();
  }

  PalColours colours{};
  for (int k = 0; k < 13; ++k) {
    const int record = kFirstRecord + k;
    bool missing = reader->AtEnd();
    if (!missing) {
      const std::string field = reader->ReadText();
      missing = field.empty();
      if (!missing) colours[k] = ToColourValue(TextToNumber(field));
    }
    if (reader->ReadError()) return fail();
    if (missing) {
      check.findings.push_back({FileProblemKind::kNoValue, file, record});
      colours[k] = DefaultGrey(k + 1);
      rewrite = true;
    }
  }
  if (rewrite) check.rewrite = PalFileBytes(description, colours);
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
