// The byte layouts the host program relies on, as predicates over a file's
// bytes: shared by the reliability tests and the fuzz targets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

// The lines of `bytes`, each ended by CR LF; false when anything is not.
inline bool SplitCrLfLines(std::string_view bytes, std::vector<std::string_view>& lines) {
  lines.clear();
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return false;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return true;
}

// A value line: a sign position (space or "-"), decimal digits without a
// leading zero (a lone "0" aside), one space.
inline bool IsValueLine(std::string_view line) {
  if (line.size() < 3 || (line[0] != ' ' && line[0] != '-') || line.back() != ' ') return false;
  const std::string_view digits = line.substr(1, line.size() - 2);
  if (digits.size() > 1 && digits[0] == '0') return false;
  if (line[0] == '-' && digits == "0") return false;
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Exactly 14 CR LF lines: a description without line breaks, then 13 value
// lines; nothing after.
inline bool IsPalFileLayout(std::string_view bytes) {
  std::vector<std::string_view> lines;
  if (!SplitCrLfLines(bytes, lines) || lines.size() != 14) return false;
  if (lines[0].find_first_of("\r\n") != std::string_view::npos) return false;
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (!IsValueLine(lines[i])) return false;
  return true;
}

}  // namespace reliability
