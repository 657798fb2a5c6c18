// A headless stage for the viewer: a machine driven by a script, a temporary
// working directory with palette files, and a small MainPal holding
// LstSelPal and the two current-file labels, with a selection handler that
// sets the labels the way the list form's does.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/program_rig.h"
#include "support/screen_matchers.h"
#include "toolkit/toolkit.h"

namespace viewer_test {

using Colours = std::array<ColourValue, 13>;

// Description padded to 20, file name padded to 12.
std::string Item(const std::string& description, const std::string& file_name);

// A palette whose colour k is red k, green 4 * seed, blue 63 - k: distinct
// per file and per colour, and within the six-bit range.
Colours TestColours(int seed);

// The palette file's bytes: description line, then 13 value lines.
std::string PalBytes(const std::string& description, const Colours& colours);

using testing_support::ShowsText;
inline ::testing::AssertionResult AllOf(const plat::GraphicsScreen& g, int x1, int y1, int x2,
                                        int y2, int attr) {
  return testing_support::AllPixels(g, x1, y1, x2, y2, attr);
}

class ViewerRig : public testing_support::ProgramRig {
 public:
  // The mouse is reset first when a driver is present.
  explicit ViewerRig(plat::MouseHardware hardware = plat::MouseHardware::kPresent);

  void WritePal(const std::string& file, const std::string& description,
                const Colours& colours) const;
  // Loads MainPal with these items and selects `selected` (-1: none).
  void LoadList(const std::vector<std::string>& items, int selected = -1);

  // Input. Each pass of the viewer's loop polls for the key and then for
  // the mouse, one event a poll, so a key may arrive on either poll; the
  // two no-ops of Settle() let a check placed after a key run only once
  // that key has been handled.
  ViewerRig& Key(char c);  // the key, then Settle()
  ViewerRig& Settle();
  ViewerRig& Esc() { return Key('\x1b'); }
  ViewerRig& Click(std::uint8_t buttons);  // press, hold, release
  ViewerRig& Check(std::function<void(plat::Machine&)> check);

  // ViewPalettes() on this machine; returning before every step ran fails
  // the test, unless the test means to leave steps unread.
  enum class Steps { kAllRun, kSomeLeft };
  void Run(Steps steps = Steps::kAllRun);

  tk::ListBox& List() const;
  std::string FileLabel() const;
  std::string CaptionLabel() const;
  // Registers 2..14, as the palette's 13 colours.
  Colours PaletteRegisters() const;

  int handler_runs = 0;  // selection handler calls of LstSelPal
};

}  // namespace viewer_test
