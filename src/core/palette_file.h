// Palette files: a description line and 13 colour lines, byte for byte as
// the host program reads them.
//
//   line 1      the description exactly as stored, CR LF
//   lines 2-14  sign (space or "-"), decimal digits, one space, CR LF
//
// Descriptions typed by the user are stored with spaces replaced by
// underscores (StoredDescription); WritePalFile writes what it is given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_problem.h"
#include "core/globals.h"
#include "palette/palette_rules.h"
#include "platform/dos_files.h"

inline constexpr std::string_view kOrderFileName = "tarnelpl.ord";
inline constexpr std::string_view kPalFilePattern = "*.tnp";

using pal::PalColours;  // colours 1..13

// The default grey of colour 1..13: all three levels 4 * (colour + 2).
constexpr ColourValue DefaultGrey(int colour) {
  return (colour + 2) * 263172;
}
PalColours DefaultGreyPalette();

using pal::kLevelMask;

// The characters a typed description may hold (the description boxes'
// key rule): digits, letters, the space and | \\ / ? ! $ % ^ & ( ) - + = [ ] { }
// < > . @ ' # ~. Not the comma, which would end the description on reading,
// nor the double quote, which would open a quoted field.
bool IsDescriptionChar(int c);
inline constexpr std::size_t kDescriptionLimit = 20;  // characters, as typed

// The stored form of a typed description: no trailing spaces, inner spaces
// as underscores.
std::string StoredDescription(std::string_view typed);

// A stored description as the lists show it: underscores as spaces.
std::string ShownDescription(std::string stored);

// The exact bytes of a palette file. Line breaks and commas in the
// description are left out, so the file always has its 14 lines and reads
// back with every colour in its place.
std::string PalFileBytes(std::string_view description, const PalColours& colours);

// Creates or safely replaces the file; on failure the old file is intact
// and the result says why.
plat::WriteResult WritePalFile(const std::string& file, const std::string& description,
                               const PalColours& colours);

struct PalFile {
  std::string description;
  PalColours colours{};
};

// Reads the description (one text field) and 13 number fields. A value
// outside the 32-bit range is held as the nearest 32-bit value, as the
// start-up check holds it. A file that cannot be opened or read
// (kCannotRead) or ends before its 13th value (kNoValue; kLfLineEnds when
// its lines end with LF alone, which the start-up check repairs) gives the
// problem instead; ReadPalFileBox is the text that reports it.
FileResult<PalFile> ReadPalFile(const std::string& file);
// The same reading of a file's bytes held in memory, as if they were `file`.
FileResult<PalFile> ReadPalBytes(std::string_view bytes, const std::string& file);

// The start-up check of one file, in the order its boxes are shown: a
// missing description or value is a finding each, filled in (the file
// name; the default grey), and the file is then to be rewritten. Values are
// not range-checked; a value outside the 32-bit range is held (and, when
// the file is rewritten for another reason, written) as the nearest 32-bit
// value. A file that cannot be opened or read ends with a kCannotRead
// finding and is not to be rewritten. A file read with LF as its line end
// (LineEndOf) is read that way and rewritten in the 14-line layout: its
// first finding is kLineEndsRepaired, then those of its missing records.
// Nothing is shown or written here.
struct PalFileCheck {
  std::vector<FileProblem> findings;
  std::optional<std::string> rewrite;  // the file's new bytes
};
PalFileCheck CheckPalFile(const std::string& file);

// The value a number field holds as a ColourValue: the nearest 32-bit value.
ColourValue ToColourValue(double number);

PalColours ColoursFromCurPal();  // CurPal entries 2..14
void ColoursToCurPal(const PalColours& colours);
