// The toolkit's timers and their deadlines. Every Timer enters the queue
// when it is made and leaves it when it is destroyed, so the modal loop
// never searches the forms for timers. Only timers of loaded forms count.
// The clock is a parameter of every question, so the queue is tested
// without a machine.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tk {

class Form;
class Timer;

class TimerQueue {
 public:
  void Add(Timer& timer);
  void Remove(Timer& timer);

  // The form's enabled timers count from now_ms (its load).
  void Arm(const Form& form, std::uint64_t now_ms);
  // Brings each deadline up to its timer's settings at now_ms (a timer
  // enabled since counts from now, a disabled one has none) and returns the
  // timers that are due, in the order they were made, each rearmed one
  // interval after now_ms.
  std::vector<Timer*> TakeDue(std::uint64_t now_ms);
  // The earliest deadline of an enabled timer of a loaded form, as TakeDue
  // would see it at now_ms; nullopt when there is none.
  std::optional<std::uint64_t> NextDue(std::uint64_t now_ms) const;

  bool Holds(const Timer& timer) const;

 private:
  std::vector<Timer*> timers_;
};

}  // namespace tk
