#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/globals.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_state.h"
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

Environment::Environment()
    : directory_(MakeScratchDirectory()), machine_(backend_), scope_(machine_) {
  plat::SetWorkingDirectory(directory_);
  // Every box sees one look (the count) and one Enter.
  plat::Script answers;
  answers.Call([this](plat::Machine&) {
    const tk::Form* box = tk::InputForm();
    if (!box || box->name() != "MsgBox") return;
    ++boxes_;
    const tk::Control* first = box->Find("Line", 0);
    const auto* label = dynamic_cast<const tk::Label*>(first);
    ++first_lines_[label ? label->caption() : std::string()];
  });
  answers.Enter();
  backend_.SetRefill(answers);
}

Environment::~Environment() {
  std::error_code ec;
  std::filesystem::remove_all(directory_, ec);
}

void Environment::Reset() {
  ResetProgramState();
  tk::ResetToolkit();
  backend_.script().events().clear();
  machine_.keyboard.Flush();
  boxes_ = 0;
  first_lines_.clear();
}

int Environment::BoxesStartingWith(std::string_view first_line) const {
  const auto it = first_lines_.find(std::string(first_line));
  return it == first_lines_.end() ? 0 : it->second;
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
