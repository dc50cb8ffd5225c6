/*
 * Spreads numbered work over threads while the calling thread takes the results in order. Workers
 * claim the next index under the mutex, work unlocked and leave the result in a ring of slots; the
 * caller empties slot after slot and lets the window move on.
 */
#include "batch/pool.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace batch {

unsigned AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunInOrder(size_t count, unsigned threads, const std::function<std::string(size_t)>& work,
                const std::function<void(size_t, std::string&)>& take) {
  threads = static_cast<unsigned>(std::clamp<size_t>(threads, 1, std::max<size_t>(count, 1)));
  // Indices from taken up to taken + window - 1 never share a slot. With 4 threads and taken at 3,
  // index 10 may start and uses slot 2, which index 2 has left.
  const size_t window = 2 * static_cast<size_t>(threads);
  std::vector<std::optional<std::string>> slots(window);
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0, taken = 0;

  const auto worker = [&] {
    for (;;) {
      size_t i = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return next >= count || next < taken + window; });
        if (next >= count) return;
        i = next++;
      }
      std::string result = work(i);
      {
        std::lock_guard lock(mutex);
        slots[i % window] = std::move(result);
      }
      // Workers and the caller wait on the same condition, so waking just one could miss the right
      // one.
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (size_t i = 0; i < count; ++i) {
    std::string result;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return slots[i % window].has_value(); });
      result = std::move(*slots[i % window]);
      slots[i % window].reset();
    }
    take(i, result);
    {
      std::lock_guard lock(mutex);
      taken = i + 1;
    }
    changed.notify_all();
  }
  for (std::thread& t : pool) t.join();
}

}  // namespace batch
