/*
 * Tracks timers it does not own and the absolute millisecond deadline stored in each, where 0
 * means not armed. Arm starts the timers of one form, TakeDue collects the expired ones and sets
 * their next deadlines, and NextDue finds the earliest without changing any.
 */
#include "toolkit/timer_queue.h"

#include <algorithm>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

bool Runs(const Timer& timer) {
  return timer.timer_enabled && timer.interval_ms > 0 && timer.form().loaded();
}

std::uint64_t Interval(const Timer& timer) {
  return static_cast<std::uint64_t>(timer.interval_ms);
}

}  // namespace

void TimerQueue::Add(Timer& timer) {
  timers_.push_back(&timer);
}

void TimerQueue::Remove(Timer& timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

bool TimerQueue::Holds(const Timer& timer) const {
  return std::find(timers_.begin(), timers_.end(), &timer) != timers_.end();
}

void TimerQueue::Arm(const Form& form, std::uint64_t now_ms) {
  for (Timer* timer : timers_) {
    if (&timer->form() == &form && timer->timer_enabled && timer->interval_ms > 0)
      timer->next_due_ms_ = now_ms + Interval(*timer);
  }
}

std::vector<Timer*> TimerQueue::TakeDue(std::uint64_t now_ms) {
  std::vector<Timer*> due_now;
  for (Timer* timer : timers_) {
    unsigned long long& due = timer->next_due_ms_;
    if (!Runs(*timer)) {
      // Forgets the old deadline, so a timer switched on again waits a full interval.
      due = 0;
    } else if (due == 0) {
      due = now_ms + Interval(*timer);
    } else if (now_ms >= due) {
      // Counts from now, so missed intervals are dropped: with interval 100 and due 1000, a call
      // at 1350 fires once and sets 1450.
      due = now_ms + Interval(*timer);
      due_now.push_back(timer);
    }
  }
  return due_now;
}

std::optional<std::uint64_t> TimerQueue::NextDue(std::uint64_t now_ms) const {
  std::optional<std::uint64_t> next;
  for (const Timer* timer : timers_) {
    if (!Runs(*timer)) continue;
    const unsigned long long armed = timer->next_due_ms_;
    const std::uint64_t due = armed == 0 ? now_ms + Interval(*timer) : armed;
    if (!next || due < *next) next = due;
  }
  return next;
}

}  // namespace tk
