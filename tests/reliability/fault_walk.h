// Helpers of the fault-injection walks: whole-program runs in which a file
// fault is armed at a chosen step of the script, message boxes answered and
// recorded wherever they come, and snapshots of the working directory.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/headless.h"
#include "support/temp_dir.h"

namespace reliability {

struct BoxSeen {
  std::string title;
  std::string text;  // the lines joined by CR LF
  friend bool operator==(const BoxSeen&, const BoxSeen&) = default;
};
std::ostream& operator<<(std::ostream& out, const BoxSeen& box);

// A script step that answers the message box on screen with Enter, and
// each box that follows it at once, recording them; nothing when no box
// shows.
plat::Script& AnswerBoxes(plat::Script& script, std::vector<BoxSeen>& log);

// One fault, armed and disarmed by script steps of a program run.
class ArmedFault {
 public:
  explicit ArmedFault(plat::FileFaults faults) : faults_(faults) {}
  // From this step on the calls count (from 1).
  plat::Script& Arm(plat::Script& script);
  // Ends the counting. fired() tells whether the fault happened, also when
  // the program ended before this step.
  plat::Script& Disarm(plat::Script& script);
  bool fired() const { return fired_ || (scope_ && scope_->fired()); }

 private:
  plat::FileFaults faults_;
  std::optional<plat::FileFaultScope> scope_;
  bool fired_ = false;
};

// The file operation that a walk makes fail: the steps of a safe replace,
// and the two steps of reading.
struct FaultStep {
  const char* name;
  int plat::FileFaults::*count;
};
inline constexpr FaultStep kWriteSteps[] = {
    {"create", &plat::FileFaults::create}, {"write", &plat::FileFaults::write},
    {"flush", &plat::FileFaults::fsync},   {"close", &plat::FileFaults::close},
    {"rename", &plat::FileFaults::rename},
};
inline constexpr FaultStep kReadSteps[] = {
    {"open", &plat::FileFaults::open},
    {"read", &plat::FileFaults::read},
};

// Runs `attempt` with the step's n-th call failing, for n = 1, 2, ...
// until a run never reaches it; returns the number of runs that failed
// (each checked by `attempt` itself under a trace naming step and n).
template <class Attempt>
int Walk(const FaultStep& step, Attempt attempt, int limit = 64);

// Every entry of the directory with its bytes, dot-files included.
std::map<std::string, std::string> Snapshot(const testing_support::TempDir& dir);
// The dot-files of the directory (temporaries left behind).
std::vector<std::string> DotFiles(const testing_support::TempDir& dir);

}  // namespace reliability

#include "fault_walk_impl.h"
