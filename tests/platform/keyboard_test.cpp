/*
 * Checks that queued keys come back in the order pushed: a character as one byte, an extended key
 * as a zero byte plus its scan code, and an empty string once nothing is left.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(Keyboard, ReadsCharactersAndExtendedKeysInOrder) {
  Keyboard keys;
  EXPECT_EQ(keys.Read(), "");
  keys.PushChar('a');
  keys.PushExtended(scan::kUp);
  keys.PushChar(27);
  EXPECT_EQ(keys.Read(), "a");
  // The explicit length keeps the leading zero byte, which would otherwise end the literal.
  EXPECT_EQ(keys.Read(), std::string("\0H", 2));
  EXPECT_EQ(keys.Read(), "\x1b");
  EXPECT_EQ(keys.Read(), "");
}

TEST(Keyboard, FlushEmptiesTheQueue) {
  Keyboard keys;
  keys.PushChar('x');
  keys.PushExtended(scan::kDown);
  keys.Flush();
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(keys.Read(), "");
}

TEST(Keyboard, AltScanCodesRoundTrip) {
  const struct {
    char letter;
    std::uint8_t code;
  } cases[] = {{'Q', 16}, {'P', 25}, {'A', 30}, {'L', 38}, {'Z', 44}, {'M', 50},
               {'o', 24}, {'1', 120}, {'0', 129}};
  for (const auto& c : cases) {
    EXPECT_EQ(AltScanCode(c.letter), c.code) << c.letter;
    // The way back yields capitals: 'o' gives 24, and 24 gives 'O'.
    EXPECT_EQ(AltKeyLetter(c.code), std::toupper(c.letter)) << c.letter;
  }
  EXPECT_EQ(AltScanCode('-'), 0);
  EXPECT_EQ(AltKeyLetter(scan::kUp), 0);
}

}  // namespace
}  // namespace plat
