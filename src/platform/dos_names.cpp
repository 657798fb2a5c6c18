#include "platform/dos_names.h"

#include <array>
#include <cstddef>

namespace plat {
namespace {

// Every directory entry's name is validated: one table lookup per byte.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsNameChar(char c) {
  return kNameChars[static_cast<unsigned char>(c)];
}

bool IsValid(std::string_view name, bool wildcards) {
  if (name.size() > kLongestDosName) return false;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsNameChar(c)) continue;
    if (c == '.' && dot == std::string_view::npos) {
      dot = i;
      continue;
    }
    if (wildcards && (c == '*' || c == '?')) continue;
    return false;  // a second dot, a separator, a drive colon, a space, ...
  }
  const std::size_t base = dot == std::string_view::npos ? name.size() : dot;
  if (base == 0 || base > 8) return false;
  if (dot == std::string_view::npos) return true;
  const std::size_t ext = name.size() - dot - 1;
  return ext > 0 && ext <= 3;
}

}  // namespace

std::array<char, 11> DosForm(std::string_view name) {
  std::array<char, 11> out;
  out.fill(' ');
  const std::size_t dot = name.find('.');
  auto put = [&](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (std::size_t j = i; j < width; ++j) out[at + j] = '?';
        return;
      }
      out[at + i] = DosUpperChar(part[i]);
    }
  };
  put(name.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) put(name.substr(dot + 1), 8, 3);
  return out;
}

bool IsDosName(std::string_view name) {
  return IsValid(name, false);
}
bool IsDosPattern(std::string_view pattern) {
  return IsValid(pattern, true);
}

bool DosMatch(std::string_view pattern, std::string_view name) {
  if (!IsDosPattern(pattern) || !IsDosName(name)) return false;
  const auto p = DosForm(pattern);
  const auto n = DosForm(name);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

std::string DosUpper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = DosUpperChar(c);
  return out;
}

std::string DosLower(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace plat
