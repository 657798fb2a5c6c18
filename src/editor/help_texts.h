// The texts of the help topics.
#pragma once

#include <span>
#include <string_view>

namespace editor {

struct HelpLine {
  int row = 0;
  std::string_view text;
};
// The lines of a topic; empty for 0 and for numbers without a text.
std::span<const HelpLine> HelpText(int topic);

}  // namespace editor
