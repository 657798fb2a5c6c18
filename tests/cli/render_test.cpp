// render: the PNG is, pixel for pixel, the frame the whole program shows on
// the same screen when a person opens it from the list form (pointer left
// out of both), enlarged by --scale.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/builtin_pals.h"
#include "mouse/mouse.h"
#include "platform/frame.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

// The frame of the screen the list form's commands lead to for the first
// selected palette, once it is up.
plat::Frame ProgramFrame(const TempDir& dir, const std::string& view) {
  plat::Frame frame;
  plat::Script script;
  script.Enter().Wait(600).ClickCell(8, 47).Wait(100);  // the welcome form, the entry
  if (view == "editor") {
    script.Alt('e').Wait(100).Alt('e');  // the list form's Edit, then the dialog's
  } else {
    script.Alt('v').Wait(100);
    if (view == "white") script.Key('W');
  }
  script.Wait(300).Call([&](plat::Machine& m) {
    MouseHide();
    plat::RenderFrame(m, frame);
  });
  auto run = testing_support::RunProgramHeadless(dir.path(), script);
  EXPECT_TRUE(run->exhausted) << "the program ended before the screen was taken";
  return frame;
}

TEST(Render, DrawsEachViewAsTheProgramShowsIt) {
  const BuiltInPal& pal = kBuiltInPals[1];
  for (const auto& [view, scale] : {std::pair{"black", 1}, {"white", 1}, {"editor", 2}}) {
    SCOPED_TRACE(view);
    TempDir dir;
    dir.Write("pal1.tnp", PalFileBytes(pal.description, pal.colours));
    dir.Write("tarnelpl.ord", "PAL1.TNP\r\n");
    const CliOutcome out = RunCli({"render", dir.File("pal1.tnp"), "--view", view, "--scale",
                                   std::to_string(scale), "-o", dir.File("out.png")});
    ASSERT_EQ(out.status, 0) << out.err;
    std::string problem;
    const std::optional<plat::Frame> png = plat::DecodePng(dir.Read("out.png"), problem);
    ASSERT_TRUE(png) << problem;

    const plat::Frame expected = ProgramFrame(dir, view);
    ASSERT_EQ(expected.width, 640);
    ASSERT_EQ(expected.height, 480);
    ASSERT_EQ(png->width, 640 * scale);
    ASSERT_EQ(png->height, 480 * scale);
    int differing = 0;
    for (int y = 0; y < png->height; ++y)
      for (int x = 0; x < png->width; ++x)
        if (png->xrgb[y * png->width + x] != expected.xrgb[(y / scale) * 640 + x / scale])
          ++differing;
    EXPECT_EQ(differing, 0);
    // Both backgrounds differ from each other and from the editor: the views
    // are not one picture.
    EXPECT_EQ(expected.xrgb[0], view == std::string("white") ? 0xFFFFFFu : 0x000000u);
  }
}

// --plain leaves out the title row, the position and the key help (text rows
// 1, 3, 59 and 60) and nothing else: every other pixel is the window's.
TEST(Render, PlainLeavesOutTheTitleRowAndTheKeyLegendOnly) {
  const BuiltInPal& pal = kBuiltInPals[3];
  TempDir dir;
  dir.Write("pal3.tnp", PalFileBytes(pal.description, pal.colours));
  for (const char* view : {"black", "white"}) {
    SCOPED_TRACE(view);
    const std::string window = std::string(view) + ".png";
    const std::string plain = std::string(view) + "-plain.png";
    ASSERT_EQ(
        RunCli({"render", dir.File("pal3.tnp"), "--view", view, "-o", dir.File(window)}).status, 0);
    ASSERT_EQ(
        RunCli({"render", dir.File("pal3.tnp"), "--view", view, "--plain", "-o", dir.File(plain)})
            .status,
        0);
    std::string problem;
    const std::optional<plat::Frame> shown = plat::DecodePng(dir.Read(window), problem);
    const std::optional<plat::Frame> bare = plat::DecodePng(dir.Read(plain), problem);
    ASSERT_TRUE(shown && bare) << problem;
    ASSERT_EQ(bare->xrgb.size(), shown->xrgb.size());
    const std::uint32_t background = shown->xrgb[0];
    int legend_pixels = 0;
    for (int y = 0; y < 480; ++y) {
      const int row = y / 8 + 1;
      const bool legend_row = row == 1 || row == 3 || row == 59 || row == 60;
      for (int x = 0; x < 640; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * 640 + x;
        if (!legend_row) {
          ASSERT_EQ(bare->xrgb[at], shown->xrgb[at]) << x << ", " << y;
        } else {
          ASSERT_EQ(bare->xrgb[at], background) << x << ", " << y;
          if (shown->xrgb[at] != background) ++legend_pixels;
        }
      }
    }
    EXPECT_GT(legend_pixels, 1000);  // the window's picture has its texts there
  }
}

TEST(Render, LeavesThePaletteDirectoryAsItWas) {
  TempDir dir;
  dir.Write("pal1.tnp", "Short\r\n 1 \r\n");  // ends early: not a palette to draw
  const CliOutcome out =
      RunCli({"render", dir.File("pal1.tnp"), "--view", "editor", "-o", dir.File("out.png")});
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.err.find(dir.File("pal1.tnp")), std::string::npos) << out.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"pal1.tnp"});
  EXPECT_EQ(dir.Read("pal1.tnp"), "Short\r\n 1 \r\n");
}

}  // namespace
}  // namespace cli_test
