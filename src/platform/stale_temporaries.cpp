/*
 * Scans a directory for names that TemporaryWriter can parse, checks whether the process id in
 * each still belongs to a running `program`, and deletes the regular files whose writer is gone.
 * Names are collected first and unlinked after the scan, so that the directory does not change
 * under readdir through these removals.
 */
#include "platform/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/temporary_name.h"
#include "platform/working_dir.h"

namespace plat {
namespace {

bool WriterRuns(pid_t pid, std::string_view program) {
  if (pid == getpid()) return true;
  // Signal 0 delivers nothing and only checks the id; a failure other than ESRCH, such as EPERM,
  // still means that the process exists.
  if (kill(pid, 0) != 0 && errno == ESRCH) return false;
  // The id is in use; it may have been reused by another program.
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (!std::getline(comm, name)) return true;  // cannot tell: keep its file
  return name == program;
}

}  // namespace

int RemoveStaleTemporaries(std::string_view program) {
  return RemoveStaleTemporariesIn(WorkingDirectory(), program);
}

int RemoveStaleTemporariesIn(const std::string& directory, std::string_view program) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (dirent* entry = readdir(dir)) {
    const std::optional<pid_t> writer = TemporaryWriter(entry->d_name);
    if (!writer || WriterRuns(*writer, program)) continue;
    struct stat st {};
    // Links are not followed, so a symbolic link fails S_ISREG and is kept.
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      stale.emplace_back(entry->d_name);
  }
  int removed = 0;
  for (const std::string& name : stale)
    if (unlinkat(dirfd(dir), name.c_str(), 0) == 0) ++removed;
  closedir(dir);
  return removed;
}

}  // namespace plat
