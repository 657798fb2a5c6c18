/*
 * Makes text printable in three ways: code page 437 bytes are mapped through a table, while
 * outside text is decoded as UTF-8 and escaped where it is invalid or a control character.
 * QuotedText builds on EscapedText and adds the quotes.
 */
#include "interchange/shown_text.h"

#include <cstdio>

#include "interchange/utf8.h"
#include "platform/cp437_unicode.h"

namespace interchange {
namespace {

std::string Escape(unsigned char byte) {
  if (byte == '\t') return "\\t";
  if (byte == '\n') return "\\n";
  if (byte == '\r') return "\\r";
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  return escaped;
}

}  // namespace

std::string ShownCp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0)
      out += Escape(byte);
    else
      AppendUtf8(out, plat::kCp437Unicode[byte]);
  }
  return out;
}

std::string EscapedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<CodePoint> point = DecodeUtf8At(text, i);
    const bool control =
        point && (point->code < 0x20 || (point->code >= 0x7F && point->code < 0xA0));
    // Only one byte is consumed, so a two-byte control such as C2 85 comes out as \xC2\x85: its
    // second byte cannot start a character and is escaped on the next pass.
    if (!point || control) {
      out += Escape(static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    out.append(text.substr(i, point->length));
    i += point->length;
  }
  return out;
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t start = 0;;) {
    const std::size_t special = text.find_first_of("\"\\", start);
    // Escaping each piece between specials keeps the backslashes EscapedText adds from being
    // doubled. With no special left, substr cuts the oversized count to the rest.
    quoted += EscapedText(text.substr(start, special - start));
    if (special == std::string_view::npos) break;
    quoted += '\\';
    quoted += text[special];
    start = special + 1;
  }
  return quoted + "\"";
}

}  // namespace interchange
