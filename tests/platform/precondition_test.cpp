// Stated preconditions are checked in builds with PALMAKER_ASSERTS (debug,
// sanitizers, fuzzing): a broken one ends the process naming the condition.
#include <gtest/gtest.h>

#include "platform/graphics_screen.h"
#include "platform/text_screen.h"

namespace {

TEST(Preconditions, APointOffTheScreenEndsTheProcessNamingTheCondition) {
#if !PALMAKER_ASSERTS
  GTEST_SKIP() << "preconditions are checked in debug and sanitizer builds";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const plat::GraphicsScreen graphics;
  const plat::TextScreen text;
  EXPECT_EQ(graphics.Pixel(639, 479), 0);
  EXPECT_EQ(text.At(50, 80).ch, ' ');
  EXPECT_DEATH((void)graphics.Pixel(640, 0), "precondition failed: x >= 0 && x < kWidth");
  EXPECT_DEATH((void)graphics.Pixel(0, -1), "precondition failed");
  EXPECT_DEATH((void)text.At(51, 1), "precondition failed: row >= 1");
  EXPECT_DEATH((void)text.At(1, 0), "precondition failed");
#endif
}

}  // namespace
