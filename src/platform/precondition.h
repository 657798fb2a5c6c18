// PM_ASSERT(condition): a precondition that a header states, checked where
// it is stated. Debug and sanitizer builds define PALMAKER_ASSERTS: there a
// broken precondition prints the condition and its place on standard error
// and aborts. Elsewhere the condition is compiled but never evaluated.
#pragma once

namespace plat {

[[noreturn]] void PreconditionFailed(const char* condition, const char* file, int line);

}  // namespace plat

#if PALMAKER_ASSERTS
#define PM_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::plat::PreconditionFailed(#condition, __FILE__, __LINE__))
#else
#define PM_ASSERT(condition) static_cast<void>(sizeof(condition))
#endif
