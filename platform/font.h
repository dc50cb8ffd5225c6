// The program's 8 × 8 bitmap font for all 256 codes of the Kamenický page.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// One glyph: eight row bytes from top to bottom, the high bit leftmost.
using Glyph = std::array<uint8_t, 8>;

extern const std::array<Glyph, 256> kFont;

}  // namespace platform
