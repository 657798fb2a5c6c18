// Key presses of the window turned into the DOS keys of the machine's
// keyboard queue.
//
// Printable characters come from the window system's typed text (so the
// keyboard layout is respected), converted to CP437. Key presses give the
// keys that have no text: Enter 13, Esc 27, Tab 9, Backspace 8, Ctrl+letter
// 1..26, and the extended keys (zero, scan code): arrows, Home, End, Page
// Up, Page Down, Insert, Delete, F1..F10, Shift+Tab, Alt+letter or digit and
// Ctrl+Shift+Z (the redo key beside Ctrl+Y).
// The keypad's keys act as the navigation keys while Num Lock is off.
//
// Alt means the left Alt key: on many layouts the right one is AltGr, which
// types characters. Alt+Enter toggles full screen and is not a key.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"

namespace plat {

struct KeyAction {
  enum class Kind { kNone, kChar, kExtended, kToggleFullScreen };
  Kind kind = Kind::kNone;
  std::uint8_t code = 0;  // the character or the scan code
  // The typed text the window system sends for this key press, if any, is
  // not a key of its own (X11 sends the letter of Alt+letter as text).
  bool swallows_text = false;
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

KeyAction MapKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t mod);

// The machine's shift state: bit 0 shift, bit 1 ctrl, bit 2 alt.
int ShiftStateOf(std::uint16_t mod);

// Feeds key presses and typed text, in the order the window sends them,
// into the keyboard queue.
class KeyInput {
 public:
  // Returns true when the press asks for full screen to be toggled.
  bool KeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t mod, Keyboard& keyboard);
  void KeyUp() { swallow_text_ = false; }
  void Text(std::string_view utf8, Keyboard& keyboard);

 private:
  bool swallow_text_ = false;
};

}  // namespace plat
