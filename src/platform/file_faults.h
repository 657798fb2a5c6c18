// Fault injection for the reliability tests' fault walks, over the file
// services' system calls (platform/file_seam.h).
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Fault injection for reliability tests: while a FileFaultScope lives, the
// n-th call (counted from 1 since the scope began) of the named operation
// fails with `error`; 0 never fails. Opens count both reads and the
// temporary file's create; creates count only the latter.
struct FileFaults {
  int open = 0;
  int create = 0;
  int read = 0;
  int write = 0;
  int fsync = 0;
  int rename = 0;
  int close = 0;
  int error = EIO;
};
class FileFaultScope {
 public:
  explicit FileFaultScope(FileFaults faults);
  ~FileFaultScope();
  // Whether a call has failed so far: a walk over n = 1, 2, ... ends at the
  // first n that the code under test never reaches.
  bool fired() const;
  // The system calls of safe replaces made so far, in order: "create",
  // "write", "fsync", "close", "rename", "fsync directory".
  std::vector<std::string> replace_calls() const;
  // The inode of the file each of those fsyncs flushed, in order (0 where
  // fstat failed): the temporary file's, then the directory's.
  std::vector<std::uint64_t> flushed_inodes() const;
  FileFaultScope(const FileFaultScope&) = delete;
  FileFaultScope& operator=(const FileFaultScope&) = delete;
};

}  // namespace plat
