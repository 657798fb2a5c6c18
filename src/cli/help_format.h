// The help text's layout: CLI11's columns, with every description wrapped
// so that no line of --help runs past 80 columns.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

inline constexpr std::size_t kHelpWidth = 80;

// `text` broken at spaces into lines of at most `width` characters (a word
// longer than that stands alone on its line); its own line breaks are kept.
std::string WrapText(std::string_view text, std::size_t width);

class WrappingFormatter : public CLI::Formatter {
 public:
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;
  std::string make_subcommand(const CLI::App* sub) const override;
  std::string make_option_desc(const CLI::Option* opt) const override;
};

}  // namespace cli
