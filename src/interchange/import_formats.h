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
//            of 1 to 256 and a transparent index after them. A table has no
//            signature, so only a file of that size that nothing above
//            recognises is read as one, with a note that says so.
//
// Text formats take CR LF, LF or CR line ends; values are 0 to 255. A
// problem quotes the line it found with its control bytes escaped.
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
  std::string note;    // how the file was recognised when that is a guess, or ""
};

struct ParsedColourFile {
  std::optional<ColourFile> file;
  std::string problem;  // why the bytes were not read, when file is empty
};

ParsedColourFile ParseColourFile(std::string_view bytes);

}  // namespace interchange
