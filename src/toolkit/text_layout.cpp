// Line breaking for captions and message texts, and access letters.
#include <cctype>

#include "toolkit/toolkit_state.h"

namespace tk {

// CR LF and LF CR are each one break; a lone CR or LF is one as well.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      const char pair = c == '\r' ? '\n' : '\r';
      if (i + 1 < text.size() && text[i + 1] == pair) ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Breaks at spaces so that each piece fits the width; a word longer than
// the width is cut.
std::vector<std::string> WrapLine(const std::string& line, int width) {
  std::vector<std::string> out;
  if (width <= 0) return out;
  const std::size_t w = static_cast<std::size_t>(width);
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (line.size() - pos <= w) {
      out.push_back(line.substr(pos));
      break;
    }
    std::size_t cut = line.rfind(' ', pos + w);
    if (cut == std::string::npos || cut < pos || cut == pos) {
      out.push_back(line.substr(pos, w));
      pos += w;
    } else {
      out.push_back(line.substr(pos, cut - pos));
      pos = cut;
    }
    while (pos < line.size() && line[pos] == ' ') ++pos;
  }
  if (out.empty()) out.emplace_back();
  return out;
}

char AccessLetter(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is a literal ampersand
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

}  // namespace tk
