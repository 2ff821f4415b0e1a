#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

// The main queue: any thread posts, the main thread runs what was posted, in
// order. The main thread is the one that runs main(): the queue is made while
// the program starts, before any worker can ask for it first. A front
// end (the Qt window) drives it with runPending() and is woken through the
// wake handler; tests drive it with runUntil().
class MainQueue {
 public:
  using Task = std::function<void()>;
  using Clock = std::chrono::steady_clock;

  static MainQueue& main();

  // Any thread.
  void post(Task task);
  void postAfter(std::chrono::milliseconds delay, Task task);
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Called (from the posting thread) after every post, so that a front end
  // sleeping in its own event loop can schedule a runPending().
  void setWakeHandler(std::function<void()> handler);

  // Main thread. Runs every task that is due now, in order; tasks posted while
  // they run wait for the next call. Returns how many ran.
  std::size_t runPending();

  // Main thread. Runs the queue until `done` holds or `limit` has passed,
  // sleeping while nothing is due. Returns whether `done` held.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

  // When the earliest delayed task falls due; Clock::time_point::max() if none.
  Clock::time_point nextDueTime() const;

 private:
  MainQueue();
  void moveDueTimersLocked(Clock::time_point now);
  void waitForWork(Clock::time_point deadline);

  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> ready_;
  std::multimap<Clock::time_point, Task> timers_;
  std::function<void()> wakeHandler_;
};

}  // namespace platform

// Stand-in for dispatch_async(dispatch_get_main_queue(), block).
inline void dispatch_async_main(std::function<void()> block) {
  platform::MainQueue::main().post(std::move(block));
}
