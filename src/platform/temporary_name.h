// The name of the temporary file a safe replace writes before renaming it
// over its target: ".TARGET.palmaker-PID-N", a dot-name (never listed) that
// holds the writer's process id, so a later run can tell whether its writer
// still runs. A target too long for the directory's name limit is cut to fit;
// the process id and the count keep the name unique.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// At most `name_limit` bytes. A cut target keeps its first bytes, and a
// UTF-8 character is never cut in two.
std::string TemporaryName(std::string_view target, pid_t writer, unsigned n,
                          std::size_t name_limit = NAME_MAX);

// The writer's process id of a name TemporaryName made, whatever its
// target; nullopt for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name);

}  // namespace plat
