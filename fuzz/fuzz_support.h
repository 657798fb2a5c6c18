// What every fuzz target shares: a scratch working directory of its own.
// The readers and the start-up check return what they find, so no machine
// is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

class Environment {
 public:
  // The process's environment, made on the first call.
  static Environment& Get();

  void WriteFile(const std::string& name, std::string_view bytes) const;
  // "" for a file that cannot be read.
  std::string ReadFile(const std::string& name) const;
  void RemoveFile(const std::string& name) const;
  // Every entry of the directory (dot-files included) with its bytes.
  std::map<std::string, std::string> Files() const;

  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment();

 private:
  Environment();
  std::string directory_;
};

// Ends the process with a message, so libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
