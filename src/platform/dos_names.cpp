#include "platform/dos_names.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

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

constexpr std::array<bool, 256> kNameCharsAndDot = [] {
  std::array<bool, 256> table = kNameChars;
  table['.'] = true;
  return table;
}();

std::uint64_t ByteSwap(std::uint64_t word) {
  return __builtin_bswap64(word);
}
std::uint32_t ByteSwap(std::uint32_t word) {
  return __builtin_bswap32(word);
}

// Bytes 0 to n of a word at bits 0 to 8n, whatever the machine's order.
template <typename Word>
Word LittleEndianWord(const unsigned char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = ByteSwap(word);
  return word;
}

// The top bit of each byte (each below 0x80) that holds a lower-case letter.
template <typename Word>
Word LowerLetters(Word word) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101);
  return (word + kOnes * (0x80 - 'a')) & ~(word + kOnes * (0x7F - 'z')) & kOnes * 0x80;
}

// The key of a valid name's bytes, padded with zero bytes. Every byte is
// below 0x80: the lower-case letters are found and raised eight places at a
// time, and their places gathered by multiplying (each byte's flag lands on
// a bit of its own in the top byte).
DosKey KeyOfBytes(const std::array<unsigned char, kLongestDosName>& bytes) {
  auto high = LittleEndianWord<std::uint64_t>(bytes.data());
  auto low = LittleEndianWord<std::uint32_t>(bytes.data() + 8);
  const std::uint64_t high_lowers = LowerLetters(high);
  const std::uint32_t low_lowers = LowerLetters(low);
  high -= high_lowers >> 2;  // 0x80 >> 2: 'a' - 'A'
  low -= low_lowers >> 2;
  DosKey key;
  key.high = ByteSwap(high);
  key.low = ByteSwap(low);
  key.lower =
      static_cast<std::uint16_t>(((high_lowers >> 7) * 0x8040201008040201 >> 56) << 4 |
                                 static_cast<std::uint32_t>((low_lowers >> 7) * 0x08040201U) >> 24);
  return key;
}

}  // namespace

std::optional<DosKey> DosKeyOf(std::string_view name) {
  const std::size_t size = name.size();
  if (size == 0 || size > kLongestDosName) return std::nullopt;
  std::array<unsigned char, kLongestDosName> bytes{};
  bool allowed = true;
  std::size_t dot = size;
  std::size_t dots = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    bytes[i] = c;
    allowed &= kNameCharsAndDot[c];
    if (c == '.') {
      dot = i;
      ++dots;
    }
  }
  if (!allowed || dots > 1 || dot == 0 || dot > 8) return std::nullopt;
  if (dots == 1 && (dot + 1 == size || size - dot - 1 > 3)) return std::nullopt;
  return KeyOfBytes(bytes);
}

DosKey DosKeyOfValid(std::string_view name) {
  std::array<unsigned char, kLongestDosName> bytes{};
  std::memcpy(bytes.data(), name.data(), std::min(name.size(), bytes.size()));
  return KeyOfBytes(bytes);
}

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
