// The working directory (plat::WorkingDirectory()) as DOS sees it.
//
// Names. Only plain 8.3 names are part of this view: a base of 1 to 8
// characters, optionally a dot and an extension of 1 to 3, drawn from the
// DOS name characters (letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~).
// Dot-files (hidden), names with a path, a drive, "..", wildcards, spaces or
// bytes above 127 are outside it: they are never listed and never opened.
//
// Listings. A listing reads the directory once and gives the regular files
// (not symlinks, directories, FIFOs or devices) whose names match, in upper
// case, in byte order of those upper-case names (not the file system's own
// order, which is a hash on most), so the same files always list the same.
// Wildcards match the way DOS matches them (each of base and extension
// padded to 8 and 3; "?" matches any character or the padding, "*" the rest
// of its part), without regard to case. Two entries whose names differ only
// in case show once: the spelling first in byte order ("PAL1.TNP" before
// "pal1.tnp") is the one the program sees, lists and opens.
//
// Reading. A name is resolved to its directory entry without regard to case,
// opened with O_RDONLY | O_NONBLOCK | O_NOFOLLOW, checked with fstat to be a
// regular file and only then read, so a FIFO or device never blocks.
// FileReader reads through a buffer of at most kBufferBytes (sized to the
// file when it opens) and never more than kMaxFileBytes of a file: what lies
// beyond counts as the end, so memory and time stay bounded whatever the
// file holds (no file of ours needs more than a few kilobytes).
//
// Writing. ReplaceFile writes the new bytes to a temporary dot-file (named
// by temporary_name.h, which stale_temporaries.h cleans up after) in the
// same directory (exclusive create, the old file's permission bits), loops on
// short writes, fsyncs and closes it with checks, renames it over the name
// (keeping the existing entry's spelling) and fsyncs the directory. Any
// failure removes the temporary file and leaves the old file as it was. A
// name whose entry is a symlink, a directory or anything but a regular file
// is never written, and neither is a file or a directory without its owner's
// write permission (the user made it read-only; root is refused as well).
//
// DirectoryCache. Resolving a name reads the directory, which over n files
// costs O(n) per open. Work over many files (the start-up check) keeps a
// DirectoryCache alive: while it lives, listings and lookups use one reading
// of the directory. Replacing a file changes no entry; a write that creates
// one makes the next lookup read the directory again.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A valid 8.3 name without wildcards: no path, drive, "..", "*" or "?".
bool IsDosName(std::string_view name);
// A valid 8.3 name in which "*" and "?" may stand.
bool IsDosPattern(std::string_view pattern);
// DOS matching of one name against a pattern, without regard to case.
bool DosMatch(std::string_view pattern, std::string_view name);
// The upper-case form DOS shows (ASCII letters only).
std::string DosUpper(std::string_view name);

// DOS listing: an exact name or a wildcard pattern; upper case, byte order.
// An invalid pattern gives an empty listing.
std::vector<std::string> ListFiles(std::string_view pattern);
// The number of names ListFiles(pattern) gives, without copying them.
std::size_t CountFiles(std::string_view pattern);
// Why the working directory cannot be listed (the system's reason), or
// nullopt when it can. A listing of a directory that cannot be read is
// empty, like that of an empty one: the program checks this first.
std::optional<std::string> DirectoryUnreadable();
// The entry's name as spelt in the directory, for a regular file that
// matches `name` without regard to case; nullopt when there is none or the
// name is not a valid 8.3 name.
std::optional<std::string> FindFile(std::string_view name);
// A regular file of that name (case-insensitive).
bool FileExists(std::string_view name);

struct [[nodiscard]] WriteResult {
  bool ok = false;
  std::string reason;  // what failed, for a message; empty when ok
};
// Safe replace (or create) of `name` with exactly `bytes`.
WriteResult ReplaceFile(std::string_view name, std::string_view bytes);

// Files outside the DOS view, named by a host path (files other programs
// exchange with this one): the same safe replace for any file name, and a
// bounded read of a regular file that never blocks on a FIFO or device.
WriteResult ReplaceHostFile(const std::string& path, std::string_view bytes);
struct ReadResult {
  bool ok = false;
  std::string bytes;
  std::string reason;  // what failed, for a message; empty when ok
};
ReadResult ReadHostFile(const std::string& path, std::size_t max_bytes);

// A bounded, non-blocking sequential reader of one file of the directory.
class FileReader {
 public:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // Resolves and opens `name`; nullopt when it does not resolve to a regular
  // file or cannot be opened.
  static std::optional<FileReader> Open(std::string_view name);

  FileReader(FileReader&&) noexcept;
  FileReader& operator=(FileReader&&) noexcept;
  ~FileReader();

  // The next byte (0..255) without taking it, or -1 at the physical end,
  // after kMaxFileBytes or after a read error.
  int Peek() { return pos_ < size_ || Fill() ? buffer_[pos_] : -1; }
  // Takes the next byte; -1 as for Peek.
  int Get() { return pos_ < size_ || Fill() ? buffer_[pos_++] : -1; }
  // The bytes read ahead, from the next one on (empty only where Peek gives
  // -1), so a caller can scan a run of them at once; valid until the next
  // call of any other member. Skip(n) takes n of them.
  std::string_view Buffered() {
    if (pos_ >= size_ && !Fill()) return {};
    return {reinterpret_cast<const char*>(buffer_.get()) + pos_, size_ - pos_};
  }
  void Skip(std::size_t n) { pos_ += n; }
  // A read failed (as opposed to the file ending).
  bool failed() const { return failed_; }

 private:
  FileReader(int fd, std::size_t capacity);
  bool Fill();
  int fd_ = -1;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t capacity_ = 0;  // of buffer_: at most kBufferBytes
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::size_t total_ = 0;  // bytes read from the file so far
  bool eof_ = false;
  bool failed_ = false;
};

// While alive, listings and lookups use one reading of the directory.
// Nested caches share the outer one.
// How many times the working directory has been read since the process
// started; tests compare two readings of it to count the work of a task.
std::uint64_t DirectoryReadings();

class DirectoryCache {
 public:
  DirectoryCache();
  ~DirectoryCache();
  DirectoryCache(const DirectoryCache&) = delete;
  DirectoryCache& operator=(const DirectoryCache&) = delete;

 private:
  bool owner_ = false;
};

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
