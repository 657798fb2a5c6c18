// Renders the viewer as a person sees it on each background, writes it as a
// PNG and compares it pixel for pixel with the picture the README shows
// (docs/viewer-black.png, docs/viewer-white.png), and the same palette under
// each simulated vision (docs/viewer-deuteranopia.png and the others).
#include <gtest/gtest.h>

#include "colour/colour_science.h"
#include "platform/frame.h"
#include "support/readme_picture.h"
#include "viewer/viewer_rig.h"

namespace viewer_test {
namespace {

// Entry k - 1 holds colour k, which the viewer shows through register k + 1. The two ends differ
// plainly, blue at [0] and red at [12], so a palette drawn the wrong way round changes the far
// corner cell.
const Colours kSpectrum = {
    plat::MakeColour(9, 9, 63),  plat::MakeColour(9, 27, 63), plat::MakeColour(9, 45, 63),
    plat::MakeColour(9, 63, 63), plat::MakeColour(9, 63, 45), plat::MakeColour(9, 63, 27),
    plat::MakeColour(9, 63, 9),  plat::MakeColour(27, 63, 9), plat::MakeColour(45, 63, 9),
    plat::MakeColour(63, 63, 9), plat::MakeColour(63, 45, 9), plat::MakeColour(63, 27, 9),
    plat::MakeColour(63, 9, 9)};

TEST(ViewerPictures, RendersAndWritesBothBackgrounds) {
  testing_support::ReadmePicture black("viewer-black.png");
  testing_support::ReadmePicture white("viewer-white.png");
  // The farthest cell uses attribute 2 on black, hence colour 1 (kSpectrum[0]), and attribute 14
  // on white, hence colour 13 (kSpectrum[12]). The nearest cell is white on black and black on
  // white.
  const struct {
    const char* file;
    bool white;
    std::uint32_t nearest;     // cell (12, 19)
    std::uint32_t far_corner;  // cell (31, 1)
    testing_support::ReadmePicture& docs;
  } pictures[] = {
      {"viewer-black.png", false, plat::ToRgb(4144959), plat::ToRgb(kSpectrum[0]), black},
      {"viewer-white.png", true, plat::ToRgb(0), plat::ToRgb(kSpectrum[12]), white},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.file);
    ViewerRig rig;
    rig.WritePal("spectrum.tnp", "Spectrum", kSpectrum);
    rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
    // Index 1 makes the viewer open on Spectrum, so no step key is needed before the picture is
    // taken.
    rig.LoadList({Item("Ocean Deep", "PAL1.TNP"), Item("Spectrum", "SPECTRUM.TNP")}, 1);
    if (p.white) rig.Key('W');
    bool written = false;
    rig.Check([&](plat::Machine& m) {
      plat::Frame frame;
      plat::RenderFrame(m, frame);
      // A failed ASSERT leaves just this lambda, before the pixel indexing that relies on a width
      // of 640. `written` then stays false and fails the test after Run().
      ASSERT_EQ(frame.width, 640);
      ASSERT_EQ(frame.height, 480);
      // Cell (12, 19) starts at x 16 * 12 + 40 = 232 and y 12 * 19 + 24 = 252, so pixel (240, 258)
      // lies well inside it.
      EXPECT_EQ(frame.xrgb[258 * 640 + 240], p.nearest);
      EXPECT_EQ(frame.xrgb[40 * 640 + 550], p.far_corner);
      written = plat::WritePng(frame, rig.dir.File(p.file));
      EXPECT_TRUE(p.docs.Matches(frame));
    });
    rig.Esc();
    rig.Run();
    ASSERT_TRUE(written);
    EXPECT_EQ(rig.dir.Read(p.file).substr(0, 8), "\x89PNG\r\n\x1a\n");
  }
}

TEST(ViewerPictures, DrawsEachSimulatedVision) {
  const struct {
    const char* file;
    colour::Vision vision;
  } pictures[] = {{"viewer-deuteranopia.png", colour::Vision::kDeuteranopia},
                  {"viewer-protanopia.png", colour::Vision::kProtanopia},
                  {"viewer-tritanopia.png", colour::Vision::kTritanopia},
                  {"viewer-greyscale.png", colour::Vision::kGreyscale}};
  ViewerRig rig;
  rig.WritePal("spectrum.tnp", "Spectrum", kSpectrum);
  rig.LoadList({Item("Spectrum", "SPECTRUM.TNP")});
  int checks = 0;
  // One session serves all four pictures, with one V before each, so the rows must stand in the
  // order in which V moves through the visions. The lambdas keep references to the rows and run
  // later, inside Run().
  for (const auto& p : pictures) {
    rig.Key('V');
    rig.Check([&p, &checks](plat::Machine& m) {
      SCOPED_TRACE(p.file);
      ++checks;
      testing_support::ReadmePicture docs(p.file);
      plat::Frame frame;
      plat::RenderFrame(m, frame);
      // The far corner cell (31, 1) shows colour 1 as that reader sees it.
      EXPECT_EQ(frame.xrgb[40 * 640 + 550],
                plat::ToRgb(colour::SimulateLevels(kSpectrum[0], p.vision)));
      EXPECT_TRUE(docs.Matches(frame));
    });
  }
  rig.Esc();
  rig.Run();
  EXPECT_EQ(checks, 4);
}

}  // namespace
}  // namespace viewer_test
