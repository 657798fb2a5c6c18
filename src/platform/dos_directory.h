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
// Lookups. A name is resolved to its directory entry without regard to case.
// Without a DirectoryCache the spellings it most often has are tried first
// (upper case, as given, lower case), which costs no listing; only when none
// of them is an entry is the directory read. The upper-case spelling, first
// in byte order, wins as in a listing; where only other spellings exist and
// several of them do, one tried directly wins.
//
// DirectoryCache. A listing reads the directory, O(n) over n files. Work over
// many files (the start-up check, a report) keeps a DirectoryCache alive:
// while it lives, listings and lookups use one reading of each directory
// (the working directory's taken when the cache begins, any other's when it
// is first needed). Replacing a file changes no entry; a write that creates
// one makes the next lookup read the directory again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// DOS listing: an exact name or a wildcard pattern; upper case, byte order.
// An invalid pattern gives an empty listing.
std::vector<std::string> ListFiles(std::string_view pattern);
// The number of names ListFiles(pattern) gives, without copying them.
std::size_t CountFiles(std::string_view pattern);

// One name of a listing: its upper-case bytes, padded with zero bytes.
struct ListedName {
  std::array<char, 12> bytes{};
  std::uint8_t size = 0;
  std::string_view view() const { return {bytes.data(), size}; }
};
// The names ListFiles gives, shared with the live DirectoryCache that made
// them: a copy of the listing copies no name, and it stays valid after the
// cache reads the directory again or ends.
class Listing {
 public:
  explicit Listing(std::shared_ptr<const std::vector<ListedName>> names)
      : names_(std::move(names)) {}
  std::size_t size() const { return names_ ? names_->size() : 0; }
  bool empty() const { return size() == 0; }
  std::string_view operator[](std::size_t i) const { return (*names_)[i].view(); }

 private:
  std::shared_ptr<const std::vector<ListedName>> names_;
};
Listing SharedListing(std::string_view pattern);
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

// The user was waited for and may have changed the directory meanwhile: a
// live cache reads it again at its next lookup, unless the directory's
// modification time tells that no entry was made, removed or renamed.
void ForgetDirectoryReading();

// How many times the working directory has been read since the process
// started; tests compare two readings of it to count the work of a task.
std::uint64_t DirectoryReadings();

// While alive, listings and lookups use one reading of each directory.
// Nested caches share the outer one.
class DirectoryCache {
 public:
  DirectoryCache();
  ~DirectoryCache();
  DirectoryCache(const DirectoryCache&) = delete;
  DirectoryCache& operator=(const DirectoryCache&) = delete;

 private:
  bool owner_ = false;
};

}  // namespace plat
