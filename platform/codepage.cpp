/*
 * Turns Kamenický bytes into UTF-8 and back, one character at a time, through the header's table
 * and decoder.
 */
#include "platform/codepage.h"

namespace platform {

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Č, U+010C, gives C4 then 8C: the bits above the low six, then those six.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string KamenickyToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // Plain char may be signed; without the cast a byte from 128 up could index before the table.
  for (const char c : bytes) out += EncodeUtf8(kKamenicky[static_cast<unsigned char>(c)]);
  return out;
}

// Code 0 does not survive a round trip: it goes out as a space and returns as 32.
std::optional<std::string> Utf8ToKamenicky(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8(utf8, pos, cp);
    if (len == 0) return std::nullopt;
    const int code = ToKamenicky(cp);
    if (code < 0) return std::nullopt;
    out += static_cast<char>(static_cast<unsigned char>(code));
    pos += len;
  }
  return out;
}

}  // namespace platform
