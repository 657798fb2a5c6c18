// The keyboard as DOS programs read it: a queue of keys, each either one
// character or, for an extended key, a zero character followed by its scan
// code. Reading never waits.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace plat {

// Scan codes of the extended keys the program and the toolkit use.
namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;  // 'H'
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;   // 'K'
inline constexpr std::uint8_t kRight = 77;  // 'M'
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;  // 'P'
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
// Ctrl+Shift+Z, which the BIOS gives as Ctrl+Z: a code of its own (Z's scan
// code with the high bit set, which no BIOS key uses) so that a program can
// tell it from Ctrl+Z.
inline constexpr std::uint8_t kCtrlShiftZ = 0xAC;
}  // namespace scan

// Alt+letter and Alt+digit scan codes (the access keys); 0 when none.
std::uint8_t AltScanCode(char letter_or_digit);
// The upper-case letter or digit of an Alt scan code; 0 when it is none.
char AltKeyLetter(std::uint8_t scan_code);

class Keyboard {
 public:
  void PushChar(std::uint8_t ch) {
    queue_.push_back(static_cast<char>(ch));
    ++count_;
  }
  void PushExtended(std::uint8_t scan_code) {
    queue_.push_back('\0');
    queue_.push_back(static_cast<char>(scan_code));
    ++count_;
  }
  // "" when nothing is waiting, else one key (one or two characters).
  std::string Read();
  void Flush() { queue_.clear(); }
  bool Empty() const { return queue_.empty(); }
  // How many keys have ever been pushed; tells a poll that input arrived.
  std::uint64_t pushed() const { return count_; }
  // How many keys have ever been read; tells a poll that input was taken.
  std::uint64_t taken() const { return taken_; }

 private:
  std::deque<char> queue_;
  std::uint64_t count_ = 0;
  std::uint64_t taken_ = 0;
};

}  // namespace plat
