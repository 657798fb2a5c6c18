// The directory the program works in: "." unless a run chooses another
// (tests run the program in a fresh temporary directory without chdir).
#pragma once

#include <cstdint>
#include <string>

namespace plat {

const std::string& WorkingDirectory();
void SetWorkingDirectory(std::string directory);
// How many times the working directory has been set: equal counts, the same
// directory (a cheap test for work that asks before each file).
std::uint64_t WorkingDirectoryChanges();

// Makes `directory` the working directory for the scope's length, and puts
// the one before back when it ends, by return or by exception.
class WorkingDirectoryScope {
 public:
  explicit WorkingDirectoryScope(std::string directory);
  ~WorkingDirectoryScope();
  WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
  WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

 private:
  std::string previous_;
};

}  // namespace plat
