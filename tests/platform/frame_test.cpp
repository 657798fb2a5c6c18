/*
 * Checks how the machine's graphics and text screens become a frame of pixels, and how a frame
 * becomes a PNG. The rendering tests draw through a Rig's machine, call RenderFrame and read
 * pixels back; the frame is a separate picture, so it has to be rendered again after a change. The
 * PNG tests work from two sides: ReadPng and DecodePng compare the pixels, while LayoutOf takes
 * the chunks apart to see how they were stored.
 */
#include "platform/frame.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/machine_rig.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

// Frame pixels are 0xRRGGBB, the form in which the checks below compare them.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kBrown = 0xAA5500;
constexpr std::uint32_t kLightBlue = 0x5555FF;
constexpr std::uint32_t kYellow = 0xFFFF55;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Rig : testing_support::MachineRig {
  explicit Rig(MouseHardware hardware = MouseHardware::kPresent) : MachineRig({}, hardware) {}
  Frame frame;
  // Pixels lie row by row: in a 640 by 480 frame At(639, 479) is index 479 * 640 + 639 = 307199,
  // the last one. The index is not checked, so RenderFrame must have filled the frame first.
  std::uint32_t At(int x, int y) const { return frame.xrgb[y * frame.width + x]; }
  void ShowPointer() {
    // In the DOS mouse interface function 0 resets the driver, which hides the pointer, and
    // function 1 shows it, so the order matters. A reset also moves the pointer there, which is
    // why a test sets the position after this call.
    MouseRegs reset{0, 0, 0, 0}, show{1, 0, 0, 0};
    machine.mouse.Interrupt(reset);
    machine.mouse.Interrupt(show);
  }
};

// Expects text cell (row, col from 1) to show `glyph` in fg on bg.
void ExpectCell(const Rig& rig, int row, int col, const std::uint8_t* glyph, std::uint32_t fg,
                std::uint32_t bg) {
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      // Bit 7 is the leftmost pixel of a glyph row. Rows and columns count from 1, so cell (3, 5)
      // starts at pixel x = 32, y = 16.
      const bool ink = (glyph[gy] >> (7 - gx)) & 1;
      // A fatal failure returns from this helper only: a bad cell reports its first wrong pixel
      // and the calling test goes on.
      ASSERT_EQ(rig.At((col - 1) * 8 + gx, (row - 1) * 8 + gy), ink ? fg : bg)
          << "cell " << row << "," << col << " pixel " << gx << "," << gy;
    }
}

TEST(RenderFrame, GraphicsPixelsGoThroughThePaletteRegisters) {
  Rig rig;
  rig.machine.SetGraphicsMode();
  rig.machine.graphics.FillBox(10, 10, 19, 19, 2);
  rig.machine.graphics.SetPixel(0, 0, 15);
  RenderFrame(rig.machine, rig.frame);
  ASSERT_EQ(rig.frame.width, 640);
  ASSERT_EQ(rig.frame.height, 480);
  ASSERT_EQ(rig.frame.xrgb.size(), 640u * 480u);
  EXPECT_EQ(rig.At(0, 0), kWhite);
  EXPECT_EQ(rig.At(10, 10), 0x00AA00u);  // default green
  EXPECT_EQ(rig.At(639, 479), kBlack);

  // A register write recolours every pixel of its attribute, with no redraw.
  const auto pixels = rig.machine.graphics.pixels();
  // A register part has 6 bits and a frame part 8. The expected values fit v * 4 + v / 16: 63
  // gives 255 (FFh), 32 gives 130 (82h) and 21 gives 85 (55h).
  rig.machine.graphics.SetRegister(2, MakeColour(63, 32, 0));
  rig.machine.graphics.SetRegister(0, MakeColour(0, 0, 21));
  RenderFrame(rig.machine, rig.frame);
  EXPECT_EQ(rig.machine.graphics.pixels(), pixels);
  EXPECT_EQ(rig.At(10, 10), 0xFF8200u);
  EXPECT_EQ(rig.At(19, 19), 0xFF8200u);
  EXPECT_EQ(rig.At(639, 479), 0x000055u);
  EXPECT_EQ(rig.At(0, 0), kWhite);
}

TEST(RenderFrame, GraphicsPointerIsAnOutlinedArrowInTheFrameOnly) {
  Rig rig;
  rig.machine.SetGraphicsMode();
  rig.machine.graphics.FillBox(0, 0, 639, 479, 1);
  rig.machine.mouse.MoveTo(100, 50);
  RenderFrame(rig.machine, rig.frame);
  EXPECT_EQ(rig.At(100, 50), kBlue);  // hidden after start-up

  rig.ShowPointer();
  rig.machine.mouse.MoveTo(100, 50);
  RenderFrame(rig.machine, rig.frame);
  EXPECT_EQ(rig.At(100, 50), kBlack);  // the tip is outline
  EXPECT_EQ(rig.At(101, 55), kWhite);  // body
  EXPECT_EQ(rig.At(100, 60), kBlack);  // left edge
  EXPECT_EQ(rig.At(99, 55), kBlue);    // nothing left of the tip
  EXPECT_EQ(rig.At(100, 66), kBlue);   // at most 16 pixels high
  // Counted over the 16 by 16 box at the tip, which was all blue before. The loose bounds ask for
  // a body and an outline without fixing the exact shape.
  int white = 0, black = 0;
  for (int y = 50; y < 66; ++y)
    for (int x = 100; x < 116; ++x) {
      white += rig.At(x, y) == kWhite;
      black += rig.At(x, y) == kBlack;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 20);
  EXPECT_EQ(rig.machine.graphics.Pixel(101, 55), 1);  // screen memory never holds it

  // Only the tip fits here. Without clipping, the rest would wrap into other rows or run past the
  // end of the pixels.
  rig.machine.mouse.MoveTo(639, 479);  // clipped at the corner
  RenderFrame(rig.machine, rig.frame);
  EXPECT_EQ(rig.At(639, 479), kBlack);
  EXPECT_EQ(rig.At(638, 479), kBlue);
}

TEST(RenderFrame, TextCellsUseTheGlyphAndTheTextColours) {
  Rig rig;
  rig.machine.text.Put(1, 1, {'A', MakeAttr(14, 1)});
  // The last cell: 80 columns of 8 pixels give the width 640 and 50 rows of 8 the height 400.
  // Character 219 is a solid block, so the whole cell takes the foreground colour.
  rig.machine.text.Put(50, 80, {219, MakeAttr(15, 4)});
  RenderFrame(rig.machine, rig.frame);
  ASSERT_EQ(rig.frame.width, 640);
  ASSERT_EQ(rig.frame.height, 400);
  ExpectCell(rig, 1, 1, kFont8x8['A'], kYellow, kBlue);
  ExpectCell(rig, 50, 80, kFont8x8[219], kWhite, 0xAA0000);
  ExpectCell(rig, 1, 2, kFont8x8[' '], 0xAAAAAA, kBlack);  // cleared: light grey on black
}

TEST(RenderFrame, TextPointerInvertsItsCellOrShowsAnHourglass) {
  Rig rig;
  rig.machine.text.Put(3, 5, {'A', MakeAttr(14, 1)});
  // The pointer is at pixel (35, 23). Dividing by 8 gives column 4 and row 2 counted from zero, so
  // a position inside the cell, not just its corner, must select it.
  rig.machine.mouse.MoveTo(4 * 8 + 3, 2 * 8 + 7);  // inside cell row 3, column 5
  RenderFrame(rig.machine, rig.frame);
  ExpectCell(rig, 3, 5, kFont8x8['A'], kYellow, kBlue);  // kHidden

  // Yellow on blue (1Eh) inverted: light blue on brown (69h).
  rig.machine.text_pointer = TextPointer::kArrow;
  RenderFrame(rig.machine, rig.frame);
  // The colour bits flip and both intensity bits stay: 1Eh xor 77h is 69h, so foreground 14
  // becomes 9 and background 1 becomes 6.
  ExpectCell(rig, 3, 5, kFont8x8['A'], kLightBlue, kBrown);
  ExpectCell(rig, 3, 4, kFont8x8[' '], 0xAAAAAA, kBlack);

  rig.machine.text_pointer = TextPointer::kBusy;
  RenderFrame(rig.machine, rig.frame);
  int fg = 0, bg = 0, differs_from_char = 0;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const std::uint32_t p = rig.At(32 + gx, 16 + gy);
      fg += p == kLightBlue;
      bg += p == kBrown;
      // Counts the pixels whose ink disagrees with the letter A, which proves that another shape
      // is drawn and not just the inverted letter.
      differs_from_char += (p == kLightBlue) != (((kFont8x8['A'][gy] >> (7 - gx)) & 1) != 0);
    }
  // All 64 pixels must have one of the two inverted colours, so the hourglass keeps the cell's
  // colours and brings none of its own.
  EXPECT_EQ(fg + bg, 64);
  EXPECT_GT(fg, 16);
  EXPECT_GT(differs_from_char, 16);

  // With no mouse present the pointer setting has no effect, and the cell keeps its own colours.
  Rig no_mouse(MouseHardware::kVectorZero);
  no_mouse.machine.text.Put(3, 5, {'A', MakeAttr(14, 1)});
  no_mouse.machine.text_pointer = TextPointer::kArrow;
  RenderFrame(no_mouse.machine, no_mouse.frame);
  ExpectCell(no_mouse, 3, 5, kFont8x8['A'], kYellow, kBlue);
}

// Reads a PNG back through libpng as 8-bit RGB.
bool ReadPng(const std::string& path, Frame& out) {
  png_image image{};
  // libpng's simplified reader rejects an image whose version field is not set beforehand.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Chosen between the two calls, this makes libpng convert what the file stores, a palette
  // included, to three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.xrgb.resize(static_cast<std::size_t>(out.width) * out.height);
  for (std::size_t i = 0; i < out.xrgb.size(); ++i)
    out.xrgb[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
  return true;
}

TEST(WritePng, ReadsBackToTheSamePixels) {
  Rig rig;
  rig.machine.SetGraphicsMode();
  // Sixteen bands of 40 pixels fill the width; band 15 covers columns 600 to 639.
  for (int k = 0; k < 16; ++k) rig.machine.graphics.FillBox(k * 40, 0, k * 40 + 39, 479, k);
  rig.machine.graphics.SetRegister(3, MakeColour(1, 2, 3));
  rig.machine.graphics.PrintText(30, 30, "Palette", 15);
  RenderFrame(rig.machine, rig.frame);

  testing_support::TempDir dir;
  const std::string path = dir.path() + "/frame.png";
  ASSERT_TRUE(WritePng(rig.frame, path));
  Frame back;
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_EQ(back.xrgb, rig.frame.xrgb);

  EXPECT_FALSE(WritePng(rig.frame, dir.path() + "/no/such/dir/frame.png"));
  Frame empty;
  EXPECT_FALSE(WritePng(empty, dir.path() + "/empty.png"));
  // A refused frame must not leave an empty file behind.
  EXPECT_NE(access((dir.path() + "/empty.png").c_str(), F_OK), 0);
}

// The header's bit depth and colour type, and each row's filter byte after
// inflating the picture data.
struct PngLayout {
  int depth = 0;
  int colour_type = -1;
  std::vector<int> filters;
};

std::uint32_t BigEndian(const std::string& b, std::size_t at) {
  // Going through unsigned char keeps bytes of 80h and above from being sign-extended, and the
  // wider type lets the top byte shift by 24 without overflowing an int.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<unsigned char>(b[at + 1]) << 16 | static_cast<unsigned char>(b[at + 2]) << 8 |
         static_cast<unsigned char>(b[at + 3]);
}

PngLayout LayoutOf(const std::string& png, int width, int height) {
  PngLayout layout;
  std::string compressed;
  // The first 8 bytes are the PNG signature; the chunks follow it.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      // The chunk's data starts at 8, and width and height take 8 bytes more, so the depth is at
      // 16 and the colour type at 17.
      layout.depth = static_cast<unsigned char>(png[at + 16]);
      layout.colour_type = static_cast<unsigned char>(png[at + 17]);
    }
    // The picture may be split over several IDAT chunks that form one zlib stream, so they are
    // joined before inflating.
    if (type == "IDAT") compressed += png.substr(at + 8, length);
    // Length, type and checksum take 12 bytes beside the data. IHDR has 13 bytes of data, so the
    // chunk after it starts at 8 + 25 = 33.
    at += 12 + length;
  }
  const int channels = layout.colour_type == PNG_COLOR_TYPE_RGB ? 3 : 1;
  // Rows are padded to whole bytes: 13 pixels of 4 bits are 52 bits, which makes 7 bytes. One
  // filter byte precedes each row in the inflated data.
  const std::size_t stride = (static_cast<std::size_t>(width) * channels * layout.depth + 7) / 8;
  std::vector<Bytef> raw((stride + 1) * height);
  uLongf size = raw.size();
  // On failure the filters stay empty, so a comparison with 21 expected entries fails too.
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                 compressed.size()) != Z_OK ||
      size != raw.size())
    return layout;
  for (int y = 0; y < height; ++y) layout.filters.push_back(raw[y * (stride + 1)]);
  return layout;
}

// Up to 256 colours make a palette PNG of the fewest bits that hold them,
// unfiltered; more stay 8-bit RGB. Either way the pixels read back.
TEST(WritePng, FewColoursMakeAnUnfilteredPalettePng) {
  // Palette depths are 1, 2, 4 and 8 bits only, which is why 17 colours go straight from 4 to 8.
  const struct {
    int colours;
    int depth;
    int colour_type;
  } cases[] = {
      {1, 1, PNG_COLOR_TYPE_PALETTE},  {2, 1, PNG_COLOR_TYPE_PALETTE},
      {3, 2, PNG_COLOR_TYPE_PALETTE},  {16, 4, PNG_COLOR_TYPE_PALETTE},
      {17, 8, PNG_COLOR_TYPE_PALETTE}, {256, 8, PNG_COLOR_TYPE_PALETTE},
      {257, 8, PNG_COLOR_TYPE_RGB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " colours");
    // 13 pixels a row, so a row ends inside a byte at every depth below 8.
    Frame frame{13, 21, {}};
    // 7 shares no factor with the colour counts, so the 273 pixels show every colour, even all
    // 257. The mask keeps 24 bits: colour 256 is 1030500h and becomes 030500h, still unlike the
    // others.
    for (int i = 0; i < 13 * 21; ++i)
      frame.xrgb.push_back(static_cast<std::uint32_t>((i * 7 % c.colours) * 0x010305) & 0xFFFFFF);
    const std::optional<std::string> png = PngBytes(frame);
    ASSERT_TRUE(png.has_value());
    const PngLayout layout = LayoutOf(*png, 13, 21);
    EXPECT_EQ(layout.depth, c.depth);
    EXPECT_EQ(layout.colour_type, c.colour_type);
    if (c.colour_type == PNG_COLOR_TYPE_PALETTE) {
      EXPECT_EQ(layout.filters, std::vector<int>(21, PNG_FILTER_VALUE_NONE));
    }
    std::string problem;
    const std::optional<Frame> back = DecodePng(*png, problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(back->xrgb, frame.xrgb);
  }
}

}  // namespace
}  // namespace plat
