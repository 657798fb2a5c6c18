// A palette written in the formats other programs read, its 15 colours in
// the host's order (black, colours 1 to 13, white):
//
//   gpl  GIMP palette: "GIMP Palette", "Name: " and the description shown
//        (underscores as spaces, in UTF-8), "Columns: 15", then one "R G B<TAB>name"
//        line per colour (R, G, B right-aligned in 3 columns, as GIMP writes
//        them), named black, 1 ... 13, white; LF line ends.
//   pal  JASC-PAL: "JASC-PAL", "0100", "15", then "R G B" lines; CR LF.
//   act  Adobe colour table: 256 RGB triplets, the 15 colours first and the
//        rest zero, then the count 15 and the transparent index FFFF (none),
//        both 16-bit big-endian: 772 bytes.
//   hex  one "#RRGGBB" line per colour, upper-case digits; LF.
//   png  a strip of 15 swatches of 32 x 32 pixels in one row (480 x 32).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/palette_file.h"

namespace interchange {

enum class ExportFormat { kGpl, kPal, kAct, kHex, kPng };

inline constexpr std::array<std::string_view, 5> kExportFormatNames = {"gpl", "pal", "act", "hex",
                                                                       "png"};
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

inline constexpr int kSwatchPixels = 32;

// The file's bytes; nullopt only when the PNG encoder fails.
std::optional<std::string> ExportBytes(ExportFormat format, std::string_view stored_description,
                                       const PalColours& colours);

}  // namespace interchange
