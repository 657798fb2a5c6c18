// The editor's entry screen and a session of mouse actions and letter keys
// against digests taken before undo, keyboard editing and the values view
// were added: those work only through their own keys, so everything else
// must stay as it was to the pixel, the register and the byte. A change of
// the picture that is meant must update the digests printed on failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor_fixture.h"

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

TEST(EditorUnchanged, EntryScreenAndAMouseAndLetterKeySession) {
  EditorRun run;
  std::uint64_t entry = 0;
  std::uint64_t after = 0;
  run.Move(320, 330).Check([&](plat::Machine& m) { entry = ScreenDigest(m.graphics); });
  run.Move(100, 200)                      // over the bars
      .Press(82 + 30, CellMidY(10) - 10)  // the red bar of cell 10
      .Move(82 + 50, CellMidY(10) - 10)
      .Release()
      .Press(kColumnX, CellMidY(5))  // colour 5 dragged onto cell 9
      .Move(kColumnX, CellMidY(7))
      .Move(kColumnX, CellMidY(9))
      .Release()
      .Key('c')
      .ClickCell(3)
      .Click(editor_test::kPasteX, kMenuY)
      .ClickCell(12)
      .Click(editor_test::kFlipX, kMenuY)
      .ClickCell(4)
      .ClickCell(8)
      .Key('i')
      .ClickCell(2)
      .ClickCell(7)
      .Ext(77)  // Right: the slider one step up
      .Ext(77)
      .Key('d')
      .Key('g')
      .ClickCell(9)
      .ClickCell(13)
      .Click(340, 445)
      .Click(356, 388)  // Cancel
      .Move(236, kMenuY)
      .Check([&](plat::Machine& m) { after = ScreenDigest(m.graphics); })
      .Key('s');
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(entry, 17849576443573990959u) << "entry screen digest";
  EXPECT_EQ(after, 16824529868251701588u) << "session screen digest";
  EXPECT_EQ(BytesDigest(run.dir.Read("TEST.TNP")), 16691925164758268254u) << "saved file digest";
}

}  // namespace
