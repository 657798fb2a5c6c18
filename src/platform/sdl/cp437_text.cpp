/*
 * Converts UTF-8 to code page 437 in two steps for each character: DecodeOne takes a code point
 * off the front of the text, and Cp437FromUnicode looks for its byte. Malformed input and
 * characters without a code are skipped, so the output can be shorter than the text suggests, even
 * empty.
 */
#include "platform/sdl/cp437_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437_unicode.h"

namespace plat {
namespace {

// Decodes one UTF-8 sequence at the front of `text`. Returns the code point
// (or nothing when malformed) and how many bytes it used (at least one).
std::pair<std::optional<char32_t>, std::size_t> DecodeOne(std::string_view text) {
  // The text must not be empty: its first byte is read unchecked.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {std::nullopt, 1};
  }
  if (text.size() < length) return {std::nullopt, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, 1};
    value = value << 6 | (next & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values past
  // 0x10FFFF are refused too.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {std::nullopt, 1};
  return {value, length};
}

}  // namespace

std::optional<std::uint8_t> Cp437FromUnicode(char32_t code_point) {
  if (code_point >= 0x20 && code_point <= 0x7E) return static_cast<std::uint8_t>(code_point);
  if (code_point < 0xA0) return std::nullopt;  // controls, DEL and C1 controls
  const auto upper_half = kCp437Unicode.begin() + 0x80;
  // Searching from 0x80 on means that a match here never returns a control or ASCII code.
  const auto* found = std::find(upper_half, kCp437Unicode.end(), code_point);
  if (found == kCp437Unicode.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - kCp437Unicode.begin());
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const auto [code_point, used] = DecodeOne(utf8);
    utf8.remove_prefix(used);
    if (!code_point) continue;
    if (const auto code = Cp437FromUnicode(*code_point)) out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace plat
