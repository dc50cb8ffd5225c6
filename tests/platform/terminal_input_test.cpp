#include "platform/terminal_input.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace {

using platform::KeyDecoder;
using platform::kNoMeaning;
using namespace std::chrono_literals;

const KeyDecoder::Clock::time_point t0{};

std::vector<int> Drain(KeyDecoder& d) {
  std::vector<int> keys;
  while (const auto key = d.Next()) keys.push_back(*key);
  return keys;
}

// The bytes arrive together, as one write of the terminal, and then nothing.
std::vector<int> Decode(std::string_view bytes) {
  KeyDecoder d;
  for (const char b : bytes) d.Feed(static_cast<unsigned char>(b), t0);
  d.Expire(t0 + KeyDecoder::kSequenceTimeout);
  return Drain(d);
}

TEST(KeyDecoderTest, BytesGiveTheirKeyCodes) {
  struct Case {
    const char* bytes;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"\r", {13}},
      {"\n", {13}},
      {"\x7f", {8}},
      {"\b", {8}},
      {"\t", {9}},
      {"a~ ", {'a', '~', ' '}},
      {"\x1b[A\x1b[B\x1b[D\x1b[C", {328, 336, 331, 333}},
      {"\x1bOA\x1bOB", {328, 336}},  // application cursor mode
      {"\x1b[H\x1bOH\x1b[1~\x1b[7~", {327, 327, 327, 327}},
      {"\x1b[F\x1bOF\x1b[4~\x1b[8~", {335, 335, 335, 335}},
      {"\x1b[5~\x1b[6~", {329, 337}},
      {"\x1bOP\x1bOS\x1b[11~\x1b[[A\x1b[[E", {315, 318, 315, 315, 319}},
      {"\x1b[15~\x1b[17~\x1b[21~", {319, 320, 324}},
      {"\xc4\x8d\xc5\xbd\xc3\xa1", {135, 146, 160}},  // č Ž á
      {"\x1b\x1b[A", {27, 328}},
      {"\x1bx", {27, 'x'}},
      // Without a meaning: each is one beep and nothing else.
      {"\x1b[99~", {kNoMeaning}},
      {"\x1b[1;5A", {kNoMeaning}},                 // a modified cursor key
      {"\x1b[3~x", {kNoMeaning, 'x'}},             // Delete
      {"\xe2\x82\xac", {kNoMeaning}},              // € has no code
      {"\xe2\x98\xba", {kNoMeaning}},              // ☺ would read as Ctrl-A
      {"\x80", {kNoMeaning}},                      // a stray continuation byte
      {"\xc4(", {kNoMeaning, '('}},                // a character broken off
      {"\xc0\x80", {kNoMeaning, kNoMeaning}},      // overlong
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.codes) << testing::PrintToString(std::string(c.bytes));
  // A NUL would read as the first half of an extended key.
  EXPECT_EQ(Decode(std::string_view("\0a", 2)), (std::vector<int>{kNoMeaning, 'a'}));
}

TEST(KeyDecoderTest, LoneEscWaitsOnlyForTheSequenceTimeout) {
  KeyDecoder d;
  d.Feed(0x1b, t0);
  EXPECT_TRUE(Drain(d).empty());
  ASSERT_EQ(d.Deadline(), t0 + KeyDecoder::kSequenceTimeout);
  d.Expire(t0 + KeyDecoder::kSequenceTimeout - 1ms);
  EXPECT_TRUE(Drain(d).empty());
  d.Expire(t0 + KeyDecoder::kSequenceTimeout);
  EXPECT_EQ(Drain(d), std::vector<int>{27});
  EXPECT_FALSE(d.Deadline().has_value());
}

TEST(KeyDecoderTest, BytesAfterTheTimeoutAreNewKeys) {
  KeyDecoder d;
  d.Feed(0x1b, t0);
  // The user pressed Esc, then typed "[A" later: no cursor key.
  d.Feed('[', t0 + 100ms);
  d.Feed('A', t0 + 100ms);
  EXPECT_EQ(Drain(d), (std::vector<int>{27, '[', 'A'}));
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder d;
  d.Feed(0x1b, t0);
  d.Feed('[', t0 + 10ms);
  d.Feed('2', t0 + 20ms);
  d.Feed('1', t0 + 30ms);
  EXPECT_TRUE(Drain(d).empty());
  ASSERT_EQ(d.Deadline(), t0 + 30ms + KeyDecoder::kSequenceTimeout);
  d.Feed('~', t0 + 45ms);
  EXPECT_EQ(Drain(d), std::vector<int>{324});
}

TEST(KeyDecoderTest, UnfinishedInputTimesOutAsOneBeep) {
  for (const std::string_view bytes : {"\x1b[", "\x1b[1;", "\x1bO", "\xc4", "\xe2\x82"}) {
    KeyDecoder d;
    for (const char b : bytes) d.Feed(static_cast<unsigned char>(b), t0);
    EXPECT_TRUE(Drain(d).empty()) << testing::PrintToString(std::string(bytes));
    d.Expire(t0 + KeyDecoder::kSequenceTimeout);
    EXPECT_EQ(Drain(d), std::vector<int>{kNoMeaning}) << testing::PrintToString(std::string(bytes));
  }
}

}  // namespace
