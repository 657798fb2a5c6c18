// The README's before-and-after of a tuned palette: the built-in false
// colour palette in the viewer under greyscale, as it is and as
// `palmaker tune` leaves it (docs/tune-before.png, docs/tune-after.png),
// compared pixel for pixel.
#include <gtest/gtest.h>

#include "colour/palette_tune.h"
#include "core/builtin_pals.h"
#include "platform/frame.h"
#include "support/readme_picture.h"
#include "viewer/viewer_rig.h"

namespace viewer_test {
namespace {

TEST(ViewerPictures, ATunedPaletteBeforeAndAfterInGreyscale) {
  const Colours before = kBuiltInPals[1].colours;
  const colour::TuneResult tuned = colour::TunePalette(before, {});
  ASSERT_TRUE(tuned.met);
  const struct {
    const char* file;
    Colours colours;
  } pictures[] = {{"tune-before.png", before}, {"tune-after.png", tuned.colours}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.file);
    testing_support::ReadmePicture docs(p.file);
    ViewerRig rig;
    rig.WritePal("pal1.tnp", "Std_False_Colour", p.colours);
    rig.LoadList({Item("Std False Colour", "PAL1.TNP")});
    for (int i = 0; i < 4; ++i) rig.Key('V');  // to greyscale
    bool drawn = false;
    rig.Check([&](plat::Machine& m) {
      plat::Frame frame;
      plat::RenderFrame(m, frame);
      EXPECT_TRUE(docs.Matches(frame));
      drawn = true;
    });
    rig.Esc();
    rig.Run();
    EXPECT_TRUE(drawn);
  }
}

}  // namespace
}  // namespace viewer_test
