// The 18-entry colour scheme. Entry 7 is the desktop pattern character;
// setting it to 0 takes a copy of the text screen as it is at that moment,
// which is then shown behind all forms (and redrawn after the program has
// been in graphics mode).
#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

constexpr std::array<int, kSchemeEntries> kDefaultScheme = {
    15,   // 0 access-key letters
    1,    // 1 active title bar background
    15,   // 2 active title bar foreground
    1,    // 3 window shadow on
    0,    // 4 command button text
    1,    // 5 desktop background
    7,    // 6 desktop foreground
    176,  // 7 desktop pattern: light shade
    8,    // 8 disabled items
    7,    // 9 menu background
    0,    // 10 menu foreground
    0,    // 11 selected menu item background
    7,    // 12 selected menu item foreground
    7,    // 13 scroll bar background
    0,    // 14 scroll bar foreground
    1,    // 15 three-dimensional look on
    8,    // 16 inactive title bar background
    7,    // 17 inactive title bar foreground
};

void CheckEntry(int entry) {
  if (entry < 0 || entry >= kSchemeEntries)
    throw std::out_of_range("colour scheme entry " + std::to_string(entry));
}

}  // namespace

void ResetScheme() {
  S().scheme = kDefaultScheme;
  S().desktop.reset();
}

void SetScheme(int entry, int value) {
  CheckEntry(entry);
  State& s = S();
  s.scheme[entry] = value;
  if (entry == 7) {
    if (value == 0)
      s.desktop = plat::M().text.cells();
    else
      s.desktop.reset();
  }
  MarkDirty(false);
}

int Scheme(int entry) {
  CheckEntry(entry);
  return S().scheme[entry];
}

}  // namespace tk
