// The README's picture of the list form, taken from a first start of the
// whole program in an empty directory, so it shows what a user sees. With
// PALMAKER_UPDATE_DOCS set (test.sh sets it) it goes to docs/list-form.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/frame.h"
#include "platform/toolkit/toolkit.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ReadmePictures, ListFormOfAFirstStart) {
  testing_support::TempDir dir;
  const std::string picture = dir.File("list-form.png");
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
        EXPECT_EQ(tk::ControlOf<tk::Label>("MainPal", "LabCurFileName").caption(), "PAL1.TNP");
        plat::Frame frame;
        plat::RenderFrame(m, frame);
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 400);
        written = plat::WritePng(frame, picture);
      })
      .Alt('x');
  auto run = testing_support::RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted) << "the script ran out";
  EXPECT_EQ(run->status, 0);
  ASSERT_TRUE(written);
  const std::string png = ReadBytes(picture);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  if (std::getenv("PALMAKER_UPDATE_DOCS")) {
    std::ofstream docs(std::string(PALMAKER_DOCS_DIR) + "/list-form.png",
                       std::ios::binary | std::ios::trunc);
    docs << png;
    EXPECT_TRUE(docs.good());
  }
}

}  // namespace
