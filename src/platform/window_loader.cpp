#include "platform/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace plat {
namespace {

// The directory of the running executable, "" when it cannot be told.
std::string ExecutableDirectory() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  const std::string exe(path.data(), static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

}  // namespace

int RunInLoadedWindow(const std::function<int()>& program) {
  // The build tree's module, then the installed one.
  constexpr const char* kPlaces[] = {"/palmaker-window.so",
                                     "/" PALMAKER_WINDOW_MODULE_DIR "/palmaker-window.so"};
  const std::string directory = ExecutableDirectory();
  std::string error =
      "no palmaker-window.so beside the executable or in " PALMAKER_WINDOW_MODULE_DIR " from it";
  void* module = nullptr;
  for (const char* place : kPlaces) {
    if (directory.empty()) break;
    const std::string path = directory + place;
    if (access(path.c_str(), F_OK) != 0) continue;
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    error = dlerror();
  }
  using Entry = int (*)(const std::function<int()>*);
  const auto entry = module ? reinterpret_cast<Entry>(dlsym(module, kWindowEntry)) : nullptr;
  if (!entry) {
    if (module) error = dlerror();
    std::fprintf(stderr, "palmaker: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  // The module stays loaded until the process ends: SDL's threads and
  // handlers may outlive the window.
  return entry(&program);
}

}  // namespace plat
