#include "thermal/dimensions.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "input/calculations.h"
#include "platform/codepage.h"
#include "state/project_state.h"

namespace thermal {

namespace {

using state::project;

constexpr Float6 kPi = std::numbers::pi;

constexpr std::array<std::string_view, 6> kSteelTexts = {
    "   0      1.5     0.6    0.05  ", "   0.1    1.3     0.75   0.06  ", "   0.5    1.25    0.85   0.09  ",
    "   1      1.2     0.9    0.1   ", "  10      1.15    1.0    0.18  ", " 100      1.1     1.1    0.25  ",
};

constexpr std::array<std::string_view, 6> kOtherTexts = {
    "   0      1.3     0.5    0.05  ", "   0.1    1.3     0.65   0.06  ", "   0.5    1.25    0.75   0.085 ",
    "   1      1.2     0.85   0.115 ", "  10      1.15    0.95   0.215 ", " 100      1.1     1.0    0.25  ",
};

bool VolumeKnown() { return project.metalVolume > 0; }

bool AnyDimensionSet() { return project.d2 != 0 || project.l2 != 0 || project.d1v != 0 || project.l1 != 0; }

DimensionCheck Sign(Float6 v) {
  if (v == 0) return DimensionCheck::kZero;
  if (v < 0) return DimensionCheck::kNegative;
  return DimensionCheck::kAccepted;
}

// d2 from the volume, then l2 from the ratio. A ratio left negative by a
// refused entry has no cube root, so nothing is computed with it.
bool DiameterAndHeightFromVolume() {
  if (!VolumeKnown() || project.d2l2Ratio <= 0) return false;
  project.d2 = DiameterFromVolume(project.metalVolume, project.d2l2Ratio);
  project.l2 = project.d2 / project.d2l2Ratio;
  return true;
}

DimensionCheck Uncomputed() { return VolumeKnown() ? DimensionCheck::kAccepted : DimensionCheck::kNoVolume; }

// All four dimensions from the volume and the three proportions.
DimensionCheck AllFromVolume() {
  if (!DiameterAndHeightFromVolume()) return Uncomputed();
  project.l1 = project.l2 * project.l1l2Ratio;
  project.d1v = project.d2 + 2 * project.g;
  return DimensionCheck::kAccepted;
}

}  // namespace

Float6 DiameterFromVolume(Float6 v, Float6 k) { return std::exp(0.333333 * std::log(4 * v * k / kPi)); }

std::span<const std::string_view, 6> ProportionsTexts() { return input::SteelOrCastIron() ? kSteelTexts : kOtherTexts; }

void TakeProportions(int row) {
  const auto& rows =
      input::SteelOrCastIron() ? project.proportionsTable.steelAndCastIron : project.proportionsTable.otherMetals;
  const state::Proportions& chosen = rows[static_cast<size_t>(row - 1)];
  project.l1l2Ratio = chosen.l1l2;
  project.d2l2Ratio = chosen.d2l2;
  project.g = chosen.g;
}

void RefreshMetalVolume() {
  if (project.crucibleContent > 0 && project.metalDensity > 0)
    project.metalVolume = project.crucibleContent / project.metalDensity;
}

DimensionCheck WallThicknessEdited() {
  if (const auto sign = Sign(project.g); sign != DimensionCheck::kAccepted) return sign;
  DimensionCheck result = DimensionCheck::kAccepted;
  if (project.d2l2Ratio * project.l1l2Ratio != 0 && project.d2 * project.l2 * project.d1v * project.l1 == 0)
    result = AllFromVolume();
  if (AnyDimensionSet() && project.l1l2Ratio != 0) project.d1v = project.d2 + 2 * project.g;
  return result;
}

DimensionCheck RatioD2L2Edited() {
  if (const auto sign = Sign(project.d2l2Ratio); sign != DimensionCheck::kAccepted) return sign;
  if (!AnyDimensionSet()) return DimensionCheck::kAccepted;
  if (!DiameterAndHeightFromVolume()) return Uncomputed();
  project.d1v = project.d2 + 2 * project.g;
  if (project.l2 != 0) project.l1l2Ratio = project.l1 / project.l2;
  return DimensionCheck::kAccepted;
}

DimensionCheck RatioL1L2Edited() {
  if (const auto sign = Sign(project.l1l2Ratio); sign != DimensionCheck::kAccepted) return sign;
  if (AnyDimensionSet()) {
    project.l1 = project.l2 * project.l1l2Ratio;
    return DimensionCheck::kAccepted;
  }
  return AllFromVolume();
}

DimensionCheck DiameterD2Edited() {
  if (const auto sign = Sign(project.d2); sign != DimensionCheck::kAccepted) return sign;
  project.d1v = project.d2 + 2 * project.g;
  if (!VolumeKnown()) return DimensionCheck::kNoVolume;
  project.l2 = 4 * project.metalVolume / (kPi * project.d2 * project.d2);
  if (project.l2 != 0) {
    project.d2l2Ratio = project.d2 / project.l2;
    project.l1l2Ratio = project.l1 / project.l2;
  }
  return DimensionCheck::kAccepted;
}

DimensionCheck HeightL2Edited() {
  if (const auto sign = Sign(project.l2); sign != DimensionCheck::kAccepted) return sign;
  if (!VolumeKnown()) return DimensionCheck::kNoVolume;
  project.d2 = std::sqrt(4 * project.metalVolume / (project.l2 * kPi));
  project.d1v = project.d2 + 2 * project.g;
  project.d2l2Ratio = project.d2 / project.l2;
  project.l1l2Ratio = project.l1 / project.l2;
  project.metalColumnVolume = kPi * project.d2 * project.d2 / 4 * project.l2;
  return DimensionCheck::kAccepted;
}

DimensionCheck DiameterD1vEdited() {
  if (const auto sign = Sign(project.d1v); sign != DimensionCheck::kAccepted) return sign;
  if (project.d1v - project.d2 > 0) {
    project.g = (project.d1v - project.d2) / 2;
    return DimensionCheck::kAccepted;
  }
  return DimensionCheck::kNotLarger;
}

DimensionCheck HeightL1Edited() {
  if (const auto sign = Sign(project.l1); sign != DimensionCheck::kAccepted) return sign;
  if (project.l2 != 0) project.l1l2Ratio = project.l1 / project.l2;
  return DimensionCheck::kAccepted;
}

DimensionCheck DepthEdited() {
  return project.crucibleDepth <= 1.1 * project.l2 ? DimensionCheck::kTooShallow : DimensionCheck::kAccepted;
}

VolumeFit CheckMetalColumn() {
  project.metalColumnVolume = kPi * project.d2 * project.d2 / 4 * project.l2;
  if (project.metalColumnVolume < 0.999 * project.metalVolume) return VolumeFit::kTooSmall;
  if (project.metalColumnVolume > 1.05 * project.metalVolume) return VolumeFit::kTooLarge;
  return VolumeFit::kFits;
}

// Positive, not merely non-zero: a negative entry left by Esc unlocks nothing.
bool DimensionsComplete() {
  for (const Float6 v :
       {project.g, project.d2l2Ratio, project.l1l2Ratio, project.d2, project.l2, project.d1v, project.l1})
    if (!(v > 0)) return false;
  return true;
}

}  // namespace thermal
