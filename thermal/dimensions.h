// The main dimensions of the crucible and the inductor, derived from the
// metal volume and three proportions, and kept consistent when any of them
// is typed. Functions of the project state; they draw nothing.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/numbers.h"

namespace thermal {

using platform::Float6;

// The diameter of a cylinder of volume v with diameter/height ratio k; the
// exponent is 0.333333 on purpose, as in every design made so far.
Float6 DiameterFromVolume(Float6 v, Float6 k);

// The six rows of recommended proportions for the current metal, as the
// pick list shows them: one set for steel and cast iron, one for every other
// metal. Taking row 1..6 sets l1/l2, d2/l2 and g from it.
std::span<const std::string_view, 6> ProportionsTexts();
void TakeProportions(int row);

// What an edited dimension comes to.
enum class DimensionCheck {
  kAccepted,
  kZero,        // refused silently
  kNegative,    // refused with a message
  kNoVolume,    // accepted, but nothing that needs the metal volume was computed
  kNotLarger,   // d1v not larger than d2
  kTooShallow,  // crucible depth not above 1.1·l2
};

// The volume the dimensions are made for: the content over the density the
// screen shows, when both are known, else the stored metal volume.
void RefreshMetalVolume();

DimensionCheck WallThicknessEdited();
DimensionCheck RatioD2L2Edited();
DimensionCheck RatioL1L2Edited();
DimensionCheck DiameterD2Edited();
DimensionCheck HeightL2Edited();
DimensionCheck DiameterD1vEdited();
DimensionCheck HeightL1Edited();
DimensionCheck DepthEdited();

enum class VolumeFit { kFits, kTooSmall, kTooLarge };
// Sets the metal column volume and compares it with the metal volume.
VolumeFit CheckMetalColumn();
// Whether every proportion and dimension is set (and positive), so the loss
// steps may follow.
bool DimensionsComplete();

}  // namespace thermal
