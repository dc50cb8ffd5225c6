/*
 * Checks that batch::RunInOrder works on several threads and still hands over its results in item
 * order. The first test gathers the thread ids, the peak of items in work and the joined text; the
 * second passes no items and expects neither callback to run.
 */
#include "batch/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// Early items take longest, so later ones finish first: the order taken is
// still the order of the items, and no more threads work than were asked for.
TEST(PoolTest, ResultsAreTakenInOrderFromNoMoreThreadsThanAsked) {
  for (const unsigned threads : {1u, 3u, 8u}) {
    std::mutex mutex;
    std::set<std::thread::id> workers;
    std::atomic<int> busy = 0, mostBusy = 0;
    std::string taken;
    constexpr size_t kItems = 40;
    batch::RunInOrder(
        kItems, threads,
        [&](size_t i) {
          // Raises mostBusy to now if it is larger. A failed exchange reloads most, so the loop
          // ends once another thread has stored as much.
          const int now = ++busy;
          int most = mostBusy.load();
          while (now > most && !mostBusy.compare_exchange_weak(most, now)) {
          }
          {
            std::lock_guard lock(mutex);
            workers.insert(std::this_thread::get_id());
          }
          // Item 0 sleeps 8000 us and item 39 only 200 us.
          std::this_thread::sleep_for(std::chrono::microseconds(200 * (kItems - i)));
          --busy;
          return std::to_string(i) + ";";
        },
        [&](size_t i, std::string& result) {
          EXPECT_EQ(result, std::to_string(i) + ";");
          taken += result;
        });
    std::string expected;
    for (size_t i = 0; i < kItems; ++i) expected += std::to_string(i) + ";";
    EXPECT_EQ(taken, expected) << threads;
    EXPECT_LE(workers.size(), threads);
    EXPECT_LE(mostBusy.load(), static_cast<int>(threads));
  }
}

TEST(PoolTest, NothingToDoStartsNothing) {
  bool called = false;
  // The comma operator sets the flag and still returns a std::string, the result type.
  batch::RunInOrder(0, 4, [&](size_t) { return called = true, std::string(); }, [&](size_t, std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_GE(batch::AvailableCores(), 1u);
}

}  // namespace
