/*
 * Prints a broken precondition with its source position, then aborts without running destructors
 * or exit handlers.
 */
#include "platform/precondition.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

void PreconditionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "palmaker: precondition failed: %s (%s:%d)\n", condition, file, line);
  std::abort();
}

}  // namespace plat
