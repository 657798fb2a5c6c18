#include "core/palette_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/list_fields.h"
#include "platform/dos_files.h"
#include "platform/toolkit/toolkit.h"

namespace {

constexpr std::string_view kPalFileError = "Palette File Error:";
constexpr int kFirstRecord = 3;  // colour 1; messages name colour k as record k + 2

void Report(const std::string& text) {
  tk::MsgBox(text, tk::kMbOk, kPalFileError);
}

std::string RecordText(int record) {
  return " " + std::to_string(record);
}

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

bool WritePalFile(const std::string& file, const std::string& description,
                  const PalColours& colours) {
  return plat::WriteFileReplacing(file, PalFileBytes(description, colours));
}

ColourValue ToColourValue(double number) {
  if (std::isnan(number)) return 0;
  if (number <= std::numeric_limits<ColourValue>::min())
    return std::numeric_limits<ColourValue>::min();
  if (number >= std::numeric_limits<ColourValue>::max())
    return std::numeric_limits<ColourValue>::max();
  return static_cast<ColourValue>(number);
}

std::string ReadPalFileQuietly(const std::string& file, std::string& description,
                               PalColours& colours) {
  std::optional<ListFieldReader> reader = ListFieldReader::Open(file);
  if (!reader) return "Error Opening File.\r\nfile " + file;
  std::string read_description = reader->ReadText();
  PalColours read_colours{};
  std::string damage;  // the message text, empty while the file reads well
  for (int k = 0; k < 13 && damage.empty(); ++k) {
    const int record = kFirstRecord + k;
    if (reader->AtEnd()) {
      damage = "No Value in record " + RecordText(record);
      break;
    }
    const double number = reader->ReadNumber();
    if (!InColourRange(number)) {
      damage = "Value out of range in record " + RecordText(record);
      break;
    }
    read_colours[k] = static_cast<ColourValue>(number);
  }
  if (reader->failed()) return "Error Opening File.\r\nfile " + file;
  if (!damage.empty()) return damage + "\r\n of file " + file + "\r\nPalette left unchanged.";
  description = std::move(read_description);
  colours = read_colours;
  return "";
}

void ReportPalFileError(const std::string& text) {
  Report(text);
}

bool ReadPalFile(const std::string& file, std::string& description, PalColours& colours) {
  const std::string problem = ReadPalFileQuietly(file, description, colours);
  if (problem.empty()) return true;
  Report(problem);  // the reader has been closed: one file open at a time
  return false;
}

void CheckPalFile(const std::string& file) {
  auto fail = [] { Report("Error Opening File."); };
  std::optional<ListFieldReader> reader = ListFieldReader::Open(file);
  if (!reader) return fail();

  bool rewrite = false;
  std::string description;
  if (reader->AtEnd()) {
    if (reader->failed()) return fail();
    Report("No Description in\r\nfile " + file + "\r\nPress OK to use File Name as description.");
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
    if (reader->failed()) {
      reader.reset();
      return fail();
    }
    if (missing) {
      Report("No Value in record " + RecordText(record) + "\r\n of file " + file +
             "\r\nPress OK to use default value.");
      colours[k] = record * 263172;
      rewrite = true;
    }
  }
  reader.reset();
  if (rewrite && !WritePalFile(file, description, colours)) fail();
}

PalColours ColoursFromCurPal() {
  PalColours colours{};
  for (int k = 0; k < 13; ++k) colours[k] = CurPal[k + 2];
  return colours;
}

void ColoursToCurPal(const PalColours& colours) {
  for (int k = 0; k < 13; ++k) CurPal[k + 2] = colours[k];
}
