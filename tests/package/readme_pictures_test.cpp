// The README's pictures of the list form and the editor, taken from a first
// start of the whole program in an empty directory, so they show what a
// user sees and stay current: docs/list-form.png and docs/editor.png.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/builtin_pals.h"
#include "platform/frame.h"
#include "platform/toolkit/toolkit.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

std::string DocsPath(const std::string& name) {
  return std::string(PALMAKER_FIXTURES) + "/../../docs/" + name;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Renders what a person sees and writes it to docs/<name>.
bool WritePicture(const plat::Machine& m, const std::string& name, int height) {
  plat::Frame frame;
  plat::RenderFrame(m, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, height);
  return plat::WritePng(frame, DocsPath(name));
}

TEST(ReadmePictures, ListFormAndEditorOfAFirstStart) {
  testing_support::TempDir dir;
  const BuiltInPal& shown = kBuiltInPals[1];  // the second entry of the selected list
  bool list_written = false;
  bool editor_written = false;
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
        list_written = WritePicture(m, "list-form.png", 400);
      })
      .Alt('e')       // Edit: the description form
      .Enter()        // its Edit button: the colour editor
      .Move(37, 200)  // over the colour column, whose help the area shows
      .Wait(100)
      .Call([&](plat::Machine& m) {
        ASSERT_EQ(m.mode(), plat::VideoMode::kGraphics);
        for (int k = 1; k <= 13; ++k)
          EXPECT_EQ(m.graphics.Register(k + 1), shown.colours[k - 1]) << "colour " << k;
        editor_written = WritePicture(m, "editor.png", 480);
      })
      .Key('a')  // Abandon
      .Wait(200)
      .Alt('x');
  auto run = testing_support::RunProgramHeadless(dir.path(), script);
  ASSERT_FALSE(run->exhausted) << "the script ran out";
  EXPECT_EQ(run->status, 0);
  EXPECT_TRUE(list_written);
  EXPECT_TRUE(editor_written);
  for (const char* name : {"list-form.png", "editor.png"})
    EXPECT_EQ(ReadBytes(DocsPath(name)).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
}

}  // namespace
