/*
 * Maps letters and digits to Alt scan codes and back by their position in three keyboard-row
 * strings, and takes waiting keys off the queue, an extended key's two characters together.
 */
#include "platform/keyboard.h"

#include <cctype>
#include <string_view>

namespace plat {
namespace {
// Scan codes of the letter keys by keyboard row, as Alt+key reports them.
constexpr std::string_view kRowQ = "QWERTYUIOP";  // 16..25
constexpr std::string_view kRowA = "ASDFGHJKL";   // 30..38
constexpr std::string_view kRowZ = "ZXCVBNM";     // 44..50
}  // namespace

std::uint8_t AltScanCode(char c) {
  // The rows hold capitals only, so 'd' is raised to 'D' first; it stands at index 2 of kRowA,
  // giving 30 + 2 = 32.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto p = kRowQ.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(16 + p);
  if (auto p = kRowA.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(30 + p);
  if (auto p = kRowZ.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(44 + p);
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
  if (c == '0') return 129;
  return 0;
}

char AltKeyLetter(std::uint8_t code) {
  if (code >= 16 && code <= 25) return kRowQ[code - 16];
  if (code >= 30 && code <= 38) return kRowA[code - 30];
  if (code >= 44 && code <= 50) return kRowZ[code - 44];
  if (code >= 120 && code <= 128) return static_cast<char>('1' + (code - 120));
  if (code == 129) return '0';
  return 0;
}

std::string Keyboard::Read() {
  if (queue_.empty()) return {};
  std::string key(1, queue_.front());
  queue_.pop_front();
  ++taken_;
  // The scan code leaves with its zero prefix, or the next Read would return it as a character;
  // the pair counts once in taken_.
  if (key[0] == '\0' && !queue_.empty()) {
    key += queue_.front();
    queue_.pop_front();
  }
  return key;
}

}  // namespace plat
