/*
 * Builds the name of a temporary file and reads the writer's process id back out of one.
 * TemporaryName shortens only the target, so the tail that TemporaryWriter parses stays whole.
 * Parsing starts from the last dot, so dots within the target do not matter.
 */
#include "platform/temporary_name.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace plat {
namespace {

// Marks the name as this program's, so that a user's own dot-file of a like
// form (".backup.2025-01") is never taken for a temporary and removed.
constexpr std::string_view kMark = "palmaker-";

}  // namespace

std::string TemporaryName(std::string_view target, pid_t writer, unsigned n,
                          std::size_t name_limit) {
  const std::string tail =
      "." + std::string(kMark) + std::to_string(writer) + "-" + std::to_string(n);
  // With a limit of 255 and the 16-byte tail ".palmaker-1234-0", 238 bytes remain for the target
  // after the leading dot.
  const std::size_t room = name_limit > tail.size() + 2 ? name_limit - tail.size() - 1 : 1;
  std::size_t keep = std::min(target.size(), room);
  // While the first dropped byte is a UTF-8 continuation byte, the cut lies inside a character and
  // moves back.
  auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  while (keep > 1 && keep < target.size() && continues(target[keep])) --keep;
  return "." + std::string(target.substr(0, keep)) + tail;
}

std::optional<pid_t> TemporaryWriter(std::string_view name) {
  if (name.empty() || name.front() != '.') return std::nullopt;
  name.remove_prefix(1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string_view tail = name.substr(dot + 1);
  if (!tail.starts_with(kMark)) return std::nullopt;
  tail.remove_prefix(kMark.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  auto all_digits = [](std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view pid_text = tail.substr(0, dash);
  if (!all_digits(pid_text) || !all_digits(tail.substr(dash + 1))) return std::nullopt;
  // Wider than pid_t, so that the range check precedes the cast; still longer numbers fail in
  // from_chars.
  long long pid = 0;
  const auto parsed = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
  if (parsed.ec != std::errc() || pid <= 0 || pid > INT_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

}  // namespace plat
