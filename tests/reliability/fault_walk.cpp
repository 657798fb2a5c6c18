/*
 * Builds script steps whose callbacks act only while the program runs, so the log and the
 * ArmedFault they point to must outlive that run. Answering a box records it and queues another
 * look, which ends the chain once no box is open. The directory readers give a walk the state to
 * compare after a run.
 */
#include "fault_walk.h"

#include <filesystem>
#include <ostream>

#include "platform/machine.h"
#include "toolkit/toolkit.h"

namespace reliability {
namespace {

void AnswerNext(plat::Machine& m, std::vector<BoxSeen>* log) {
  const std::optional<tk::MessageBoxView> box = tk::OpenMessageBox();
  if (!box) return;
  BoxSeen seen{box->title, ""};
  for (std::size_t i = 0; i < box->lines.size(); ++i)
    seen.text += (i ? "\r\n" : "") + box->lines[i];
  log->push_back(seen);
  auto& events = static_cast<plat::HeadlessBackend&>(m.backend()).script().events();
  plat::Script::Event next;
  next.kind = plat::Script::Event::Kind::kCall;
  next.call = [log](plat::Machine& machine) { AnswerNext(machine, log); };
  // Pushed in reverse: the Enter lands ahead of the call, so the box is answered before the next
  // look, which would otherwise find the same box and log it again.
  events.push_front(next);
  events.push_front({plat::Script::Event::Kind::kChar, '\r', 0, {}});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const BoxSeen& box) {
  return out << "[" << box.title << "] " << box.text;
}

plat::Script& AnswerBoxes(plat::Script& script, std::vector<BoxSeen>& log) {
  return script.Call([&log](plat::Machine& m) { AnswerNext(m, &log); });
}

plat::Script& ArmedFault::Arm(plat::Script& script) {
  return script.Call([this](plat::Machine&) { scope_.emplace(faults_); });
}

plat::Script& ArmedFault::Disarm(plat::Script& script) {
  return script.Call([this](plat::Machine&) {
    // Read before the reset, which destroys the scope holding the answer.
    fired_ = scope_ && scope_->fired();
    scope_.reset();
  });
}

std::map<std::string, std::string> Snapshot(const testing_support::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.Names()) files[name] = dir.Read(name);
  return files;
}

std::vector<std::string> DotFiles(const testing_support::TempDir& dir) {
  std::vector<std::string> dots;
  for (const std::string& name : dir.Names())
    if (name[0] == '.') dots.push_back(name);
  return dots;
}

}  // namespace reliability
