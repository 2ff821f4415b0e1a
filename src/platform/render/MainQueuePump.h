#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace platform::render {

// Runs the main queue inside Qt's event loop. A post from any thread asks Qt
// (thread-safely) for one drain on the GUI thread; the earliest delayed task
// arms a single-shot timer. After every drain the listener runs, so that the
// window can repaint what the tasks changed. Lives on the GUI thread, which
// must be the main queue's main thread.
class MainQueuePump {
 public:
  explicit MainQueuePump(std::function<void()> afterDrain = {});
  ~MainQueuePump();
  MainQueuePump(const MainQueuePump&) = delete;
  MainQueuePump& operator=(const MainQueuePump&) = delete;

  void setAfterDrain(std::function<void()> listener) { afterDrain_ = std::move(listener); }
  // Runs what is due now, then re-arms the timer for the next delayed task.
  void drain();
  std::size_t drainCount() const { return drainCount_; }

 private:
  struct Wake;
  void armTimer();

  QObject context_;
  QTimer timer_;
  std::shared_ptr<Wake> wake_;
  std::function<void()> afterDrain_;
  std::size_t drainCount_ = 0;
};

}  // namespace platform::render
