#include "platform/font.h"

namespace platform {

// Placeholder until the glyphs are drawn.
const std::array<Glyph, 256> kFont = {};

}  // namespace platform
