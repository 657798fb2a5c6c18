/*
 * Keeps one directory string for the whole process and counts its settings; a scope sets it twice,
 * on entry and on exit.
 */
#include "platform/working_dir.h"

namespace plat {
namespace {
// Built on the first call, so it is ready even during static initialisation.
std::string& Current() {
  static std::string directory = ".";
  return directory;
}
std::uint64_t g_changes = 0;
}  // namespace

const std::string& WorkingDirectory() {
  return Current();
}
void SetWorkingDirectory(std::string directory) {
  Current() = std::move(directory);
  ++g_changes;
}
std::uint64_t WorkingDirectoryChanges() {
  return g_changes;
}

WorkingDirectoryScope::WorkingDirectoryScope(std::string directory) : previous_(Current()) {
  SetWorkingDirectory(std::move(directory));
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
  SetWorkingDirectory(std::move(previous_));
}

}  // namespace plat
