#include "platform/foundation/MainQueue.h"

namespace platform {

MainQueue& MainQueue::main() {
  static MainQueue queue;
  return queue;
}

MainQueue::MainQueue() : mainThread_(std::this_thread::get_id()) {}

namespace {

// Made while the program starts, on the thread that runs main(): a worker that
// posts first must not become the main thread.
[[maybe_unused]] const bool kMadeOnTheMainThread = (MainQueue::main(), true);

}  // namespace

void MainQueue::post(Task task) {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(task));
    handler = wakeHandler_;
  }
  wake_.notify_all();
  if (handler) {
    handler();
  }
}

void MainQueue::postAfter(std::chrono::milliseconds delay, Task task) {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    timers_.emplace(Clock::now() + delay, std::move(task));
    handler = wakeHandler_;
  }
  wake_.notify_all();
  if (handler) {
    handler();
  }
}

void MainQueue::setWakeHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  wakeHandler_ = std::move(handler);
}

void MainQueue::moveDueTimersLocked(Clock::time_point now) {
  auto end = timers_.upper_bound(now);
  for (auto it = timers_.begin(); it != end; ++it) {
    ready_.push_back(std::move(it->second));
  }
  timers_.erase(timers_.begin(), end);
}

std::size_t MainQueue::runPending() {
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    moveDueTimersLocked(Clock::now());
    batch.swap(ready_);
  }
  for (auto& task : batch) {
    task();
  }
  return batch.size();
}

MainQueue::Clock::time_point MainQueue::nextDueTime() const {
  std::lock_guard lock(mutex_);
  if (!ready_.empty()) {
    return Clock::now();
  }
  return timers_.empty() ? Clock::time_point::max() : timers_.begin()->first;
}

void MainQueue::waitForWork(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (!timers_.empty() && timers_.begin()->first < deadline) {
    deadline = timers_.begin()->first;
  }
  // A timer that another thread adds meanwhile may fall due before the deadline.
  wake_.wait_until(lock, deadline, [this, deadline] {
    return !ready_.empty() || (!timers_.empty() && timers_.begin()->first < deadline);
  });
}

bool MainQueue::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    // Checked after every round, so that tasks which keep posting more cannot
    // hold the caller past its limit.
    const bool ran = runPending() > 0;
    if (Clock::now() >= deadline) {
      return done();
    }
    if (!ran) {
      waitForWork(deadline);
    }
  }
  return true;
}

}  // namespace platform
