// Small text helpers shared by the program's units.
#pragma once

#include <string>

// The text without its trailing spaces.
inline std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
