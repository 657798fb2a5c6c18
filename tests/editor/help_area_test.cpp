// The help area: the topic rules of each state, and what the running
// editor prints (and does not print) as the pointer moves.
#include "editor/help_area.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "editor/help_texts.h"
#include "editor_fixture.h"

namespace {

using editor::HelpTopicAt;
using editor_test::AllPixels;
using editor_test::EditorRun;
using editor_test::ShowsText;

TEST(HelpArea, TopicRulesOfEachState) {
  struct Case {
    int state, y, x, topic;
  };
  const Case cases[] = {
      // Main: the menu buttons from y 456 down, the bars and column at any y.
      {0, 470, 176, 8},
      {0, 456, 236, 7},
      {0, 455, 236, 0},
      {0, 479, 632, 3},
      {0, 470, 633, 0},
      {0, 470, 392, 1},
      {0, 470, 496, 1},
      {0, 470, 500, 0},
      {0, 470, 504, 2},
      {0, 470, 328, 4},
      {0, 470, 272, 5},
      {0, 470, 150, 0},
      {0, 0, 82, 6},
      {0, 479, 145, 6},
      {0, 239, 200, -1},
      {0, 333, 620, -1},
      {0, 334, 620, 0},
      {0, 60, 200, -2},
      {0, 220, 400, -2},
      {0, 140, 410, 0},
      {0, 60, 420, -3},
      {0, 220, 620, -3},
      {0, 0, 12, -4},
      {0, 479, 62, -4},
      {0, 240, 70, 0},
      // Picking: the menu and the bars have no topic.
      {1, 470, 176, 0},
      {1, 100, 100, 0},
      {1, 300, 300, 12},
      {1, 100, 300, -2},
      {1, 100, 500, -3},
      {1, 470, 30, 11},
      // Interpolate panel.
      {2, 420, 400, 23},
      {2, 377, 496, 24},
      {2, 368, 392, 25},
      {2, 441, 394, 26},
      {2, 449, 494, 26},
      {2, 445, 393, 0},
      {2, 445, 495, 0},
      {2, 420, 350, 0},
      {2, 300, 300, 22},
      {2, 10, 30, 21},
      {2, 100, 300, -2},
      {2, 470, 444, 0},
      // Gamma panel: all four over x 328..384.
      {3, 432, 328, 23},
      {3, 390, 384, 24},
      {3, 350, 350, 25},
      {3, 445, 328, 26},
      {3, 420, 400, 0},
      {3, 300, 300, 22},
      {3, 200, 50, 21},
      // Dragging: everywhere.
      {4, 0, 0, 31},
      {4, 470, 600, 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HelpTopicAt(c.y, c.x, c.state), c.topic)
        << "state " << c.state << " at y " << c.y << ", x " << c.x;
}

TEST(HelpArea, EveryTopicFitsTheArea) {
  for (int topic = -4; topic <= 31; ++topic) {
    for (const editor::HelpLine& line : editor::HelpText(topic)) {
      EXPECT_GE(line.row, 32) << topic;
      EXPECT_LE(line.row, 41) << topic;
      EXPECT_LE(line.text.size(), 51u) << topic;
    }
  }
  EXPECT_TRUE(editor::HelpText(9).empty());
  EXPECT_TRUE(editor::HelpText(0).empty());
}

// Rows 32..41, columns 27..77.
::testing::AssertionResult HelpBlank(const plat::Machine& m) {
  return AllPixels(m.graphics, 208, 248, 615, 327, 0);
}

TEST(HelpArea, MovesBetweenRegionsBlankAndShowOnlyOnChange) {
  EditorRun run;
  std::uint64_t version = 0;
  run.Move(176, 468).Check([&](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Copy . . .", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 36, 27, "you can paste it to one of the other colours.", 15));
    version = m.graphics.version();
  });
  // Resting, or moving within the same region, draws nothing.
  run.Move(190, 470).Move(160, 479).Check(
      [&](plat::Machine& m) { EXPECT_EQ(m.graphics.version(), version); });
  run.Move(236, 468).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Paste . . .", 15)) << "Paste, though disabled";
    EXPECT_TRUE(AllPixels(m.graphics, 208, 280, 615, 327, 0)) << "Copy's lines are gone";
  });
  run.Move(70, 240).Check([](plat::Machine& m) { EXPECT_TRUE(HelpBlank(m)); });
  run.Move(30, 470).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Palette . . .", 15)) << "black cell";
    EXPECT_TRUE(
        ShowsText(m.graphics, 33, 27, "This is the colour set that you will see on the", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 41, 27, "on it and drag it to where you want it to go.", 15));
  });
  ASSERT_FALSE(run.Run());
}

TEST(HelpArea, PickingAndDraggingHaveTopicsOfTheirOwn) {
  EditorRun run;
  run.Move(300, 300).Key('c').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Select Colour . . .", 15));
    EXPECT_TRUE(AllPixels(m.graphics, 208, 296, 615, 327, 0)) << "help-area lines gone";
  });
  run.Move(176, 468).Check([](plat::Machine& m) { EXPECT_TRUE(HelpBlank(m)); });
  run.Move(100, 100).Check([](plat::Machine& m) { EXPECT_TRUE(HelpBlank(m)); });
  run.Move(30, 200).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Palette . . .", 15));
    EXPECT_TRUE(AllPixels(m.graphics, 208, 256, 615, 263, 0)) << "row 33 blank";
    EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "Select a colour from this set by clicking the", 15));
  });
  // Back in the command loop over the same cell: blanked, then the main topic.
  run.Key('\x1b').Check([](plat::Machine& m) {
    EXPECT_TRUE(
        ShowsText(m.graphics, 33, 27, "This is the colour set that you will see on the", 15));
  });
  // A drag shows its topic wherever the pointer goes.
  run.Press(30, 200).Move(400, 300).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Drag Colour . . .", 15));
    EXPECT_TRUE(
        ShowsText(m.graphics, 36, 27, "To cancel, drop the colour where it started off.", 15));
  });
  run.Release().Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Palette . . .", 15))
        << "pointer held at x 62";
  });
  // An open panel: its own boxes.
  run.Key('i').ClickCell(3).ClickCell(9).Move(440, 420).Check(
      [](plat::Machine& m) { EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Done . . .", 15)); });
  run.Move(450, 445).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 35, 27, "The position is rememebered for this function", 15));
  });
  ASSERT_FALSE(run.Run());
}

// The pass after a tool returns runs before any idle wait: after a drop with
// the pointer at rest the program never goes idle (the machine asks for its
// next deadline just before each wait) still showing the drag's topic.
TEST(HelpArea, ADropWithThePointerAtRestChangesTheTopicBeforeAnyIdleWait) {
  EditorRun run;
  std::optional<std::uint64_t> released_at;
  int idle_waits_showing_drag = 0;
  run.Press(30, 200).Move(30, 260);
  run.script()
      .Call([&](plat::Machine& m) {
        m.SetNextDeadline([&]() -> std::optional<std::uint64_t> {
          if (released_at && ShowsText(m.graphics, 32, 27, "Drag Colour . . .", 15))
            ++idle_waits_showing_drag;
          return std::nullopt;
        });
      })
      .Release()
      .Call([&](plat::Machine& m) { released_at = m.NowMs(); })
      .Wait(2000)
      .Call([](plat::Machine& m) {
        EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Palette . . .", 15));
      });
  ASSERT_FALSE(run.Run());
  ASSERT_TRUE(released_at);
  EXPECT_EQ(idle_waits_showing_drag, 0);
}

}  // namespace
