// Save and Abandon: the palette file, the refilled lists, a file that cannot
// be written, and the keys that work without a mouse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor_fixture.h"
#include "forms/main_pal.h"
#include "toolkit/toolkit.h"

namespace {

using editor_test::EditorRun;
using editor_test::kMenuY;

// Builds the expected bytes: the description line, then one line for each of entries 2 to 14, a
// decimal number between single spaces. The number packs red k, green 2k and blue 63 - k as red +
// 256 * green + 65536 * blue, so entry 2, which is (2, 4, 61), gives 3998722.
std::string ExpectedFile(const std::string& description) {
  std::string bytes = description + "\r\n";
  for (int k = 2; k <= 14; ++k)
    bytes += " " + std::to_string(k + 512 * k + 65536 * (63 - k)) + " \r\n";
  return bytes;
}

std::vector<std::string> Items(const tk::ListBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i));
  return items;
}

// Rows are joined with newlines so that a search cannot match text running from the end of one row
// into the next.
std::string TextScreen(const plat::Machine& m) {
  std::string screen;
  for (int row = 1; row <= 50; ++row) screen += m.text.RowText(row) + "\n";
  return screen;
}

TEST(EditorSave, WritesTheFileRefillsTheListsAndLeaves) {
  EditorRun run;
  run.SetCurrentFile("MYPAL.TNP", "My  pal x   ");
  // The order file names only MYPAL.TNP, so the selected list must end with one item while the
  // full list also finds OTHER.TNP.
  run.dir.Write("tarnelpl.ord", "MYPAL.TNP\r\n");
  run.dir.Write("OTHER.TNP",
                "Other\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
                " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  // Items planted before the run show that the refill empties both lists first; otherwise the
  // sizes below would be too large.
  AllPalList().AddItem("stale");
  SelectedPalList().AddItem("stale");
  run.Click(editor_test::kSaveX, kMenuY);
  ASSERT_TRUE(run.Run());
  // Inner spaces become underscores; trailing spaces are dropped first.
  EXPECT_EQ(run.dir.Read("MYPAL.TNP"), ExpectedFile("My__pal_x"));
  EXPECT_EQ(run.machine.mode(), plat::VideoMode::kText);
  // A list item is the description padded to 20 columns and then the file name padded to 12; the
  // underscores in the file show as spaces again.
  const std::string mine = "My  pal x           MYPAL.TNP   ";
  const std::vector<std::string> all = Items(AllPalList());
  EXPECT_EQ(all.size(), 2u);
  EXPECT_NE(std::find(all.begin(), all.end(), mine), all.end());
  EXPECT_EQ(Items(SelectedPalList()), std::vector<std::string>{mine});
  EXPECT_EQ(CurPal, (std::array<ColourValue, 16>{})) << "the refill clears CurPal";
}

TEST(EditorSave, AFileThatCannotBeWrittenIsReportedAndTheEditorStays) {
  EditorRun run;
  run.SetCurrentFile("RO.TNP", "Read only");
  run.dir.Write("RO.TNP", "old bytes");
  ASSERT_EQ(chmod(run.dir.File("RO.TNP").c_str(), 0444), 0);
  const std::vector<std::string> listed = Items(AllPalList());
  plat::PixelBlock picture;
  std::array<ColourValue, 16> registers{};
  // The picture, registers and pointer position are taken before the save, as the reference for
  // what must return after the message.
  run.Move(150, 100).Check([&](plat::Machine& m) {
    picture = m.graphics.Capture(0, 0, 639, 479);
    registers = m.graphics.registers();
  });
  // A failed ASSERT here leaves only the lambda; the rest of the script still runs.
  run.Key('s').Check([](plat::Machine& m) {
    ASSERT_EQ(m.mode(), plat::VideoMode::kText);
    const std::string screen = TextScreen(m);
    EXPECT_NE(screen.find("Palette File Error:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("RO.TNP"), std::string::npos) << screen;
  });
  run.Key('\r').Check([&](plat::Machine& m) {
    ASSERT_EQ(m.mode(), plat::VideoMode::kGraphics);
    EXPECT_EQ(m.graphics.Capture(0, 0, 639, 479).pixels, picture.pixels);
    EXPECT_EQ(m.graphics.registers(), registers);
    EXPECT_EQ(m.mouse.x(), 150);
    EXPECT_EQ(m.mouse.y(), 100);
    EXPECT_TRUE(m.mouse.pointer_shown());
  });
  // Run returns true only if this key is still obeyed, which shows that the failed save did not
  // leave the editor.
  run.Key('a');
  ASSERT_TRUE(run.Run()) << "the editor went on after the message";
  EXPECT_EQ(run.dir.Read("RO.TNP"), "old bytes");
  EXPECT_EQ(CurPal, editor_test::DistinctPalette());
  EXPECT_EQ(Items(AllPalList()), listed) << "no refill after a failed save";
}

// Without a mouse driver every poll reads (0, 0) and no button.
TEST(EditorSave, WithoutAMouseTheKeysStillSaveAndAbandon) {
  {
    EditorRun run(plat::MouseHardware::kVectorZero);
    run.SetCurrentFile("KEYS.TNP", "By keys");
    run.Key('S');
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.dir.Read("KEYS.TNP"), ExpectedFile("By_keys"));
  }
  {
    // A command's pick can only be ended with Esc; until then A is no command.
    EditorRun run(plat::MouseHardware::kVectorZero);
    run.Key('c').Key('a').Key('\x1b');
    run.Key('i').Key('\x1b').Key('g').Key('\x1b').Key('f').Key('\x1b');
    run.Key('a');
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(CurPal, editor_test::DistinctPalette());
  }
  {
    // Without Esc the script ends inside the pick, so Run returns false. This proves that A was
    // ignored, which the block above could not show by itself.
    EditorRun run(plat::MouseHardware::kVectorZero);
    run.Key('c').Key('a');
    EXPECT_FALSE(run.Run()) << "still picking";
  }
}

}  // namespace
