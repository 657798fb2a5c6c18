/*
 * Wraps help text at spaces so that it fits kHelpWidth. The overrides take the text CLI11 supplies
 * and pass it through WrapText, using the full width for descriptions and footers and the rest of
 * the line for text in the second column.
 */
#include "cli/help_format.h"

#include <sstream>

namespace cli {

// Runs of spaces collapse to one and leading spaces vanish, because spaces are skipped and a
// single one is put back between words.
std::string WrapText(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t line_length = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\n') {
      out += '\n';
      line_length = 0;
      ++pos;
      continue;
    }
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    const std::size_t end = text.find_first_of(" \n", pos);
    const std::string_view word = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    // The 1 counts the joining space: at width 10, "hello world" needs 5 + 1 + 5 = 11 and breaks.
    // An overlong word at the start of a line gets no empty line before it.
    if (line_length > 0 && line_length + 1 + word.size() > width) {
      out += '\n';
      line_length = 0;
    } else if (line_length > 0) {
      out += ' ';
      ++line_length;
    }
    out += word;
    line_length += word.size();
    pos += word.size();
  }
  return out;
}

std::string WrappingFormatter::make_description(const CLI::App* app) const {
  return WrapText(CLI::Formatter::make_description(app), kHelpWidth);
}

std::string WrappingFormatter::make_footer(const CLI::App* app) const {
  return WrapText(CLI::Formatter::make_footer(app), kHelpWidth);
}

// The description starts in the second column, so it is wrapped to what is
// left of the line.
std::string WrappingFormatter::make_subcommand(const CLI::App* sub) const {
  // column_width_ must not exceed kHelpWidth, since the unsigned subtraction would wrap round. A
  // column of 30 leaves 50 characters.
  std::stringstream out;
  CLI::detail::format_help(out, sub->get_display_name(true),
                           WrapText(sub->get_description(), kHelpWidth - column_width_),
                           column_width_);
  return out.str();
}

std::string WrappingFormatter::make_option_desc(const CLI::Option* opt) const {
  return WrapText(CLI::Formatter::make_option_desc(opt), kHelpWidth - column_width_);
}

}  // namespace cli
