// Writing the directory's files. ReplaceFile writes the new bytes to a temporary dot-file (named
// by temporary_name.h, which stale_temporaries.h cleans up after) in the
// same directory (exclusive create, the old file's permission bits), loops on
// short writes, fsyncs and closes it with checks, renames it over the name
// (keeping the existing entry's spelling) and fsyncs the directory. Any
// failure removes the temporary file and leaves the old file as it was. A
// name whose entry is a symlink, a directory or anything but a regular file
// is never written, and neither is a file or a directory without its owner's
// write permission (the user made it read-only; root is refused as well).
#pragma once

#include <string>
#include <string_view>

namespace plat {

struct [[nodiscard]] WriteResult {
  bool ok = false;
  std::string reason;  // what failed, for a message; empty when ok
};
// Safe replace (or create) of `name` with exactly `bytes`.
WriteResult ReplaceFile(std::string_view name, std::string_view bytes);
// What ReplaceFile(name, ...) would refuse before writing a byte (a name
// DOS cannot use, a read-only file or directory, a name taken by anything
// but a regular file, a directory this process may not write in), found
// without writing; ok when none of these stands in the way.
WriteResult ProbeReplaceFile(std::string_view name);

// A file outside the DOS view, named by a host path (a file other programs
// exchange with this one): the same safe replace for any file name.
WriteResult ReplaceHostFile(const std::string& path, std::string_view bytes);

}  // namespace plat
