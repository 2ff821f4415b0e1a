/*
 * Checks the process-wide main-thread task queue. Work posted from any thread runs only on the
 * thread that owns the queue, in posting order, and only when that thread drives it with
 * runPending or runUntil. Every test takes the same queue from MainQueue::main(), so tasks left
 * queued by one test would run in the next. Most tests therefore wait until their own tasks have
 * run before they end. Each wait has a time limit, and the tests check both that the limit ends a
 * wait and that posts or timers added from other threads end a wait early.
 */
#include "platform/foundation/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

using platform::MainQueue;
using namespace std::chrono_literals;

TEST(MainQueueTest, RunsPostsFromOtherThreadsInOrderOnTheMainThread) {
  auto& queue = MainQueue::main();
  // The thread running the tests must own the queue, or the isMainThread checks made inside tasks
  // below would prove nothing.
  ASSERT_TRUE(queue.isMainThread());
  std::vector<int> seen;
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      // `i` is captured by value because the loop moves on before the task runs. `seen` and
      // `allOnMain` are touched only by tasks on the main thread, so they need no atomics.
      queue.post([&, i] {
        allOnMain = allOnMain && queue.isMainThread();
        seen.push_back(i);
      });
    }
  });
  // Joining first puts all 100 posts in the queue before any of them runs, so the order check
  // tests the queue and not a race between threads.
  worker.join();
  ASSERT_TRUE(queue.runUntil([&] { return seen.size() == 100; }, 5s));
  EXPECT_TRUE(allOnMain);
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(seen[i], static_cast<int>(i));
  }
}

TEST(MainQueueTest, TaskPostedWhileRunningWaitsForTheNextRound) {
  auto& queue = MainQueue::main();
  // Drains anything an earlier test left behind, so the counts below cover only this test's tasks.
  queue.runPending();
  std::vector<std::string> seen;
  queue.post([&] {
    seen.push_back("first");
    queue.post([&] { seen.push_back("nested"); });
  });
  queue.post([&] { seen.push_back("second"); });
  // runPending runs only the tasks that were queued when it started. "first" and "second" give 2,
  // while the task that "first" posts waits for the next call, which returns 1.
  EXPECT_EQ(queue.runPending(), 2u);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(queue.runPending(), 1u);
  EXPECT_EQ(seen.back(), "nested");
}

TEST(MainQueueTest, WakesForAPostFromAnotherThreadWithoutWaitingTheLimit) {
  auto& queue = MainQueue::main();
  std::atomic<bool> done = false;
  std::thread worker([&] { queue.post([&] { done = true; }); });
  const auto start = MainQueue::Clock::now();
  // The 30 s limit is far past the 10 s check below, so passing shows that the post woke the wait
  // rather than the limit ending it.
  EXPECT_TRUE(queue.runUntil([&] { return done.load(); }, 30s));
  worker.join();
  EXPECT_LT(MainQueue::Clock::now() - start, 10s);
}

TEST(MainQueueTest, DelayedTaskRunsAfterItsDelayAndTimeLimitEndsTheWait) {
  auto& queue = MainQueue::main();
  bool ran = false;
  const auto start = MainQueue::Clock::now();
  queue.postAfter(50ms, [&] { ran = true; });
  // The delayed task is not due yet, so runPending finds nothing to run.
  EXPECT_EQ(queue.runPending(), 0u);
  EXPECT_TRUE(queue.runUntil([&] { return ran; }, 5s));
  EXPECT_GE(MainQueue::Clock::now() - start, 50ms);

  // With a predicate that never holds, runUntil gives up and returns false once 20 ms have passed.
  EXPECT_FALSE(queue.runUntil([] { return false; }, 20ms));
}

TEST(MainQueueTest, TimeLimitHoldsWhileTasksKeepComing) {
  auto& queue = MainQueue::main();
  const auto start = MainQueue::Clock::now();
  bool keepGoing = true;
  bool ranOutOfPatience = false;
  // `again` reposts itself each time it runs, so the queue is never empty. `ranOutOfPatience`
  // records whether this went on past 5 s, which would mean the 20 ms limit did not end the wait.
  std::function<void()> again = [&] {
    ranOutOfPatience = MainQueue::Clock::now() - start > 5s;
    if (keepGoing && !ranOutOfPatience) {
      queue.post(again);
    }
  };
  queue.post(again);
  EXPECT_FALSE(queue.runUntil([] { return false; }, 20ms));
  EXPECT_FALSE(ranOutOfPatience);
  keepGoing = false;
  // With keepGoing false, the last queued `again` runs without reposting. That leaves nothing due,
  // which nextDueTime reports as time_point::max().
  queue.runPending();
  EXPECT_EQ(queue.nextDueTime(), MainQueue::Clock::time_point::max());
}

TEST(MainQueueTest, WaitEndsForATimerAnotherThreadAddsMeanwhile) {
  auto& queue = MainQueue::main();
  std::atomic<bool> waiting = false;
  bool ran = false;
  std::thread worker([&] {
    // The worker waits until runUntil has called the predicate at least once, so the timer is
    // added while the main thread is already inside the wait.
    while (!waiting) {
      std::this_thread::yield();
    }
    queue.postAfter(1ms, [&] { ran = true; });
  });
  const auto start = MainQueue::Clock::now();
  EXPECT_TRUE(queue.runUntil(
      [&] {
        waiting = true;
        return ran;
      },
      30s));
  worker.join();
  EXPECT_LT(MainQueue::Clock::now() - start, 10s);
}

TEST(MainQueueTest, WakeHandlerHearsEveryPost) {
  auto& queue = MainQueue::main();
  std::atomic<int> wakes = 0;
  // One call is expected for the post and one for the postAfter, 2 in all.
  queue.setWakeHandler([&] { ++wakes; });
  queue.post([] {});
  queue.postAfter(0ms, [] {});
  // Cleared before draining so the handler, which refers to this test's local, is not left on the
  // shared queue.
  queue.setWakeHandler(nullptr);
  // Runs both posted tasks so they do not spill into later tests.
  queue.runUntil([&] { return queue.nextDueTime() == MainQueue::Clock::time_point::max(); }, 5s);
  EXPECT_EQ(wakes, 2);
}

TEST(MainQueueTest, AWorkerThatPostsFirstDoesNotBecomeTheMainThread) {
  // The threadsafe style runs the death-test body in a newly started copy of the test binary. That
  // copy's first use of the queue is then the worker's.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a fresh process, so that this worker is the first to use the queue.
  EXPECT_EXIT(
      {
        bool ran = false;
        std::thread worker([&] { dispatch_async_main([&] { ran = true; }); });
        worker.join();
        auto& queue = MainQueue::main();
        std::exit(queue.isMainThread() && queue.runUntil([&] { return ran; }, 5s) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(MainQueueTest, DispatchAsyncMainPostsToTheMainQueue) {
  bool ran = false;
  // A post made with dispatch_async_main from a worker lands on the same queue that
  // MainQueue::main() drives.
  std::thread worker([&] { dispatch_async_main([&] { ran = true; }); });
  worker.join();
  EXPECT_TRUE(MainQueue::main().runUntil([&] { return ran; }, 5s));
}
