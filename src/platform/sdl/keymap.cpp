/*
 * Turns window key events into pushes on the DOS keyboard queue. MapKeyDown decides from the key,
 * its position and the modifiers alone; KeyInput acts on the decision and remembers in
 * swallow_text_ whether the text that follows belongs to a press already handled. A plain letter
 * gives kNone without swallowing and so arrives through Text, while Enter or Ctrl+letter is pushed
 * by KeyDown and its text dropped. KeyDown therefore has to come before the Text of the same
 * press.
 */
#include "platform/sdl/keymap.h"

#include "platform/sdl/cp437_text.h"

namespace plat {
namespace {

KeyAction Char(std::uint8_t code) {
  return {KeyAction::Kind::kChar, code, true};
}
KeyAction Extended(std::uint8_t code) {
  return {KeyAction::Kind::kExtended, code, true};
}

// The extended key of a navigation key, 0 when it is none. The keypad's
// keys count only while Num Lock is off (with it on they type digits).
std::uint8_t NavigationScanCode(SDL_Keycode key, bool num_lock) {
  switch (key) {
    case SDLK_UP:
      return scan::kUp;
    case SDLK_DOWN:
      return scan::kDown;
    case SDLK_LEFT:
      return scan::kLeft;
    case SDLK_RIGHT:
      return scan::kRight;
    case SDLK_HOME:
      return scan::kHome;
    case SDLK_END:
      return scan::kEnd;
    case SDLK_PAGEUP:
      return scan::kPageUp;
    case SDLK_PAGEDOWN:
      return scan::kPageDown;
    case SDLK_INSERT:
      return scan::kInsert;
    case SDLK_DELETE:
      return scan::kDelete;
    default:
      break;
  }
  // With Num Lock on, a keypad digit ends as kNone in MapKeyDown, and its typed text supplies the
  // character.
  if (num_lock) return 0;
  switch (key) {
    case SDLK_KP_8:
      return scan::kUp;
    case SDLK_KP_2:
      return scan::kDown;
    case SDLK_KP_4:
      return scan::kLeft;
    case SDLK_KP_6:
      return scan::kRight;
    case SDLK_KP_7:
      return scan::kHome;
    case SDLK_KP_1:
      return scan::kEnd;
    case SDLK_KP_9:
      return scan::kPageUp;
    case SDLK_KP_3:
      return scan::kPageDown;
    case SDLK_KP_0:
      return scan::kInsert;
    case SDLK_KP_PERIOD:
      return scan::kDelete;
    default:
      return 0;
  }
}

// The letter (lower case) or digit of a key: from the layout's key code,
// else, for layouts whose letters are not Latin, from the key's position.
char LetterOrDigit(SDL_Keycode key, SDL_Scancode scancode) {
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return static_cast<char>(key);
  // On a Cyrillic layout, the key in the place of C gives 'c' here, so Ctrl and Alt combinations
  // still work.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  // SDL numbers the 0 key after 9, so the range above cannot cover it.
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

KeyAction MapKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t mod) {
  const bool shift = mod & KMOD_SHIFT;
  const bool ctrl = mod & KMOD_CTRL;
  const bool alt = mod & KMOD_LALT;

  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    // Either Alt key counts here, unlike `alt`, which is the left one only.
    if (mod & KMOD_ALT) return {KeyAction::Kind::kToggleFullScreen, 0, true};
    return Char(13);
  }
  if (key == SDLK_ESCAPE) return Char(27);
  if (key == SDLK_BACKSPACE) return Char(8);
  if (key == SDLK_TAB) return shift ? Extended(scan::kShiftTab) : Char(9);
  if (key >= SDLK_F1 && key <= SDLK_F10)
    return Extended(static_cast<std::uint8_t>(scan::kF1 + (key - SDLK_F1)));
  if (const std::uint8_t nav = NavigationScanCode(key, mod & KMOD_NUM)) return Extended(nav);

  const char letter = LetterOrDigit(key, scancode);
  if (alt && letter) return Extended(AltScanCode(letter));
  // Tested before the plain Ctrl+letter case, which would turn this press into 26, the same as
  // Ctrl+Z.
  if (ctrl && shift && letter == 'z') return Extended(scan::kCtrlShiftZ);
  // Ctrl+C gives 'c' - 'a' + 1 = 3. Digits fail this test and fall through to kNone.
  if (ctrl && letter >= 'a' && letter <= 'z')
    return Char(static_cast<std::uint8_t>(letter - 'a' + 1));
  // Anything else held with Ctrl or Alt is no DOS key, and its text is
  // not typed either.
  return {KeyAction::Kind::kNone, 0, ctrl || alt};
}

int ShiftStateOf(std::uint16_t mod) {
  // Both Alt keys set bit 2 here; Shift with Alt gives 1 | 4 = 5.
  return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0);
}

bool KeyInput::KeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t mod,
                       Keyboard& keyboard) {
  const KeyAction action = MapKeyDown(key, scancode, mod);
  // Set anew on each press, so a flag left by a key that sent no text cannot swallow the text of
  // the next one.
  swallow_text_ = action.swallows_text;
  switch (action.kind) {
    case KeyAction::Kind::kChar:
      keyboard.PushChar(action.code);
      break;
    case KeyAction::Kind::kExtended:
      keyboard.PushExtended(action.code);
      break;
    case KeyAction::Kind::kToggleFullScreen:
      return true;
    case KeyAction::Kind::kNone:
      break;
  }
  return false;
}

void KeyInput::Text(std::string_view utf8, Keyboard& keyboard) {
  // One press swallows one text event at most; the flag is cleared as it is used.
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  for (const char c : Utf8ToCp437(utf8)) keyboard.PushChar(static_cast<std::uint8_t>(c));
}

}  // namespace plat
