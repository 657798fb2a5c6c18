// V in the editor: the previews as each simulated vision sees the palette,
// checked against the simulation written out in the test support, while
// the column keeps the true colours; the name, a change followed at once,
// back to normal after the fifth V, and normal again on the next entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/frame.h"
#include "platform/keyboard.h"
#include "support/reference_colour.h"

namespace {

using editor_test::EditorRun;
using editor_test::ShowsText;
using reference::Seen;

plat::Frame Picture(const plat::Machine& m) {
  plat::Frame frame;
  plat::RenderFrame(m, frame);
  return frame;
}

std::uint32_t At(const plat::Frame& f, int x, int y) {
  return f.xrgb[y * f.width + x];
}

// The key box of attribute a in the preview on black.
int KeyY(int a) {
  return 8 * (17 - a) + 72;
}

// Each channel shown lies within one level of the simulated colour (the
// program rounds to levels, the reference does not).
void ExpectSeen(const plat::Frame& f, Seen seen, const char* name) {
  for (int a = 2; a <= 14; ++a) {
    const std::uint32_t shown = At(f, 395, KeyY(a));
    const reference::Rgb target = reference::SeenRgb(CurPal[a], seen);
    for (int i = 0; i < 3; ++i) {
      const int value = static_cast<int>(shown >> (16 - 8 * i)) & 255;
      EXPECT_NEAR(value / 255.0, target[i], 1.0 / 63)
          << name << ", attribute " << a << ", channel " << i;
    }
    EXPECT_EQ(At(f, 37, editor_test::CellMidY(a)), plat::ToRgb(CurPal[a]))
        << name << ": the column keeps the true colour of " << a;
  }
}

TEST(EditorVision, VStepsThePreviewsThroughTheVisionsAndTheColumnKeepsTheTrueColours) {
  EditorRun run;
  plat::Frame before;
  run.Move(170, 300).Check([&](plat::Machine& m) { before = Picture(m); });
  const struct {
    Seen seen;
    const char* name;
  } steps[] = {{Seen::kDeuteranopia, "Deuteranopia"},
               {Seen::kProtanopia, "  Protanopia"},
               {Seen::kTritanopia, "  Tritanopia"},
               {Seen::kGreyscale, "   Greyscale"}};
  for (const auto& step : steps)
    run.Key('v').Move(170, 300).Check([&](plat::Machine& m) {
      ExpectSeen(Picture(m), step.seen, step.name);
      EXPECT_TRUE(ShowsText(m.graphics, 5, 67, step.name, 15));
    });
  // A change shows in the previews at once, as the vision sees it.
  run.Ext(plat::scan::kUp).Ext(plat::scan::kHome).Move(170, 300).Check([](plat::Machine& m) {
    EXPECT_EQ(CurPal[2], plat::MakeColour(2, 4, 0));
    ExpectSeen(Picture(m), Seen::kGreyscale, "after a change");
  });
  run.Key('\x1a').Key('\x1b').Key('v').Move(170, 300).Check([&](plat::Machine& m) {
    EXPECT_TRUE(Picture(m).xrgb == before.xrgb) << "normal again: the picture as it was";
  });
  run.Key('v').Key('a');
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << "V changes no colour";

  run.Move(170, 300).Check([&](plat::Machine& m) {
    EXPECT_TRUE(Picture(m).xrgb == before.xrgb) << "each entry starts with normal vision";
    EXPECT_TRUE(m.graphics.register_areas().empty());
  });
  ASSERT_FALSE(run.Run());
}

}  // namespace
