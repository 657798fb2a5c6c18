// Timers: invisible controls whose handler the modal loop runs every
// interval (timer_queue.h keeps the deadlines).
#include "toolkit/toolkit_state.h"

namespace tk {

Timer::Timer(Form& form, std::string name, int index)
    : Control(form, std::move(name), index), queue_(&S().timers) {
  queue_->Add(*this);
}

Timer::~Timer() {
  queue_->Remove(*this);
}

}  // namespace tk
