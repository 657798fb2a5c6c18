// Palette files: a description line and 13 colour lines, byte for byte as
// the host program reads them.
//
//   line 1      the description exactly as stored, CR LF
//   lines 2-14  sign (space or "-"), decimal digits, one space, CR LF
//
// Descriptions are stored with spaces replaced by underscores by the
// callers that take typed text; WritePalFile writes what it is given.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/globals.h"

inline constexpr std::string_view kOrderFileName = "tarnelpl.ord";
inline constexpr std::string_view kPalFilePattern = "*.tnp";

using PalColours = std::array<ColourValue, 13>;  // colours 1..13

// The default grey of colour 1..13: all three levels 4 * (colour + 2).
constexpr ColourValue DefaultGrey(int colour) {
  return (colour + 2) * 263172;
}
PalColours DefaultGreyPalette();

// The exact bytes of a palette file. Line breaks and commas in the
// description are left out, so the file always has its 14 lines and reads
// back with every colour in its place.
std::string PalFileBytes(std::string_view description, const PalColours& colours);

// A typed description as files store it: trailing spaces removed, then
// every space replaced by an underscore.
std::string StoredDescription(std::string typed);
// A stored description as it is shown: every underscore a space.
std::string ShownDescription(std::string stored);

// Creates or safely replaces the file. false: not written, old file intact.
bool WritePalFile(const std::string& file, const std::string& description,
                  const PalColours& colours);

// Reads the description (one text field) and 13 number fields. A file that
// cannot be opened or read, ends before its 13th value, or holds a value
// outside the 32-bit range is reported in a "Palette File Error:" message
// box naming the file; the result is then false and both outputs are left
// unchanged.
bool ReadPalFile(const std::string& file, std::string& description, PalColours& colours);
// ReadPalFile without its message box: the text the box would show, or ""
// when the file was read (only then are the outputs changed).
std::string ReadPalFileQuietly(const std::string& file, std::string& description,
                               PalColours& colours);
// Shows a "Palette File Error:" message box with the given lines.
void ReportPalFileError(const std::string& text);

// The start-up check of one file: reports a missing description or value
// in a message box each, fills them (the file name; the default grey) and
// then rewrites the file. Values are not range-checked; a value outside the
// 32-bit range is held (and, when the file is rewritten for another reason,
// written) as the nearest 32-bit value. A file that cannot be opened, read
// or rewritten gives "Error Opening File." and is left as it was.
void CheckPalFile(const std::string& file);

// The value a number field holds as a ColourValue: the nearest 32-bit value.
ColourValue ToColourValue(double number);

PalColours ColoursFromCurPal();  // CurPal entries 2..14
void ColoursToCurPal(const PalColours& colours);
