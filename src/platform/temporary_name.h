// The name of the temporary file a safe replace writes before renaming it
// over its target: ".TARGET.PID-N", a dot-name (never listed) that holds the
// writer's process id, so a later run can tell whether its writer still
// runs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::string TemporaryName(std::string_view target, pid_t writer, unsigned n);

// The writer's process id of a name TemporaryName made for a valid 8.3
// target; nullopt for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name);

}  // namespace plat
