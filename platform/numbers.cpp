#include "platform/numbers.h"

#include <cstdio>

namespace platform {

namespace {

// A number wider than its field would be read with the text beside it, so
// it fills the field with "*" instead.
std::string Fitted(std::string text, int width) {
  if (width > 0 && static_cast<int>(text.size()) > width) return std::string(static_cast<size_t>(width), '*');
  return text;
}

}  // namespace

std::string FormatInt(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return Fitted(buffer, width);
}

std::string FormatReal(Float6 value, int width, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  std::string text = buffer;
  if (const size_t minus = text.find('-');
      minus != std::string::npos && text.find_first_of("123456789") == std::string::npos) {
    text.erase(minus, 1);
    if (static_cast<int>(text.size()) < width) text.insert(0, " ");
  }
  return Fitted(text, width);
}

}  // namespace platform
