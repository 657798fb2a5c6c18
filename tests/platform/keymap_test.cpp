// The window's key presses and typed text as DOS keys.
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sdl/cp437_text.h"

namespace plat {
namespace {

using Kind = KeyAction::Kind;

// Even a plain character swallows text, so a press that already queued its code is not typed a
// second time by a text event.
KeyAction Ch(std::uint8_t code) {
  return {Kind::kChar, code, true};
}
KeyAction Ext(std::uint8_t code) {
  return {Kind::kExtended, code, true};
}
// The press queues nothing itself and lets the text event that follows supply the character.
KeyAction TypesText() {
  return {Kind::kNone, 0, false};
}
// Also queues nothing, but drops the text too, so Alt+comma leaves no comma behind.
KeyAction Nothing() {
  return {Kind::kNone, 0, true};
}

// The table fixes which modifier wins. Alt beats Ctrl, so Ctrl+Alt+A gives 30 and not 1. Right Alt
// with a letter leaves the press to typed text, yet right Alt+Enter still toggles full screen.
// Letters follow the layout's keycode (AZERTY Alt+A sits on scancode Q), and the scancode decides
// only when the keycode is no Latin letter, as with 0x0444. Ctrl with a letter gives its place in
// the alphabet, so Z is 26.
TEST(KeyMap, KeyPressesAsDosKeys) {
  const struct {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::uint16_t mod;
    KeyAction expected;
  } cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, Ch(13)},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Ch(13)},
      {"Alt+Enter",
       SDLK_RETURN,
       SDL_SCANCODE_RETURN,
       KMOD_LALT,
       {Kind::kToggleFullScreen, 0, true}},
      {"right Alt+Enter",
       SDLK_RETURN,
       SDL_SCANCODE_RETURN,
       KMOD_RALT,
       {Kind::kToggleFullScreen, 0, true}},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, Ch(27)},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, Ch(9)},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, Ext(15)},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, Ch(8)},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, Ext('H')},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, Ext('K')},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, Ext('M')},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, Ext('P')},
      {"Shift+Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_RSHIFT, Ext('P')},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, Ext(71)},
      {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, Ext(79)},
      {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, Ext(73)},
      {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, Ext(81)},
      {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, Ext(82)},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, Ext(83)},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, Ext(59)},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, Ext(68)},
      {"F11 is no DOS key", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, TypesText()},
      {"keypad 8, Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, Ext('H')},
      {"keypad . Num Lock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, Ext(83)},
      {"keypad 8, Num Lock on types", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, TypesText()},
      {"letter types", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, TypesText()},
      {"shifted letter types", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, TypesText()},
      {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, Ext(30)},
      {"Alt+Shift+P", SDLK_p, SDL_SCANCODE_P, KMOD_LALT | KMOD_LSHIFT, Ext(25)},
      {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT | KMOD_NUM, Ext(50)},
      {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, Ext(120)},
      {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, Ext(129)},
      {"Alt+A on a Cyrillic layout", 0x0444, SDL_SCANCODE_A, KMOD_LALT, Ext(30)},
      {"AZERTY Alt+A is the layout's A", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, Ext(30)},
      {"AltGr types", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, TypesText()},
      {"Alt+comma is nothing", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, Nothing()},
      {"Alt+Up stays Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, Ext('H')},
      {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, Ch(1)},
      {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, Ch(26)},
      {"Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, Ch(3)},
      {"Ctrl+Y", SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL, Ch(25)},
      {"Ctrl+Shift+Z is a key of its own", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_RSHIFT,
       Ext(0xAC)},
      {"Ctrl+Shift+Z on AZERTY", SDLK_z, SDL_SCANCODE_W, KMOD_RCTRL | KMOD_LSHIFT, Ext(0xAC)},
      {"Ctrl+1 is nothing", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, Nothing()},
      {"Ctrl+Alt+A is Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, Ext(30)},
      {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, TypesText()},
  };
  for (const auto& c : cases) {
    // The three fields are compared one by one, so a failure names the row and shows which part of
    // the action differs.
    const KeyAction got = MapKeyDown(c.key, c.scancode, c.mod);
    EXPECT_EQ(got.kind, c.expected.kind) << c.what;
    EXPECT_EQ(got.code, c.expected.code) << c.what;
    EXPECT_EQ(got.swallows_text, c.expected.swallows_text) << c.what;
  }
}

// Either side of a modifier sets the same bit: Shift 1, Ctrl 2, Alt 4. Num Lock and Caps Lock add
// nothing, and all three together give 1 + 2 + 4 = 7.
TEST(KeyMap, ShiftStateFromModifiers) {
  EXPECT_EQ(ShiftStateOf(KMOD_NONE), 0);
  EXPECT_EQ(ShiftStateOf(KMOD_RSHIFT | KMOD_NUM | KMOD_CAPS), 1);
  EXPECT_EQ(ShiftStateOf(KMOD_LCTRL), 2);
  EXPECT_EQ(ShiftStateOf(KMOD_RALT), 4);
  EXPECT_EQ(ShiftStateOf(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT), 7);
}

// Key presses and typed text in the order the window system sends them.
class KeyInputTest : public testing::Test {
 protected:
  void Down(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t mod = KMOD_NONE) {
    // KeyDown returns true for a full-screen toggle; any key it produces goes to the keyboard
    // queue instead.
    toggles += input.KeyDown(key, scancode, mod, keyboard) ? 1 : 0;
  }
  // Drains the queue into one string. An extended key starts with a zero byte but is not empty, so
  // the loop stops only when no key is left.
  std::string Queue() {
    std::string all;
    for (std::string key = keyboard.Read(); !key.empty(); key = keyboard.Read()) all += key;
    return all;
  }
  // One KeyInput serves the whole test, because whether a text event is typed depends on the press
  // before it.
  KeyInput input;
  Keyboard keyboard;
  int toggles = 0;
};

// The first "f" is dropped because Alt+F already queued a key; the second follows a plain press
// and is typed.
TEST_F(KeyInputTest, TextOfAltLetterIsNotTyped) {
  Down(SDLK_f, SDL_SCANCODE_F, KMOD_LALT);
  input.Text("f", keyboard);  // X11 sends the letter as text too
  input.KeyUp();
  Down(SDLK_f, SDL_SCANCODE_F);
  input.Text("f", keyboard);
  input.KeyUp();
  // '!' is byte 33, the scan code of Alt+F, so the queue holds 0, 33 and then the typed 'f'.
  EXPECT_EQ(Queue(), std::string("\0!f", 3));
}

// Swallowing must not outlast its own key press: if Alt+X brings no text event, the next plain
// letter still has to get through.
TEST_F(KeyInputTest, AltLetterWithoutTextDoesNotSwallowLaterTyping) {
  Down(SDLK_x, SDL_SCANCODE_X, KMOD_LALT);  // no text event follows
  input.KeyUp();
  Down(SDLK_y, SDL_SCANCODE_Y);
  input.Text("y", keyboard);
  EXPECT_EQ(Queue(), std::string("\0-y", 3));
}

// Auto-repeat sends further presses with no release between them, so each press must queue its key
// and drop its own text. Three rounds give three pairs of 0 and 30.
TEST_F(KeyInputTest, RepeatedAltLetterGivesOneKeyPerRepeat) {
  for (int i = 0; i < 3; ++i) {
    Down(SDLK_a, SDL_SCANCODE_A, KMOD_LALT);
    input.Text("a", keyboard);
  }
  EXPECT_EQ(Queue(), std::string("\0\x1e\0\x1e\0\x1e", 6));
}

// Neither press queues a key, so both characters come from the text events. The second arrives as
// two UTF-8 bytes and is queued as the single CP437 byte 0x82.
TEST_F(KeyInputTest, AltGrCharacterAndUpperHalfAreTyped) {
  Down(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT);
  input.Text("@", keyboard);
  input.KeyUp();
  Down(SDLK_e, SDL_SCANCODE_2);
  input.Text("\xc3\xa9", keyboard);  // é
  EXPECT_EQ(Queue(), "@\x82");
}

TEST_F(KeyInputTest, AltEnterTogglesFullScreenAndIsNoKey) {
  Down(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  input.KeyUp();
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(Queue(), "");
  Down(SDLK_RETURN, SDL_SCANCODE_RETURN);
  // Plain Enter leaves the count at 1 and queues a carriage return, so the earlier Alt+Enter has
  // no lasting effect.
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(Queue(), "\r");
}

TEST(Cp437Text, ConvertsUtf8) {
  // Characters without a code and malformed sequences vanish with no placeholder, while the valid
  // text after them survives: "\xc3(" still yields "(". Some literals are split so that a
  // following 'a' or 'b' is not read as part of the hex escape.
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"Az 09 ~!", "Az 09 ~!"},
      {"\xc3\x87\xc3\xbc", "\x80\x81"},          // Çü
      {"\xc3\x9f", "\xe1"},                      // ß
      {"\xe2\x96\x91\xe2\x95\xac", "\xb0\xce"},  // ░╬
      {"\xc2\xa0", "\xff"},                      // no-break space
      {"\xe2\x82\xac"
       "x",
       "x"},                     // € has no code
      {"\xf0\x9f\x98\x80", ""},  // emoji
      {"\t\x7f", ""},            // control characters
      {"\xc3(", "("},            // cut sequence
      {"\xc0\xaf"
       "a",
       "a"},  // overlong '/'
      {"\xed\xa0\x80"
       "b",
       "b"},             // surrogate
      {"\xe2\x96", ""},  // truncated at the end
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437Text, EveryUpperHalfCodeHasExactlyOneCharacter) {
  // A multiset keeps duplicates, so a count of 1 rules out both a missing code and two characters
  // sharing one.
  std::multiset<int> codes;
  // The range starts at U+00A0 because the no-break space maps to 0xFF; codes below 0x80 are left
  // out of the tally.
  for (char32_t u = 0xA0; u < 0x2600; ++u)
    if (auto code = Cp437FromUnicode(u); code && *code >= 0x80) codes.insert(*code);
  for (int code = 0x80; code <= 0xFF; ++code) EXPECT_EQ(codes.count(code), 1u) << code;
  // 0x80 to 0xFF is 128 codes, so this total also shows that nothing outside that range was
  // collected.
  EXPECT_EQ(codes.size(), 128u);
}

}  // namespace
}  // namespace plat
