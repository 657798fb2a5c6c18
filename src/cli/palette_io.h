// What the verbs share: palette files named by a path (read by the
// palette-file rules, written as the window program writes them, in the
// file's own directory), outputs to a file or standard output, and failure
// messages on standard error that name the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/palette_file.h"

namespace cli {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;

// A path as its directory ("." when it names none) and its last name.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts SplitPath(const std::string& path);

// "palmaker: FILE: reason" on standard error; returns kFailed.
int Fail(std::string_view file, std::string_view reason);

// Reads a palette file by the reading rules. false when it cannot be read
// or ends early; the reason is then on standard error.
bool ReadPalette(const std::string& path, std::string& description, PalColours& colours);

enum class Replace { kRefuse, kAllowed };
// Writes a palette file as the window program writes one (exact layout, safe
// replace, the existing entry's spelling). The path's last name must be a
// DOS 8.3 name ending in ".tnp"; an existing file is replaced only when
// allowed. Before anything is written, the bytes are read back in memory by
// the palette-file reader, and unless they give exactly `description` and
// `colours` nothing is. Returns the path as written (its last name spelt as
// the directory now holds it), or nullopt, with the reason on standard
// error, when nothing was written.
std::optional<std::string> WritePalette(const std::string& path, const std::string& description,
                                        const PalColours& colours, Replace replace);

// "palmaker: FILE: text" on standard error, for what the user should know
// of a verb that still succeeds.
void Warn(std::string_view file, std::string_view text);

enum class OutputKind { kText, kBinary };
// Writes `bytes` to the file `out` (safe replace), or to standard output when
// `out` is empty or "-". Binary output is refused on a terminal. A failed
// write to standard output is left to the command line's close check
// (command_line.h), which names it once.
bool WriteOutput(const std::string& out, std::string_view bytes, OutputKind kind);

}  // namespace cli
