/*
 * Checks ProcessSlot, a holder for one value shared between threads, with an optional factory for
 * a default. set returns the value it replaced. get returns the held value, making the default on
 * first need or after an empty value was set. apply runs a function on the held value by reference
 * and returns its result. The concurrent tests check that concurrent first gets make one default,
 * that reads never see half of a write, and that updates made through apply are never lost.
 */
#include "platform/foundation/ProcessSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using platform::ProcessSlot;

namespace {

// Starts `count` threads that each run `body` once, all at the same moment.
void runTogether(int count, const std::function<void(int)>& body) {
  // Every thread blocks in arrive_and_wait until all `count` threads have arrived, so the bodies
  // start as close together as the threads allow.
  std::latch start(count);
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    // `i` is copied per thread; `start` and `body` are safe to take by reference because every
    // thread is joined before they go out of scope.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      body(i);
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
}

}  // namespace

TEST(ProcessSlotTest, SetAnswersWhatItReplacedSoThatItCanBePutBack) {
  ProcessSlot<std::optional<std::string>> slot;
  EXPECT_EQ(slot.get(), std::nullopt);
  EXPECT_EQ(slot.set("first"), std::nullopt);
  const auto previous = slot.set("second");
  EXPECT_EQ(previous, "first");
  EXPECT_EQ(slot.get(), "second");
  // Setting `previous` back restores the earlier value, which is how a caller undoes a
  // replacement.
  slot.set(previous);
  EXPECT_EQ(slot.get(), "first");
}

TEST(ProcessSlotTest, TheDefaultIsMadeOnceAndAgainOnlyAfterAnEmptyValueIsSet) {
  int made = 0;
  ProcessSlot<std::shared_ptr<int>> slot([&] { return std::make_shared<int>(++made); });
  const auto first = slot.get();
  EXPECT_EQ(slot.get(), first);
  EXPECT_EQ(made, 1);

  const auto replacement = std::make_shared<int>(-1);
  EXPECT_EQ(slot.set(replacement), first);
  EXPECT_EQ(slot.get(), replacement);
  EXPECT_EQ(made, 1);

  // nullptr counts as empty, so the next get calls the factory again: `made` becomes 2, and the
  // new int holds 2.
  slot.set(nullptr);
  const auto fresh = slot.get();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(*fresh, 2);
}

TEST(ProcessSlotTest, AValueSetFirstKeepsTheDefaultFromBeingMade) {
  int made = 0;
  ProcessSlot<std::shared_ptr<int>> slot([&] { return std::make_shared<int>(++made); });
  // The replaced value is nullptr because no default had been made, and setting first means the
  // factory is never called.
  EXPECT_EQ(slot.set(std::make_shared<int>(7)), nullptr);
  EXPECT_EQ(*slot.get(), 7);
  EXPECT_EQ(made, 0);
}

TEST(ProcessSlotTest, ApplyWorksOnTheValueInPlaceAndOnTheDefault) {
  ProcessSlot<std::shared_ptr<std::vector<int>>> slot(
      [] { return std::make_shared<std::vector<int>>(std::vector{1}); });
  // The default made on this first use is {1}; after push_back, apply returns the function's
  // result, a size of 2.
  const auto size = slot.apply([](std::shared_ptr<std::vector<int>>& value) {
    value->push_back(2);
    return value->size();
  });
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(*slot.get(), (std::vector{1, 2}));
}

TEST(ProcessSlotTest, ThreadsThatAskAtOnceShareOneDefault) {
  std::atomic<int> made = 0;
  ProcessSlot<std::shared_ptr<int>> slot([&] { return std::make_shared<int>(++made); });
  constexpr int kThreads = 8;
  std::vector<std::shared_ptr<int>> seen(kThreads);
  runTogether(kThreads, [&](int i) { seen[static_cast<std::size_t>(i)] = slot.get(); });
  EXPECT_EQ(made, 1);
  for (const auto& value : seen) {
    EXPECT_EQ(value, seen.front());
  }
}

TEST(ProcessSlotTest, ConcurrentReadersAndWritersSeeOnlyWholeValues) {
  // Each thread writes 64 copies of its own letter. A read that finds mixed letters, or an empty
  // optional, would mean it saw parts of two writes.
  ProcessSlot<std::optional<std::string>> slot(std::string(64, 'a'));
  ProcessSlot<int> counter;
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  std::atomic<int> torn = 0;
  runTogether(kThreads, [&](int i) {
    const std::string mine(64, static_cast<char>('a' + i));
    for (int round = 0; round < kRounds; ++round) {
      const auto previous = slot.set(mine);
      const auto now = slot.get();
      for (const auto& value : {previous, now}) {
        if (!value || *value != std::string(64, value->front())) {
          ++torn;
        }
      }
      // Each of the 8 threads adds 1 in each of 2000 rounds, so the count must reach 16,000 if no
      // apply overlaps another.
      counter.apply([](int& n) { ++n; });
    }
  });
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(counter.get(), kThreads * kRounds);
}
