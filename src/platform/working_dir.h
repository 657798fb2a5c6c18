// The directory the program works in: "." unless a run chooses another
// (tests run the program in a fresh temporary directory without chdir).
#pragma once

#include <string>

namespace plat {

const std::string& WorkingDirectory();
void SetWorkingDirectory(std::string directory);

}  // namespace plat
