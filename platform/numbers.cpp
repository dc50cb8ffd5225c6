/*
 * Formats numbers with snprintf, where width is a minimum and never cuts digits.
 */
#include "platform/numbers.h"

#include <cstdio>

namespace platform {

std::string FormatInt(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

std::string FormatReal(Float6 value, int width, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  std::string text = buffer;
  // With width 4 and one decimal, -0.04 prints as "-0.0"; lacking a nonzero digit, it becomes "
  // 0.0".
  if (const size_t minus = text.find('-');
      minus != std::string::npos && text.find_first_of("123456789") == std::string::npos) {
    text.erase(minus, 1);
    if (static_cast<int>(text.size()) < width) text.insert(0, " ");
  }
  return text;
}

}  // namespace platform
