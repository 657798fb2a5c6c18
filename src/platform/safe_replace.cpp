#include "platform/safe_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/directory_lookup.h"
#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/file_seam.h"
#include "platform/temporary_name.h"
#include "platform/working_dir.h"

namespace plat {
namespace {

WriteResult Failed(const std::string& what) {
  return {false, what + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = SeamWrite(fd, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A dot-name (never listed) that no other entry has, created exclusively.
int CreateTemporary(int dir, const std::string& target, mode_t mode, std::string& temp) {
  static unsigned counter = 0;
  const long name_max = fpathconf(dir, _PC_NAME_MAX);  // the temporary's name must fit
  const std::size_t limit = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(target, getpid(), ++counter, limit);
    const int fd = SeamCreate(dir, temp, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The owner's write permission is how a user marks a file or directory
// read-only; it is honoured even where the kernel would let root write.
bool ReadOnly(const struct stat& st) {
  return (st.st_mode & S_IWUSR) == 0;
}

// What a safe replace of `target` in the open directory `dir` may write:
// the mode its file takes and whether it replaces one, or the refusal.
struct ReplacePlan {
  WriteResult refusal{true, {}};
  mode_t mode = 0666;  // a new file: the umask applies
  bool replacing = false;
};
ReplacePlan PlanReplace(int dir, const std::string& target) {
  ReplacePlan plan;
  struct stat dir_st {};
  if (fstat(dir, &dir_st) != 0) {
    plan.refusal = Failed("cannot examine the directory");
  } else if (ReadOnly(dir_st)) {
    errno = EACCES;
    plan.refusal = Failed("the directory is read-only");
  } else if (struct stat st{}; fstatat(dir, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
      plan.refusal =
          Failed(S_ISLNK(st.st_mode) ? "the name is a symbolic link" : "not a regular file");
    } else if (ReadOnly(st)) {
      errno = EACCES;
      plan.refusal = Failed("the file is read-only");
    }
    plan.mode = st.st_mode & 07777;
    plan.replacing = true;
  } else if (errno != ENOENT) {
    plan.refusal = Failed("cannot examine the file");
  }
  return plan;
}

// The safe replace of `target` in `directory`, whatever its name.
WriteResult ReplaceEntry(const std::string& directory, const std::string& target,
                         std::string_view bytes) {
  Fd dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Failed("cannot open the directory");
  const ReplacePlan plan = PlanReplace(dir.get(), target);
  if (!plan.refusal.ok) return plan.refusal;
  const mode_t mode = plan.mode;
  const bool replacing = plan.replacing;

  std::string temp;
  Fd out(CreateTemporary(dir.get(), target, replacing ? 0600 : mode, temp));
  if (out.get() < 0) return Failed("cannot create a temporary file");
  auto abandon = [&](const std::string& what) {
    const int saved = errno;
    unlinkat(dir.get(), temp.c_str(), 0);
    errno = saved;
    return Failed(what);
  };
  if (replacing && fchmod(out.get(), mode) != 0) return abandon("cannot set permissions");
  if (!WriteAll(out.get(), bytes)) return abandon("cannot write");
  if (SeamFsync(out.get()) != 0) return abandon("cannot flush to disk");
  if (SeamClose(out.release()) != 0) return abandon("cannot close");
  if (SeamRename(dir.get(), temp, target) != 0) return abandon("cannot replace the file");
  // The new bytes are in place; a directory that cannot be synced (some file
  // systems refuse) does not make the write a failure.
  SeamSyncDirectory(dir.get());
  return {true, {}};
}

}  // namespace

namespace {

// The entry a write of `name` goes to: an existing one's spelling (a name
// that differs only in case keeps it), or the name itself.
struct WriteTarget {
  std::string name;
  bool created = false;
};
WriteTarget TargetOf(std::string_view name) {
  const std::optional<Resolved> existing = Resolve(name);
  return {existing ? existing->name : std::string(name), !existing};
}

WriteResult NotADosName() {
  errno = EINVAL;
  return Failed("not a plain 8.3 file name");
}

}  // namespace

WriteResult ReplaceFile(std::string_view name, std::string_view bytes) {
  if (!IsDosName(name)) return NotADosName();
  const WriteTarget target = TargetOf(name);
  WriteResult result = ReplaceEntry(WorkingDirectory(), target.name, bytes);
  if (result.ok && target.created) NoteEntryAdded();
  return result;
}

WriteResult ProbeReplaceFile(std::string_view name) {
  if (!IsDosName(name)) return NotADosName();
  Fd dir(open(WorkingDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Failed("cannot open the directory");
  const ReplacePlan plan = PlanReplace(dir.get(), TargetOf(name).name);
  if (!plan.refusal.ok) return plan.refusal;
  if (faccessat(dir.get(), ".", W_OK, AT_EACCESS) != 0)
    return Failed("cannot create a temporary file");
  return {true, {}};
}

WriteResult ReplaceHostFile(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    errno = EISDIR;
    return Failed("not a file name");
  }
  return ReplaceEntry(directory, name, bytes);
}

}  // namespace plat
