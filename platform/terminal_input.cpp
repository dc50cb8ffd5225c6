#include "platform/terminal_input.h"

#include <array>
#include <string_view>

#include "platform/codepage.h"
#include "platform/keys.h"

namespace platform {

namespace {

constexpr unsigned char kEscByte = 0x1B;
// Longer than any key's sequence; a run this long is noise, not a key.
constexpr size_t kMaxSequence = 16;

struct Sequence {
  std::string_view bytes;  // after the Esc
  int code;
};

// What xterm, tmux, screen, rxvt and the Linux console send for the keys the
// program knows, in their normal and application cursor modes.
constexpr std::array<Sequence, 37> kSequences = {{
    {"[A", kUp},        {"[B", kDown},       {"[C", kRight},      {"[D", kLeft},
    {"OA", kUp},        {"OB", kDown},       {"OC", kRight},      {"OD", kLeft},
    {"[H", kHome},      {"[F", kEnd},        {"OH", kHome},       {"OF", kEnd},
    {"[1~", kHome},     {"[7~", kHome},      {"[4~", kEnd},       {"[8~", kEnd},
    {"[5~", kPgUp},     {"[6~", kPgDn},
    {"OP", kF1},        {"OQ", kF1 + 1},     {"OR", kF1 + 2},     {"OS", kF1 + 3},
    {"[11~", kF1},      {"[12~", kF1 + 1},   {"[13~", kF1 + 2},   {"[14~", kF1 + 3},
    {"[15~", kF1 + 4},  {"[17~", kF1 + 5},   {"[18~", kF1 + 6},   {"[19~", kF1 + 7},
    {"[20~", kF1 + 8},  {"[21~", kF10},
    {"[[A", kF1},       {"[[B", kF1 + 1},    {"[[C", kF1 + 2},    {"[[D", kF1 + 3},
    {"[[E", kF1 + 4},
}};

int SequenceCode(std::string_view afterEsc) {
  for (const Sequence& s : kSequences)
    if (s.bytes == afterEsc) return s.code;
  return kNoMeaning;
}

// How many bytes of an escape sequence are complete: 0 while more must come.
// The Esc is at 0; a sequence broken off by a foreign byte ends before it.
size_t EscapeLength(std::string_view s) {
  if (s.size() < 2) return 0;
  if (s[1] != '[' && s[1] != 'O') return 1;  // a lone Esc, then whatever follows
  if (s[1] == 'O') return s.size() < 3 ? 0 : 3;
  if (s.size() >= 3 && s[2] == '[') return s.size() < 4 ? 0 : 4;  // the Linux console's F1 to F5
  // A control sequence: parameter and intermediate bytes, then one final byte.
  for (size_t i = 2; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x40 && b <= 0x7E) return i + 1;
    if (b < 0x20 || b > 0x3F) return i;
  }
  return s.size() >= kMaxSequence ? s.size() : 0;
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;  // not a lead byte
}

}  // namespace

void KeyDecoder::Feed(unsigned char byte, Clock::time_point now) {
  Expire(now);
  pending_ += static_cast<char>(byte);
  last_ = now;
  Decode();
}

void KeyDecoder::Expire(Clock::time_point now) {
  if (!pending_.empty() && now >= last_ + kSequenceTimeout) Flush();
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return last_ + kSequenceTimeout;
}

std::optional<int> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Flush() {
  keys_.push_back(pending_ == "\x1B" ? kEsc : kNoMeaning);
  pending_.clear();
}

void KeyDecoder::Decode() {
  while (!pending_.empty()) {
    const std::string_view s = pending_;
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t used = 0;
    int key = kNoMeaning;
    if (lead == kEscByte) {
      used = EscapeLength(s);
      if (used == 0) return;
      key = used == 1 ? kEsc : SequenceCode(s.substr(1, used - 1));
    } else if (lead < 0x80) {
      used = 1;
      if (lead == 0x7F) key = kBackspace;  // what most terminals send for it
      else if (lead == '\n') key = kEnter;
      else if (lead != 0) key = lead;  // 0 would read as the prefix of an extended key
    } else {
      const size_t length = Utf8Length(lead);
      used = 1;
      while (used < length && used < s.size() && (static_cast<unsigned char>(s[used]) & 0xC0) == 0x80) ++used;
      if (used < length && used == s.size()) return;  // the rest is on its way
      char32_t cp = 0;
      if (used == length && DecodeUtf8(s, 0, cp) == length) {
        // Only the upper half: the code page's lower symbols share the control codes.
        const int code = ToKamenicky(cp);
        if (code >= 128) key = code;
      }
    }
    keys_.push_back(key);
    pending_.erase(0, used);
  }
}

}  // namespace platform
