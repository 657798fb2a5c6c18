// The ten built-in palettes, pal0.tnp to pal9.tnp, written when the working
// directory holds no palette file.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "core/file_problem.h"
#include "core/palette_file.h"

struct BuiltInPal {
  std::string_view file;
  std::string_view description;  // stored as is, underscores included
  PalColours colours;
};
extern const std::array<BuiltInPal, 10> kBuiltInPals;

// Writes the ten files, and the order file naming them when
// orderFileExists is false, through `write` (the start-up check's sink, or
// a plain safe replace). The first write that fails ends the writing: the
// result is then its kCannotWrite problem (the file, the reason as detail),
// and the program is to end.
using FileWriter = std::function<plat::WriteResult(std::string_view, std::string_view)>;
[[nodiscard]] std::optional<FileProblem> MakeBuiltInPals(
    bool orderFileExists, const FileWriter& write = plat::ReplaceFile);
