#include "platform/temporary_name.h"

#include <charconv>
#include <climits>

#include "platform/dos_files.h"

namespace plat {

std::string TemporaryName(std::string_view target, pid_t writer, unsigned n) {
  return "." + std::string(target) + "." + std::to_string(writer) + "-" + std::to_string(n);
}

std::optional<pid_t> TemporaryWriter(std::string_view name) {
  if (name.empty() || name.front() != '.') return std::nullopt;
  name.remove_prefix(1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || !IsDosName(name.substr(0, dot))) return std::nullopt;
  const std::string_view tail = name.substr(dot + 1);
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  auto all_digits = [](std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view pid_text = tail.substr(0, dash);
  if (!all_digits(pid_text) || !all_digits(tail.substr(dash + 1))) return std::nullopt;
  long long pid = 0;
  const auto parsed = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
  if (parsed.ec != std::errc() || pid <= 0 || pid > INT_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

}  // namespace plat
