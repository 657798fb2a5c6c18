#include "interchange/description.h"

#include <optional>

#include "core/palette_file.h"
#include "platform/cp437_unicode.h"

namespace interchange {
namespace {

// The code points of valid UTF-8; nullopt for anything else.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 2) return std::nullopt;
      code = code << 6 | (next & 0x3F);
    }
    out += code;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string Cp437Of(std::string_view text) {
  const std::optional<std::u32string> codes = DecodeUtf8(text);
  if (!codes) return std::string(text);
  std::string out;
  for (char32_t code : *codes) {
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    char mapped = '?';
    for (int k = 0x80; k < 0x100; ++k)
      if (plat::kCp437Unicode[static_cast<std::size_t>(k)] == code) mapped = static_cast<char>(k);
    out += mapped;
  }
  return out;
}

}  // namespace

std::string DescriptionFromText(std::string_view text) {
  std::string description;
  for (char c : Cp437Of(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ',') continue;
    description += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  if (description.size() > kDescriptionLength) description.resize(kDescriptionLength);
  return StoredDescription(description);
}

std::string Utf8FromCp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    const char32_t code = plat::kCp437Unicode[byte];
    if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

std::string BaseNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

}  // namespace interchange
