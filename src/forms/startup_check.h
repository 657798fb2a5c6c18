// The start-up check in the window: StatusForm shows its progress, each
// finding is a message box, and the files are written. A built-in palette
// that could not be written ends the check with that write's problem.
#pragma once

#include <optional>

#include "core/file_problem.h"

std::optional<FileProblem> RunStartupCheck();
