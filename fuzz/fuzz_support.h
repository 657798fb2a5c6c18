// What every fuzz target shares: one headless machine for the process, a
// scratch working directory of its own, and message boxes that never block
// (each one is counted and answered with Enter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/headless.h"
#include "platform/machine.h"

namespace fuzz {

class Environment {
 public:
  // The process's environment, made on the first call.
  static Environment& Get();

  // Fresh program and toolkit state and a zero box count; run before every
  // input, so an input's outcome does not depend on the ones before it.
  void Reset();

  void WriteFile(const std::string& name, std::string_view bytes) const;
  // "" for a file that cannot be read.
  std::string ReadFile(const std::string& name) const;
  void RemoveFile(const std::string& name) const;
  // Every entry of the directory (dot-files included) with its bytes.
  std::map<std::string, std::string> Files() const;

  // Message boxes shown since Reset(), and those of them whose first line
  // is `first_line`.
  int boxes() const { return boxes_; }
  int BoxesStartingWith(std::string_view first_line) const;

  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment();

 private:
  Environment();
  std::string directory_;
  plat::HeadlessBackend backend_;
  plat::Machine machine_;
  plat::MachineScope scope_;
  int boxes_ = 0;
  std::map<std::string, int> first_lines_;
};

// Ends the process with a message, so libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
