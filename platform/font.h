// The program's 8 × 8 bitmap font for all 256 codes of the Kamenický page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// One glyph: eight row bytes from top to bottom, the high bit leftmost.
using Glyph = std::array<uint8_t, 8>;

extern const std::array<Glyph, 256> kFont;

// What a glyph draws in the two pixel rows above its eight: the accent of an
// accented capital, nothing for every other code.
using Accent = std::array<uint8_t, 2>;
inline constexpr int kAccentRows = 2;
extern const std::array<Accent, 256> kAccents;

// A row of a code's pixels as drawn, from -kAccentRows (the accent's) to 7.
inline uint8_t GlyphRow(unsigned char code, int row) {
  return row < 0 ? kAccents[code][static_cast<size_t>(row + kAccentRows)] : kFont[code][static_cast<size_t>(row)];
}

}  // namespace platform
