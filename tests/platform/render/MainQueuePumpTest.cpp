/*
 * Tests that tasks posted to the main queue from any thread run on the main thread inside Qt's
 * event loop while a DesktopSession is alive. Each fixture test holds a session. The waits run
 * Qt's loop instead of sleeping and fail on timeout instead of hanging. The lifetime test checks
 * that posts made while no session exists wait for the next session.
 */
#include "platform/render/MainQueuePump.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "QtWait.h"
#include "platform/foundation/MainQueue.h"
#include "platform/render/DesktopSession.h"

using namespace std::chrono_literals;
using platform::MainQueue;

namespace {

class MainQueuePumpTest : public ::testing::Test {
 protected:
  platform::render::DesktopSession session;
};

TEST_F(MainQueuePumpTest, CompletionFromAWorkerThreadRunsOnTheMainThreadInQtsLoop) {
  QEventLoop loop;
  bool onMainThread = false;
  std::thread worker([&loop, &onMainThread] {
    dispatch_async_main([&loop, &onMainThread] {
      onMainThread = MainQueue::main().isMainThread();
      loop.exit(0);
    });
  });
  // Fails the wait instead of hanging when the completion never comes.
  QTimer::singleShot(10s, &loop, [&loop] { loop.exit(1); });
  // Exit code 0 comes only from the completion and 1 only from the ten-second timer.
  const int code = loop.exec();
  worker.join();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(onMainThread);
}

TEST_F(MainQueuePumpTest, ManyPostsFromSeveralThreadsAllRunInOrderPerThread) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 200;
  std::vector<int> lastSeen(kThreads, -1);
  std::atomic<bool> inOrder{true};
  int ran = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t, &lastSeen, &inOrder, &ran] {
      for (int i = 0; i < kPosts; ++i) {
        dispatch_async_main([t, i, &lastSeen, &inOrder, &ran] {
          // Starting from -1, any gap or reversal in one thread's indices marks the order broken;
          // posts from different threads may still interleave.
          if (lastSeen[static_cast<std::size_t>(t)] != i - 1) {
            inOrder = false;
          }
          lastSeen[static_cast<std::size_t>(t)] = i;
          ++ran;
        });
      }
    });
  }
  // Waits for all 800 tasks (4 threads times 200) before joining the workers.
  const bool allRan = processQtEventsUntil([&ran] { return ran == kThreads * kPosts; });
  for (auto& worker : workers) {
    worker.join();
  }
  EXPECT_TRUE(allRan);
  EXPECT_TRUE(inOrder);
}

TEST_F(MainQueuePumpTest, DelayedTaskRunsByItsTimerNotBefore) {
  const auto posted = MainQueue::Clock::now();
  MainQueue::Clock::time_point ranAt{};
  MainQueue::main().postAfter(50ms, [&ranAt] { ranAt = MainQueue::Clock::now(); });
  ASSERT_TRUE(processQtEventsUntil([&ranAt] { return ranAt != MainQueue::Clock::time_point{}; }));
  // The delay is measured from before postAfter, so the gap must be at least the full 50 ms.
  EXPECT_GE(ranAt - posted, 50ms);
}

TEST_F(MainQueuePumpTest, TasksPostedBeforeTheLoopStartsRunOnceItDoes) {
  bool ran = false;
  dispatch_async_main([&ran] { ran = true; });
  EXPECT_TRUE(processQtEventsUntil([&ran] { return ran; }));
}

TEST_F(MainQueuePumpTest, ListenerRunsAfterEachDrain) {
  int drains = 0;
  bool taskDoneBeforeListener = false;
  bool task = false;
  session.pump().setAfterDrain([&] {
    ++drains;
    taskDoneBeforeListener = task;
  });
  dispatch_async_main([&task] { task = true; });
  EXPECT_TRUE(processQtEventsUntil([&drains] { return drains > 0; }));
  // The listener found the task already done, so a drain runs its tasks before it calls the
  // listener.
  EXPECT_TRUE(taskDoneBeforeListener);
  // Cleared because the listener refers to this test's locals, which are gone once the body
  // returns, while the fixture's session outlives them.
  session.pump().setAfterDrain(nullptr);
}

TEST(MainQueuePumpLifetimeTest, PostsAfterTheSessionEndedWaitForTheNextOne) {
  bool ran = false;
  { platform::render::DesktopSession first; }
  // No pump: a post from another thread must not reach a destroyed one.
  std::thread([&ran] { dispatch_async_main([&ran] { ran = true; }); }).join();
  // The post runs nowhere while no session exists, and runs once the second session's loop drains.
  EXPECT_FALSE(ran);
  platform::render::DesktopSession second;
  EXPECT_TRUE(processQtEventsUntil([&ran] { return ran; }));
}

}  // namespace
