#include "platform/file_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_seam.h"

namespace plat {
namespace {

struct FaultState {
  FileFaults faults;
  std::array<int, 7> calls{};
  bool fired = false;
  std::vector<std::string> made;       // the calls of a safe replace, in order
  std::vector<std::uint64_t> flushed;  // the inode each fsync flushed
};
// Alive only while a FileFaultScope is.
std::optional<FaultState>& Faults() {
  static std::optional<FaultState> faults;
  return faults;
}

// Counts the call; true (with errno set) when it is the one to fail.
}  // namespace

bool Injected(FileOp op) {
  std::optional<FaultState>& state = Faults();
  if (!state) return false;
  const FileFaults& f = state->faults;
  const std::array<int, 7> nth = {f.open, f.create, f.read, f.write, f.fsync, f.rename, f.close};
  const int call = ++state->calls[static_cast<int>(op)];
  if (nth[static_cast<int>(op)] != call) return false;
  state->fired = true;
  errno = f.error;
  return true;
}

namespace {

void Made(const char* call) {
  if (std::optional<FaultState>& state = Faults()) state->made.push_back(call);
}

// Logs which file an fsync is about to flush, so a test can tell the
// temporary file's flush from the directory's.
void Flushing(int fd) {
  struct stat st {};
  if (std::optional<FaultState>& state = Faults())
    state->flushed.push_back(fstat(fd, &st) == 0 ? st.st_ino : 0);
}

}  // namespace

// The system calls of a safe replace, each through the seam: counted, failed
// when the scope says so, and otherwise made and logged.
ssize_t SeamWrite(int fd, std::string_view bytes) {
  if (Injected(FileOp::kWrite)) return -1;
  Made("write");
  return ::write(fd, bytes.data(), bytes.size());
}

int SeamCreate(int dir, const std::string& name, mode_t mode) {
  const bool open_fails = Injected(FileOp::kOpen);
  const bool create_fails = Injected(FileOp::kCreate);  // counted whether or not the open fails
  if (open_fails || create_fails) return -1;
  Made("create");
  return openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int SeamFsync(int fd) {
  if (Injected(FileOp::kFsync)) return -1;
  Made("fsync");
  Flushing(fd);
  return fsync(fd);
}

// Closes the descriptor even when the close is made to fail.
int SeamClose(int fd) {
  const bool fails = Injected(FileOp::kClose);
  Made("close");
  const int result = ::close(fd);
  return fails ? -1 : result;
}

int SeamRename(int dir, const std::string& from, const std::string& to) {
  if (Injected(FileOp::kRename)) return -1;
  Made("rename");
  return renameat(dir, from.c_str(), dir, to.c_str());
}

// Not a fault point: a directory that cannot be synced fails no write.
void SeamSyncDirectory(int dir) {
  Made("fsync directory");
  Flushing(dir);
  fsync(dir);
}

FileFaultScope::FileFaultScope(FileFaults faults) {
  Faults() = FaultState{faults, {}, false, {}, {}};
}

FileFaultScope::~FileFaultScope() {
  Faults().reset();
}

bool FileFaultScope::fired() const {
  return Faults() && Faults()->fired;
}

std::vector<std::string> FileFaultScope::replace_calls() const {
  return Faults() ? Faults()->made : std::vector<std::string>{};
}

std::vector<std::uint64_t> FileFaultScope::flushed_inodes() const {
  return Faults() ? Faults()->flushed : std::vector<std::uint64_t>{};
}

}  // namespace plat
