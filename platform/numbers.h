// The number type of every calculation and the fixed-point texts that
// screens and print-outs show it with.
#pragma once

#include <string>

namespace platform {

using Float6 = double;

// Fixed point with that many decimals, right-aligned in width cells (wider
// when the number needs it); a value that rounds to zero shows no sign.
std::string FormatReal(Float6 value, int width, int decimals);
// Right-aligned in width cells, wider when the number needs it.
std::string FormatInt(int value, int width);

}  // namespace platform
