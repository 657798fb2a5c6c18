// UTF-8 as RFC 3629 defines it: each code point in its shortest form, no
// surrogate (D800 to DFFF), nothing above 10FFFF. Anything else is invalid.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace interchange {

struct CodePoint {
  char32_t code = 0;
  std::size_t length = 0;  // bytes
};
// The code point whose encoding starts at text[at]; nullopt when the bytes
// there are not valid UTF-8.
std::optional<CodePoint> DecodeUtf8At(std::string_view text, std::size_t at);
bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t code);

}  // namespace interchange
