// The README's picture of the list form, taken from a first start of the
// whole program in an empty directory, so it shows what a user sees;
// compared pixel for pixel with docs/list-form.png.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "forms/main_pal.h"
#include "platform/frame.h"
#include "support/headless_run.h"
#include "support/readme_picture.h"
#include "support/temp_dir.h"

namespace {

// Binary mode keeps the line-end bytes of the PNG signature as they are. A file that cannot be
// opened gives an empty string, which then fails the signature check.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ReadmePictures, ListFormOfAFirstStart) {
  testing_support::ReadmePicture docs("list-form.png");
  testing_support::TempDir dir;
  const std::string picture = dir.File("list-form.png");
  // Set inside the script's callback. A failed ASSERT there leaves just the callback, so the check
  // of this flag after the run is what stops the test.
  bool written = false;
  plat::Script script;
  script
      .Enter()  // the welcome form
      .Enter()  // "Files Missing.": the built-ins are written
      .Wait(600)
      .ClickCell(9, 47)  // entry 1 of "Selected Palette Files"
      .Wait(100)
      .Call([&](plat::Machine& m) {
        ASSERT_EQ(m.mode(), plat::VideoMode::kText);
        EXPECT_NE(m.text.RowText(1).find("Palette Editor"), std::string::npos);
        // The click has to have selected entry 1 before the frame is taken, or the picture would
        // show another state.
        EXPECT_EQ(CurrentFile(), "PAL1.TNP");
        plat::Frame frame;
        plat::RenderFrame(m, frame);
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 400);
        // The frame is written before it is compared, so the PNG exists in the temporary directory
        // even when the comparison fails.
        written = plat::WritePng(frame, picture);
        EXPECT_TRUE(docs.Matches(frame));
      })
      .Alt('x');
  auto run = testing_support::RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted) << "the script ran out";
  EXPECT_EQ(run->status, 0);
  ASSERT_TRUE(written);
  const std::string png = ReadBytes(picture);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(ReadmePictures, AChangedPictureFailsNamingTheFirstDifferingPixel) {
  plat::Frame frame;
  frame.width = 7;
  frame.height = 5;
  // Pixel i is i times 0x010203, so each pixel has its own colour. The last, 34, gives 0x224466,
  // with no carry between channels.
  for (int i = 0; i < 35; ++i) frame.xrgb.push_back(0x010203u * static_cast<std::uint32_t>(i));
  testing_support::TempDir dir;
  ASSERT_TRUE(plat::WritePng(frame, dir.File("p.png")));
  const std::optional<plat::Frame> read = testing_support::ReadPng(dir.File("p.png"));
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(testing_support::SameFrame(*read, frame));

  plat::Frame changed = frame;
  // Index 3 * 7 + 5 = 26 is 0x1a, so the pixel is 1a344e; flipping the lowest green bit makes it
  // 1a354e. The second change, at (6, 4), comes later in row order and must not be the one named.
  changed.xrgb[3 * 7 + 5] ^= 0x000100u;
  changed.xrgb[4 * 7 + 6] ^= 0x010000u;
  const ::testing::AssertionResult differ = testing_support::SameFrame(*read, changed);
  ASSERT_FALSE(differ);
  EXPECT_EQ(std::string(differ.message()),
            "first differing pixel (5, 3): #1a354e in the frame, #1a344e in the picture");

  // Only the height changes, the pixel data staying at 35 entries, so the sizes themselves must be
  // compared.
  changed.height = 4;
  EXPECT_FALSE(testing_support::SameFrame(*read, changed));
  EXPECT_FALSE(testing_support::ReadPng(dir.File("missing.png")).has_value());
}

}  // namespace
