#include "platform/working_dir.h"

namespace plat {
namespace {
std::string& Current() {
  static std::string directory = ".";
  return directory;
}
}  // namespace

const std::string& WorkingDirectory() {
  return Current();
}
void SetWorkingDirectory(std::string directory) {
  Current() = std::move(directory);
}

WorkingDirectoryScope::WorkingDirectoryScope(std::string directory) : previous_(Current()) {
  Current() = std::move(directory);
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
  Current() = std::move(previous_);
}

}  // namespace plat
