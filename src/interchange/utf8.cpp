/*
 * Decodes, checks and writes UTF-8 one code point at a time. Reading loops advance by the length
 * DecodeUtf8At returns, which is at least 1 on success.
 */
#include "interchange/utf8.h"

namespace interchange {

// The caller must keep at below text.size(), since the lead byte is read unchecked.
std::optional<CodePoint> DecodeUtf8At(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next >> 6) != 2) return std::nullopt;
    code = code << 6 | (next & 0x3F);
  }
  // The smallest code point each length may carry: below it, an overlong form.
  constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The length pattern alone would accept C0 80 as code 0; the table rejects it because two bytes
  // must carry at least 0x80.
  if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return std::nullopt;
  return CodePoint{code, length};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<CodePoint> point = DecodeUtf8At(text, i);
    if (!point) return false;
    i += point->length;
  }
  return true;
}

// Does not check for surrogates or codes above 10FFFF, so the caller must pass a valid one. U+00E9
// is written as C3, then A9 by the shared last line.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace interchange
