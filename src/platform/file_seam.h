// The file services' system calls that a FileFaultScope can fail, for the
// platform's own units (the reader and the safe replace): each is counted,
// failed when the scope says so, and otherwise made and logged.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace plat {

enum class FileOp { kOpen, kCreate, kRead, kWrite, kFsync, kRename, kClose };

// Counts the call; true (with errno set) when it is the one to fail.
bool Injected(FileOp op);

ssize_t SeamWrite(int fd, std::string_view bytes);
int SeamCreate(int dir, const std::string& name, mode_t mode);
int SeamFsync(int fd);
// Closes the descriptor even when the close is made to fail.
int SeamClose(int fd);
int SeamRename(int dir, const std::string& from, const std::string& to);
// Not a fault point: a directory that cannot be synced fails no write.
void SeamSyncDirectory(int dir);

}  // namespace plat
