// The colours a front end shows for the framebuffer's colour numbers.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace platform {

struct Rgb {
  uint8_t r, g, b;
};

// The EGA default palette; on Hercules every colour but 0 is lit.
inline constexpr std::array<Rgb, 16> kEgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Squared distance between two colours, for choosing the nearest.
constexpr int Distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

constexpr Rgb PaletteColour(Adapter adapter, int colour) {
  if (adapter == Adapter::Hercules) return colour == 0 ? Rgb{0, 0, 0} : Rgb{0xFF, 0xFF, 0xFF};
  return kEgaPalette[static_cast<size_t>(colour & 15)];
}

}  // namespace platform
