// DOS names. Only plain 8.3 names are part of this view: a base of 1 to 8
// characters, optionally a dot and an extension of 1 to 3, drawn from the
// DOS name characters (letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~).
// Dot-files (hidden), names with a path, a drive, "..", wildcards, spaces or
// bytes above 127 are outside it: they are never listed and never opened.
//
// Wildcards match the way DOS matches them (each of base and extension
// padded to 8 and 3; "?" matches any character or the padding, "*" the rest
// of its part), without regard to case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::size_t kLongestDosName = 12;  // 8 + dot + 3

// A valid 8.3 name without wildcards: no path, drive, "..", "*" or "?".
bool IsDosName(std::string_view name);
// A valid name's DOS view, taken in the one pass that checks the name: its
// upper-case bytes big-endian in two words, padded with zero bytes (keys
// order as the upper-case names do in byte order), and the places that hold
// a lower-case letter, place 0 as bit 11. Of two spellings of one name, the
// one first in byte order has the smaller mask: upper case sorts first.
struct DosKey {
  std::uint64_t high = 0;  // places 0 to 7
  std::uint32_t low = 0;   // places 8 to 11
  std::uint16_t lower = 0;
};
// nullopt for a name that is not a valid 8.3 name.
std::optional<DosKey> DosKeyOf(std::string_view name);
// The same for a name known to be valid, without checking it again.
DosKey DosKeyOfValid(std::string_view name);
// A valid 8.3 name in which "*" and "?" may stand.
bool IsDosPattern(std::string_view pattern);
// DOS matching of one name against a pattern, without regard to case.
bool DosMatch(std::string_view pattern, std::string_view name);

// The upper-case form DOS shows (ASCII letters only), of a character and of
// a name; and the lower-case form of a name.
constexpr char DosUpperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string DosUpper(std::string_view name);
std::string DosLower(std::string_view name);

// The 11-character directory form of a valid name or pattern: base padded
// to 8, extension to 3, in upper case, "*" expanded to "?" up to the end of
// its part.
std::array<char, 11> DosForm(std::string_view name);

}  // namespace plat
