// The main dimensions of the crucible and the inductor, derived from the
// metal volume and three proportions, and kept consistent when any of them
// is typed. Functions of the dimensions given; they draw nothing.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "state/project_state.h"

namespace thermal {

using platform::Float6;

// The diameter of a cylinder of volume v with diameter/height ratio k. The
// exponent is 0.333333, not 1/3: the dimensions shown and saved follow from
// it, and the column it leaves a little short stays within the leaving check.
Float6 DiameterFromVolume(Float6 v, Float6 k);

// Recommended proportions for one crucible volume, with the row as the pick
// list shows it.
struct ProportionsRow {
  Float6 volume;  // [m³], shown only
  Float6 l1l2, d2l2;
  Float6 g;  // [m]
  std::string_view text;
};

// One set for steel and cast iron, one for every other metal.
inline constexpr std::array<ProportionsRow, 6> kSteelProportions = {{
    {0, 1.5, 0.6, 0.05, "   0      1.5     0.6    0.05  "},
    {0.1, 1.3, 0.75, 0.06, "   0.1    1.3     0.75   0.06  "},
    {0.5, 1.25, 0.85, 0.09, "   0.5    1.25    0.85   0.09  "},
    {1, 1.2, 0.9, 0.1, "   1      1.2     0.9    0.1   "},
    {10, 1.15, 1.0, 0.18, "  10      1.15    1.0    0.18  "},
    {100, 1.1, 1.1, 0.25, " 100      1.1     1.1    0.25  "},
}};
inline constexpr std::array<ProportionsRow, 6> kOtherMetalProportions = {{
    {0, 1.3, 0.5, 0.05, "   0      1.3     0.5    0.05  "},
    {0.1, 1.3, 0.65, 0.06, "   0.1    1.3     0.65   0.06  "},
    {0.5, 1.25, 0.75, 0.085, "   0.5    1.25    0.75   0.085 "},
    {1, 1.2, 0.85, 0.115, "   1      1.2     0.85   0.115 "},
    {10, 1.15, 0.95, 0.215, "  10      1.15    0.95   0.215 "},
    {100, 1.1, 1.0, 0.25, " 100      1.1     1.0    0.25  "},
}};
inline constexpr std::string_view kProportionsHeading = "obj[m3]  l1/l2   d2/l2   g[m]  ";

// The proportions offered for the metal.
std::span<const ProportionsRow, 6> ProportionsFor(std::string_view metalName);

// What the basic dimensions screen edits, and the volume they are made for.
struct Crucible : state::Dimensions {
  Float6 metalVolume = 0;  // [m³]
};
Crucible CrucibleOf(const state::ProjectState& p);
void StoreCrucible(const Crucible& c, state::ProjectState& p);

// The volume the dimensions are made for: the content over the density the
// screen shows, when both are known and their quotient is within the
// program's reals, else the stored metal volume.
Float6 DimensionsVolume(const state::ProjectState& p);

// What an edited dimension comes to.
enum class DimensionCheck {
  kAccepted,
  kZero,        // refused silently
  kNegative,    // refused with a message
  kNoVolume,    // accepted, but nothing that needs the metal volume was computed
  kNotLarger,   // d1v not larger than d2
  kTooShallow,  // crucible depth not above 1.1·l2
  kUndefined,   // a result beyond the program's reals; nothing changed
};

// The dimensions after one of them was typed; unchanged when refused. A
// typed value beyond the program's reals is refused like 0.
struct DimensionEdit {
  DimensionCheck check;
  Crucible crucible;
};

DimensionEdit WallThicknessEdited(Crucible c);
DimensionEdit RatioD2L2Edited(Crucible c);
DimensionEdit RatioL1L2Edited(Crucible c);
DimensionEdit DiameterD2Edited(Crucible c);
DimensionEdit HeightL2Edited(Crucible c);
DimensionEdit DiameterD1vEdited(Crucible c);
DimensionEdit HeightL1Edited(Crucible c);
DimensionEdit DepthEdited(Crucible c);

enum class VolumeFit { kFits, kTooSmall, kTooLarge };
// The metal column's volume π·d2²/4·l2 against the metal volume; 0, and too
// large, beyond the program's reals.
struct ColumnCheck {
  Float6 volume;  // [m³]
  VolumeFit fit;
};
ColumnCheck CheckMetalColumn(const Crucible& c);
// Whether every proportion and dimension is set (and positive), so the loss
// steps may follow.
bool DimensionsComplete(const Crucible& c);

}  // namespace thermal
