// The number type of every calculation and the fixed-point texts that
// screens and print-outs show it with.
#pragma once

#include <string>

namespace platform {

using Float6 = double;
// The largest magnitude the program's 6-byte reals hold; a double goes far
// beyond it, and a value past it is no value of a design.
inline constexpr Float6 kFloat6Max = 1.7014118346046923e38;

// Fixed point with that many decimals, right-aligned in width cells (wider
// when the number needs it); a value that rounds to zero shows no sign.
std::string FormatReal(Float6 value, int width, int decimals);
// Right-aligned in width cells, wider when the number needs it.
std::string FormatInt(int value, int width);

}  // namespace platform
