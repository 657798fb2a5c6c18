// A headless machine ready to run the palette editor: a temporary working
// directory, fresh program, mouse and toolkit state, and MainPal loaded with
// the one file TEST.TNP chosen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/globals.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/program_rig.h"
#include "support/screen_matchers.h"

namespace editor_test {

// A palette whose 13 colours all differ: entry k is (k, 2k, 63 - k).
std::array<ColourValue, 16> DistinctPalette();

class EditorRun : public testing_support::ProgramRig {
 public:
  explicit EditorRun(plat::MouseHardware mouse = plat::MouseHardware::kPresent);

  // Sets the current file's name and description captions as given.
  void SetCurrentFile(const std::string& name, const std::string& caption);
  // Runs EditPalette on the script; true when it returned (Save or
  // Abandon), false when the script ran out while it was still polling.
  // Returning before every step ran fails the test.
  bool Run();

  // Script steps with pauses long enough for every loop of the editor to
  // see each state at least once.
  EditorRun& Move(int x, int y);
  EditorRun& Press(int x, int y);  // move there and hold the left button
  EditorRun& Release();
  EditorRun& Click(int x, int y);
  EditorRun& Key(char c);
  EditorRun& Ext(std::uint8_t scan_code);
  EditorRun& Check(std::function<void(plat::Machine&)> check);
  // Clicks the middle of cell c of the colour column.
  EditorRun& ClickCell(int c);
};

// The y of the middle of cell c; the x of the column's middle.
int CellMidY(int c);
inline constexpr int kColumnX = 37;

// Button centres on the menu row.
inline constexpr int kMenuY = 468;
inline constexpr int kCopyX = 176;
inline constexpr int kPasteX = 236;
inline constexpr int kFlipX = 296;
inline constexpr int kGammaX = 356;
inline constexpr int kInterpolateX = 444;
inline constexpr int kSaveX = 528;
inline constexpr int kAbandonX = 596;

using testing_support::AllPixels;
using testing_support::ShowsText;

}  // namespace editor_test
