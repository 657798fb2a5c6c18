// Reading the colour files of other programs, recognised by their content
// (never by their name), in this order:
//
//   PNG      the PNG signature. The first row of pixels is cut into runs of
//            one colour; the greatest common divisor of the run widths is
//            the swatch width, and every swatch is one entry. So a strip of
//            swatches gives one entry per swatch (two equal neighbours
//            included), and a gradient gives one entry per pixel.
//   GIMP     first line "GIMP Palette"; "Name:" gives the name; "Columns:",
//            comments ("#") and blank lines are skipped; every other line is
//            "R G B" with an optional colour name after it.
//   JASC     first lines "JASC-PAL", "0100", the count, then count "R G B"
//            lines (anything after the three values is ignored).
//   hex      every non-blank line "#RRGGBB" (the "#" may be left out).
//   ACT      768 bytes of 256 triplets, or 772 with a 16-bit big-endian count
//            (1 to 256; 0 means none) and a transparent index after them.
//
// Text formats take CR LF, LF or CR line ends; values are 0 to 255.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "interchange/rgb_list.h"

namespace interchange {

struct ColourFile {
  std::string format;  // "GIMP palette", "JASC-PAL", ...
  RgbList colours;     // possibly empty
  std::string name;    // the name the file carries (GIMP's "Name:"), or ""
};

struct ParsedColourFile {
  std::optional<ColourFile> file;
  std::string problem;  // why the bytes were not read, when file is empty
};

ParsedColourFile ParseColourFile(std::string_view bytes);

}  // namespace interchange
