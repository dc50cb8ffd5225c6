// Turns the bytes a terminal sends into key codes: escape sequences of the
// cursor block and function keys, UTF-8 characters as Kamenický codes, and a
// lone Esc once nothing has followed it for a moment. Time is given, never
// read, so the decoder behaves the same under a test's clock.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace platform {

// Input that means nothing to the program: an unknown sequence, a broken
// UTF-8 character or one the code page lacks. The front end beeps for it.
inline constexpr int kNoMeaning = -1;

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // Terminals send a sequence in one write, so its bytes arrive together;
  // anything slower than this after an Esc is the user's next key.
  static constexpr std::chrono::milliseconds kSequenceTimeout{40};

  void Feed(unsigned char byte, Clock::time_point now);
  // Ends the pending bytes when their time is up.
  void Expire(Clock::time_point now);
  // When the pending bytes time out; none when nothing is pending.
  std::optional<Clock::time_point> Deadline() const;
  // The next decoded key code, kNoMeaning included.
  std::optional<int> Next();

 private:
  void Decode();
  void Flush();  // the pending bytes as they stand, at their timeout

  std::string pending_;
  Clock::time_point last_;
  std::deque<int> keys_;
};

}  // namespace platform
