// The ten built-in palettes, pal0.tnp to pal9.tnp, written when the working
// directory holds no palette file.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core/palette_file.h"

struct BuiltInPal {
  std::string_view file;
  std::string_view description;  // stored as is, underscores included
  PalColours colours;
};
extern const std::array<BuiltInPal, 10> kBuiltInPals;

// Writes the ten files, and the order file naming them when
// orderFileExists is false. Any failure prints one line naming the file and
// the reason on standard error and ends the program (plat::ProgramExit{1}).
// The files go through `write` (the start-up check's sink, or a plain safe
// replace).
using FileWriter = std::function<plat::WriteResult(std::string_view, std::string_view)>;
void MakeBuiltInPals(bool orderFileExists, const FileWriter& write = plat::ReplaceFile);
