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

// The safe replace of `target` in `directory`, whatever its name.
WriteResult ReplaceEntry(const std::string& directory, const std::string& target,
                         std::string_view bytes) {
  Fd dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Failed("cannot open the directory");
  struct stat dir_st {};
  if (fstat(dir.get(), &dir_st) != 0) return Failed("cannot examine the directory");
  if (ReadOnly(dir_st)) {
    errno = EACCES;
    return Failed("the directory is read-only");
  }

  mode_t mode = 0666;  // a new file: the umask applies
  bool replacing = false;
  struct stat st {};
  if (fstatat(dir.get(), target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
      return Failed(S_ISLNK(st.st_mode) ? "the name is a symbolic link" : "not a regular file");
    }
    if (ReadOnly(st)) {
      errno = EACCES;
      return Failed("the file is read-only");
    }
    mode = st.st_mode & 07777;
    replacing = true;
  } else if (errno != ENOENT) {
    return Failed("cannot examine the file");
  }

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

WriteResult ReplaceFile(std::string_view name, std::string_view bytes) {
  if (!IsDosName(name)) {
    errno = EINVAL;
    return Failed("not a plain 8.3 file name");
  }
  // Keep the spelling of an entry that differs only in case.
  const std::optional<Resolved> existing = Resolve(name);
  const std::string target = existing ? existing->name : std::string(name);
  const bool created = !existing;
  WriteResult result = ReplaceEntry(WorkingDirectory(), target, bytes);
  if (result.ok && created) NoteEntryAdded();
  return result;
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
