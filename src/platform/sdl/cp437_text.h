// Typed text arrives from the window system as UTF-8; the program reads
// code page 437 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The CP437 code of a printable character: ASCII 32..126 as itself, the
// upper half through the code page's table. Nothing for characters the code
// page lacks and for control characters.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t code_point);

// Converts UTF-8 text to CP437, dropping characters with no CP437 code and
// malformed sequences (one byte at a time, so the rest still converts).
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace plat
