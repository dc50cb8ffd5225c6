// The number type of every calculation and the fixed-point texts that
// screens and print-outs show it with, and the columns they stand in.
#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Float6 = double;
// The largest magnitude the program's 6-byte reals hold; a double goes far
// beyond it, and a value past it is no value of a design.
inline constexpr Float6 kFloat6Max = 1.7014118346046923e38;

// The smallest magnitude they hold, 2^-128; anything nearer zero is zero.
inline constexpr Float6 kFloat6Min = 2.938735877055719e-39;

// A value read from a file as the program's reals hold it: one nearer zero
// than kFloat6Min is 0, so that it never reaches a divisor.
inline Float6 ReadAsFloat6(Float6 v) { return std::fabs(v) < kFloat6Min ? 0 : v; }

// Whether v is a value of the program's reals: a number within ±kFloat6Max.
inline bool InFloat6Range(Float6 v) { return std::fabs(v) <= kFloat6Max; }
// Zero means not yet given; a value beyond the program's reals is none either.
inline bool IsGiven(Float6 v) { return v != 0 && InFloat6Range(v); }

// Whether every one of the values is a number: none is inf or nan.
inline bool AllFinite(std::initializer_list<Float6> values) {
  for (const Float6 v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The value, or none when it is inf or nan.
inline std::optional<Float6> Finite(Float6 v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Fixed point with that many decimals, right-aligned in width cells; a
// value that rounds to zero shows no sign. A number that does not fit fills
// the width with "*"; a width of 0 is no field, the number as long as it is.
std::string FormatReal(Float6 value, int width, int decimals);
// Right-aligned in width cells, as FormatReal.
std::string FormatInt(int value, int width);

// The text in a column of width cells, spaces after it (LeftAligned) or
// before it (RightAligned); a longer text stays whole.
inline std::string LeftAligned(std::string_view text, size_t width) {
  return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
inline std::string RightAligned(std::string_view text, size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

}  // namespace platform
