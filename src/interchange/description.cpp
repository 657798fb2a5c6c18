/*
 * Makes a stored description from outside text, and has two helpers for code page 437 text and
 * file paths. DescriptionFromText first turns the bytes into code points, then keeps, replaces or
 * leaves out each one, and last cuts the result to the limit and puts it in stored form. What was
 * replaced, left out or cut is gathered on the way and joined into one text for a message.
 */
#include "interchange/description.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/palette_file.h"
#include "interchange/shown_text.h"
#include "interchange/utf8.h"
#include "platform/cp437_unicode.h"

namespace interchange {
namespace {

// The plain letter of each of C0..17F whose canonical decomposition is an
// ASCII letter and combining marks (Unicode's NFD), or a space for none.
constexpr std::string_view kPlainLetters =
    "AAAAAA CEEEEIIII NOOOOO  UUUUY  "
    "aaaaaa ceeeeiiii nooooo  uuuuy y"
    "AaAaAaCcCcCcCcDd  EeEeEeEeEeGgGg"
    "GgGgHh  IiIiIiIiI   JjKk LlLlLl "
    "   NnNnNn   OoOoOo  RrRrRrSsSsSs"
    "SsTtTt  UuUuUuUuUuUuWwYyYZzZzZz ";
constexpr char32_t kFirstLettered = 0xC0;

// The position in the table is the code less C0, so the table needs exactly one entry per code.
// For é, E9 - C0 = 41, which is an 'e'. Codes outside the table give a space, the same answer as a
// letter without a plain form.
char PlainLetterOf(char32_t code) {
  if (code < kFirstLettered || code >= kFirstLettered + kPlainLetters.size()) return ' ';
  return kPlainLetters[code - kFirstLettered];
}

// UTF-8, or else each byte as its code page 437 character.
std::u32string CodePointsOf(std::string_view text) {
  std::u32string codes;
  if (IsValidUtf8(text)) {
    for (std::size_t i = 0; i < text.size();) {
      // The whole text was found valid above, so the result is used without a test.
      const CodePoint point = *DecodeUtf8At(text, i);
      codes += point.code;
      i += point.length;
    }
  } else {
    // Without the cast, bytes from 80 up would be negative indexes where char is signed.
    for (char c : text) codes += plat::kCp437Unicode[static_cast<unsigned char>(c)];
  }
  return codes;
}

// The character as a message names it.
std::string Shown(char32_t code) {
  std::string utf8;
  AppendUtf8(utf8, code);
  return "'" + EscapedText(utf8) + "'";
}

void AddOnce(std::vector<std::string>& list, std::string item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

// Three items with " and " as the last separator give "a, b and c"; a single item gets no
// separator.
std::string Joined(const std::vector<std::string>& items, std::string_view last_separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? last_separator : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

MadeDescription DescriptionFromText(std::string_view text) {
  std::string typed;
  std::vector<std::string> left_out;
  std::vector<std::string> replaced;
  for (char32_t code : CodePointsOf(text)) {
    // The first condition keeps codes beyond ASCII away from IsDescriptionChar.
    if (code < 0x80 && IsDescriptionChar(static_cast<int>(code))) {
      typed += static_cast<char>(code);
    } else if (code == '_') {
      // This change is not reported, because the stored form turns the space back into an
      // underscore.
      typed += ' ';
    } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      typed += ' ';
      AddOnce(replaced, Shown(code) + " as a space");
    } else if (const char plain = PlainLetterOf(code); plain != ' ') {
      typed += plain;
      AddOnce(replaced, Shown(code) + " as '" + std::string(1, plain) + "'");
    } else {
      AddOnce(left_out, Shown(code));
    }
  }
  std::vector<std::string> changes;
  if (!left_out.empty()) changes.push_back("left out " + Joined(left_out, " and "));
  if (!replaced.empty()) changes.push_back(Joined(replaced, " and "));
  // The limit counts characters after replacement, not bytes of the input. Cutting before
  // StoredDescription lets it also drop a trailing space that the cut has exposed.
  if (typed.size() > kDescriptionLimit) {
    typed.resize(kDescriptionLimit);
    changes.push_back("cut to " + std::to_string(kDescriptionLimit) + " characters");
  }
  std::string change_text;
  for (const std::string& change : changes)
    change_text += (change_text.empty() ? "" : "; ") + change;
  return {StoredDescription(typed), change_text};
}

std::string Utf8FromCp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII bytes, control characters included, keep their own code and do not go through the
    // table.
    AppendUtf8(out, byte < 0x80 ? char32_t{byte} : plat::kCp437Unicode[byte]);
  }
  return out;
}

std::string BaseNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // The directory is already gone, so a dot in its name does not count. Only the last dot cuts:
  // "a.b.gpl" gives "a.b". A leading dot is no extension, so ".gpl" stays whole.
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

}  // namespace interchange
