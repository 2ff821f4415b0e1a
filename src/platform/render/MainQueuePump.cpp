#include "platform/render/MainQueuePump.h"

#include <chrono>
#include <mutex>

#include "platform/foundation/MainQueue.h"

namespace platform::render {

// Shared with the wake handler, which the queue may call on another thread
// at any moment, also while the pump is being destroyed.
struct MainQueuePump::Wake {
  std::mutex mutex;
  MainQueuePump* pump = nullptr;  // cleared under the mutex before the pump goes
  bool drainPosted = false;
};

MainQueuePump::MainQueuePump(std::function<void()> afterDrain)
    : wake_(std::make_shared<Wake>()), afterDrain_(std::move(afterDrain)) {
  wake_->pump = this;
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { drain(); });
  MainQueue::main().setWakeHandler([wake = wake_] {
    std::lock_guard lock(wake->mutex);
    if (wake->pump == nullptr || wake->drainPosted) {
      return;
    }
    wake->drainPosted = true;
    // Queued: runs on the context's (GUI) thread; dropped if the context has
    // been destroyed before the loop gets to it.
    QMetaObject::invokeMethod(
        &wake->pump->context_, [pump = wake->pump] { pump->drain(); }, Qt::QueuedConnection);
  });
  // Whatever was posted before the pump existed.
  QMetaObject::invokeMethod(
      &context_, [this] { drain(); }, Qt::QueuedConnection);
}

MainQueuePump::~MainQueuePump() {
  MainQueue::main().setWakeHandler(nullptr);
  std::lock_guard lock(wake_->mutex);
  wake_->pump = nullptr;
}

void MainQueuePump::drain() {
  {
    std::lock_guard lock(wake_->mutex);
    wake_->drainPosted = false;
  }
  ++drainCount_;
  MainQueue::main().runPending();
  armTimer();
  if (afterDrain_) {
    afterDrain_();
  }
}

void MainQueuePump::armTimer() {
  using namespace std::chrono;
  const auto due = MainQueue::main().nextDueTime();
  if (due == MainQueue::Clock::time_point::max()) {
    timer_.stop();
    return;
  }
  const auto wait = duration_cast<milliseconds>(due - MainQueue::Clock::now()) + milliseconds(1);
  timer_.start(std::max(milliseconds(0), wait));
}

}  // namespace platform::render
