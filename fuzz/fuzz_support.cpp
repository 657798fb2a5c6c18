#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/working_dir.h"

namespace fuzz {
namespace {

// Shared memory when there is some: the targets write a file per input.
std::string MakeScratchDirectory() {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/palmaker-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) Fail("cannot make a scratch directory");
  return pattern;
}

}  // namespace

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::abort();
}

Environment& Environment::Get() {
  static Environment environment;
  return environment;
}

Environment::Environment() : directory_(MakeScratchDirectory()) {
  plat::SetWorkingDirectory(directory_);
}

Environment::~Environment() {
  std::error_code ec;
  std::filesystem::remove_all(directory_, ec);
}

void Environment::WriteFile(const std::string& name, std::string_view bytes) const {
  const std::string path = directory_ + "/" + name;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create " + path);
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) Fail("cannot write " + path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  close(fd);
}

std::string Environment::ReadFile(const std::string& name) const {
  std::ifstream in(directory_ + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Environment::RemoveFile(const std::string& name) const {
  unlink((directory_ + "/" + name).c_str());
}

std::map<std::string, std::string> Environment::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    const std::string name = entry.path().filename().string();
    files[name] = ReadFile(name);
  }
  return files;
}

}  // namespace fuzz
