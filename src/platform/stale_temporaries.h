// Temporary files a safe replace left in the working directory when its
// process died between creating and renaming them (temporary_name.h).
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Removes those whose writer no longer runs: regular files named by
// TemporaryName (whatever their target) whose process id is not a live
// process with the command name `program` (as /proc shows it). A writer
// whose liveness cannot be told counts as running, and this process's own
// files are always kept. Returns how many were removed.
int RemoveStaleTemporaries(std::string_view program);
// The same in another directory (a host path).
int RemoveStaleTemporariesIn(const std::string& directory, std::string_view program);

}  // namespace plat
