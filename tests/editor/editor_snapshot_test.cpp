// The editor as the README shows it (docs/editor.png, compared pixel for
// pixel), and the time entering it takes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "editor_fixture.h"
#include "platform/frame.h"
#include "support/readme_picture.h"

namespace {

using editor_test::EditorRun;

// Thirteen hues from blue through green and yellow to red.
void SetHuePalette() {
  for (int k = 2; k <= 14; ++k) {
    const double h = 4.0 * (14 - k) / 12.0;  // 4 (blue) down to 0 (red), in sixths of the circle
    const auto level = [h](double centre) {
      double d = h - centre;
      if (d > 3) d -= 6;
      if (d < -3) d += 6;
      const double v = 2.0 - (d < 0 ? -d : d);
      return static_cast<int>(63 * (v < 0 ? 0 : v > 1 ? 1 : v) + 0.5);
    };
    CurPal[k] = plat::MakeColour(level(0), level(2), level(4));
  }
}

TEST(EditorSnapshot, PictureOfTheEnteredEditor) {
  testing_support::ReadmePicture picture("editor.png");
  EditorRun run;
  run.SetCurrentFile("RAINBOW.TNP", "Rainbow");
  SetHuePalette();
  const auto start = std::chrono::steady_clock::now();
  long long enter_us = -1;
  run.script().Call([&](plat::Machine&) {
    enter_us = std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start)
                   .count();
  });
  std::string png;
  run.Move(37, 200).Check([&](plat::Machine& m) {
    plat::Frame frame;
    plat::RenderFrame(m, frame);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    const std::string path = run.dir.File("editor.png");
    ASSERT_TRUE(plat::WritePng(frame, path));
    png = run.dir.Read("editor.png");
    EXPECT_TRUE(picture.Matches(frame));
  });
  ASSERT_FALSE(run.Run());
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  std::printf("entering the editor, drawing included: %lld us\n", enter_us);
}

}  // namespace
