// A fixed pool of worker threads whose results are taken in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace batch {

// The cores this process may run on.
unsigned AvailableCores();

// Runs work(i) for every i below count on `threads` threads and hands each
// result to take(i, result) on the calling thread, in the order of i. At
// most 2·threads results are made ahead of the one taken next, so a slow
// reader holds the workers back instead of the memory growing.
void RunInOrder(size_t count, unsigned threads, const std::function<std::string(size_t)>& work,
                const std::function<void(size_t, std::string&)>& take);

}  // namespace batch
