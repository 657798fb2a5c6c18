// The editor's entry screen and a session of mouse actions and letter keys
// against digests taken before undo, keyboard editing and the values view
// were added: those work only through their own keys, so everything else
// must stay as it was to the pixel, the register and the byte.
//
// A digest tells only that something changed, so each step of the session
// is also compared with its picture in tests/fixtures/unchanged-session/
// (taken where the digests still held). A step that differs names its first
// differing pixel with both colours and writes the frame it drew beside the
// system's temporary files, to be looked at next to the reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/frame.h"
#include "support/readme_picture.h"

namespace {

using editor_test::CellMidY;
using editor_test::EditorRun;
using editor_test::kColumnX;
using editor_test::kMenuY;

std::uint64_t Fnv1a(std::uint64_t h, std::uint8_t byte) {
  return (h ^ byte) * 0x100000001b3ull;
}

// The screen's pixels and its sixteen palette registers.
std::uint64_t ScreenDigest(const plat::GraphicsScreen& g) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t p : g.Capture(0, 0, 639, 479).pixels) h = Fnv1a(h, p);
  for (ColourValue v : g.registers())
    for (int shift = 0; shift < 32; shift += 8) h = Fnv1a(h, static_cast<std::uint8_t>(v >> shift));
  return h;
}

std::uint64_t BytesDigest(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : bytes) h = Fnv1a(h, static_cast<std::uint8_t>(c));
  return h;
}

// Compares the screen with the step's reference picture; on a difference
// writes the frame drawn and names it.
::testing::AssertionResult ScreenAsBefore(const plat::Machine& m, const std::string& picture) {
  plat::Frame frame;
  plat::RenderFrame(m, frame);
  const std::string reference = std::string(PALMAKER_FIXTURES) + "/unchanged-session/" + picture;
  const std::optional<plat::Frame> before = testing_support::ReadPng(reference);
  ::testing::AssertionResult same = before ? testing_support::SameFrame(*before, frame)
                                           : ::testing::AssertionFailure()
                                                 << "cannot read the reference " << reference;
  if (same) return same;
  const std::filesystem::path drawn =
      std::filesystem::temp_directory_path() / "palmaker-unchanged-session" / picture;
  std::error_code ec;
  std::filesystem::create_directories(drawn.parent_path(), ec);
  const bool written = plat::WritePng(frame, drawn.string());
  return ::testing::AssertionFailure()
         << same.message() << "; the frame drawn is "
         << (written ? "written to " + drawn.string() : "not written (cannot write it)")
         << ", the reference is " << reference;
}

// A check of the screen after `step`, named for the failure.
std::function<void(plat::Machine&)> ExpectScreen(const char* step, const char* picture) {
  return [step, picture](plat::Machine& m) { EXPECT_TRUE(ScreenAsBefore(m, picture)) << step; };
}

TEST(EditorUnchanged, EntryScreenAndAMouseAndLetterKeySession) {
  EditorRun run;
  std::uint64_t entry = 0;
  std::uint64_t after = 0;
  run.Move(320, 330)
      .Check([&](plat::Machine& m) { entry = ScreenDigest(m.graphics); })
      .Check(ExpectScreen("the entry screen", "entry.png"));
  run.Move(100, 200)                      // over the bars
      .Press(82 + 30, CellMidY(10) - 10)  // the red bar of cell 10
      .Move(82 + 50, CellMidY(10) - 10)
      .Release()
      .Press(kColumnX, CellMidY(5))  // colour 5 dragged onto cell 9
      .Move(kColumnX, CellMidY(7))
      .Move(kColumnX, CellMidY(9))
      .Release()
      .Check(ExpectScreen("after the red bar's drag and colour 5 dropped on cell 9", "drags.png"))
      .Key('c')
      .ClickCell(3)
      .Click(editor_test::kPasteX, kMenuY)
      .ClickCell(12)
      .Click(editor_test::kFlipX, kMenuY)
      .ClickCell(4)
      .ClickCell(8)
      .Check(ExpectScreen("after copy to 3, paste, and flip of 12 with 4 to 8", "paste-flip.png"))
      .Key('i')
      .ClickCell(2)
      .ClickCell(7)
      .Check(ExpectScreen("after interpolating from 2 to 7", "interpolate.png"))
      .Ext(77)  // Right: the slider one step up
      .Ext(77)
      .Key('d')
      .Key('g')
      .Check(ExpectScreen("after two Right presses, d and g", "slider-keys.png"))
      .ClickCell(9)
      .ClickCell(13)
      .Click(340, 445)
      .Click(356, 388)  // Cancel
      .Move(236, kMenuY)
      .Check([&](plat::Machine& m) { after = ScreenDigest(m.graphics); })
      .Check(ExpectScreen("after the gamma form's Cancel", "session.png"))
      .Key('s');
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(entry, 17849576443573990959u) << "entry screen digest";
  EXPECT_EQ(after, 16824529868251701588u) << "session screen digest";
  const std::string saved = run.dir.Read("TEST.TNP");
  EXPECT_EQ(BytesDigest(saved), 16691925164758268254u) << "saved file digest";
  EXPECT_EQ(saved,
            "Test_palette\r\n 3998722 \r\n 3933442 \r\n 3868419 \r\n 3803140 \r\n 3738117 \r\n"
            " 3738630 \r\n 3868676 \r\n 3803653 \r\n 3478578 \r\n 3413515 \r\n 3933699 \r\n"
            " 3283469 \r\n 3218446 \r\n")
      << "the file saved";
}

}  // namespace
