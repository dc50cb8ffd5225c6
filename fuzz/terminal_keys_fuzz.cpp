// The terminal's key decoder on any bytes at any pace: no crash, every key a
// code the program reads (or "no meaning"), and nothing left pending once
// time runs on.
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "platform/terminal_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::KeyDecoder;
  KeyDecoder decoder;
  KeyDecoder::Clock::time_point now{};
  auto drain = [&] {
    while (const auto key = decoder.Next())
      if (*key != platform::kNoMeaning && (*key < 0 || *key > 511)) std::abort();
  };
  // Byte pairs: milliseconds since the last byte, then the byte.
  for (size_t k = 0; k + 1 < size; k += 2) {
    now += std::chrono::milliseconds(data[k]);
    if (const auto deadline = decoder.Deadline(); deadline && *deadline <= now) decoder.Expire(now);
    decoder.Feed(data[k + 1], now);
    drain();
  }
  now += std::chrono::seconds(1);
  decoder.Expire(now);
  drain();
  if (decoder.Deadline()) std::abort();
  return 0;
}
