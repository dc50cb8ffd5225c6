/*
 * Keeps a crucible's dimensions, proportions and metal volume consistent when one of them is
 * edited. Each edit works on its own copy: it checks the entry, derives the dependent values and
 * returns the copy with a verdict, after a final range check that can fall back to the typed
 * values. Project state is read by CrucibleOf() and changes only when the result is passed to
 * StoreCrucible(). Separate checks tell whether the metal column matches the volume and whether
 * the set is complete.
 */
#include "thermal/dimensions.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "input/calculations.h"

namespace thermal {

namespace {

constexpr Float6 kPi = std::numbers::pi;

bool VolumeKnown(const Crucible& c) { return c.metalVolume > 0; }

bool AnyDimensionSet(const Crucible& c) { return c.d2 != 0 || c.l2 != 0 || c.d1v != 0 || c.l1 != 0; }

// Zero is tested before the sign, so an entry that IsGiven() turns down is reported as kZero.
DimensionCheck Sign(Float6 v) {
  if (!platform::IsGiven(v)) return DimensionCheck::kZero;
  if (v < 0) return DimensionCheck::kNegative;
  return DimensionCheck::kAccepted;
}

// d2 from the volume, then l2 from the ratio. A ratio left negative by a
// refused entry has no cube root, so nothing is computed with it.
bool DiameterAndHeightFromVolume(Crucible& c) {
  if (!VolumeKnown(c) || c.d2l2Ratio <= 0) return false;
  c.d2 = DiameterFromVolume(c.metalVolume, c.d2l2Ratio);
  c.l2 = c.d2 / c.d2l2Ratio;
  return true;
}

DimensionCheck Uncomputed(const Crucible& c) {
  // Asked after a failed computation. With a known volume the cause was the ratio, and the edit is
  // still accepted with nothing derived.
  return VolumeKnown(c) ? DimensionCheck::kAccepted : DimensionCheck::kNoVolume;
}

// All four dimensions from the volume and the three proportions.
DimensionCheck AllFromVolume(Crucible& c) {
  if (!DiameterAndHeightFromVolume(c)) return Uncomputed(c);
  c.l1 = c.l2 * c.l1l2Ratio;
  c.d1v = c.d2 + 2 * c.g;
  return DimensionCheck::kAccepted;
}

DimensionEdit EditWallThickness(Crucible c) {
  if (const auto sign = Sign(c.g); sign != DimensionCheck::kAccepted) return {sign, c};
  DimensionCheck result = DimensionCheck::kAccepted;
  // A zero product means at least one factor is missing. With both ratios present and any of the
  // four dimensions absent, all four are rebuilt from the volume, replacing those already set.
  if (c.d2l2Ratio * c.l1l2Ratio != 0 && c.d2 * c.l2 * c.d1v * c.l1 == 0) result = AllFromVolume(c);
  if (AnyDimensionSet(c) && c.l1l2Ratio != 0) c.d1v = c.d2 + 2 * c.g;
  return {result, c};
}

DimensionEdit EditRatioD2L2(Crucible c) {
  if (const auto sign = Sign(c.d2l2Ratio); sign != DimensionCheck::kAccepted) return {sign, c};
  // With no dimension set yet, the ratio is just kept; nothing is derived until a later edit.
  if (!AnyDimensionSet(c)) return {DimensionCheck::kAccepted, c};
  if (!DiameterAndHeightFromVolume(c)) return {Uncomputed(c), c};
  c.d1v = c.d2 + 2 * c.g;
  // l1 keeps its value while l2 has moved, so their ratio has to follow.
  if (c.l2 != 0) c.l1l2Ratio = c.l1 / c.l2;
  return {DimensionCheck::kAccepted, c};
}

DimensionEdit EditRatioL1L2(Crucible c) {
  if (const auto sign = Sign(c.l1l2Ratio); sign != DimensionCheck::kAccepted) return {sign, c};
  // Existing dimensions keep d2 and l2, and only l1 follows: l2 = 0.6 with ratio 1.2 gives l1 =
  // 0.72. Without any, the whole set is generated from the volume.
  if (AnyDimensionSet(c)) {
    c.l1 = c.l2 * c.l1l2Ratio;
    return {DimensionCheck::kAccepted, c};
  }
  const DimensionCheck check = AllFromVolume(c);
  return {check, c};
}

DimensionEdit EditDiameterD2(Crucible c) {
  if (const auto sign = Sign(c.d2); sign != DimensionCheck::kAccepted) return {sign, c};
  // Done before the volume check, so a kNoVolume result still carries the new outer diameter.
  c.d1v = c.d2 + 2 * c.g;
  if (!VolumeKnown(c)) return {DimensionCheck::kNoVolume, c};
  c.l2 = 4 * c.metalVolume / (kPi * c.d2 * c.d2);
  if (c.l2 != 0) {
    c.d2l2Ratio = c.d2 / c.l2;
    c.l1l2Ratio = c.l1 / c.l2;
  }
  return {DimensionCheck::kAccepted, c};
}

DimensionEdit EditHeightL2(Crucible c) {
  if (const auto sign = Sign(c.l2); sign != DimensionCheck::kAccepted) return {sign, c};
  if (!VolumeKnown(c)) return {DimensionCheck::kNoVolume, c};
  // Inverse of the step in EditDiameterD2(): the volume stays fixed and the diameter gives way to
  // the typed height.
  c.d2 = std::sqrt(4 * c.metalVolume / (c.l2 * kPi));
  c.d1v = c.d2 + 2 * c.g;
  c.d2l2Ratio = c.d2 / c.l2;
  c.l1l2Ratio = c.l1 / c.l2;
  c.metalColumnVolume = kPi * c.d2 * c.d2 / 4 * c.l2;
  return {DimensionCheck::kAccepted, c};
}

DimensionEdit EditDiameterD1v(Crucible c) {
  if (const auto sign = Sign(c.d1v); sign != DimensionCheck::kAccepted) return {sign, c};
  // The wall gives way, not the inner diameter: d1v = 0.667 with d2 = 0.467 gives g = 0.1. An
  // equal or smaller d1v leaves g unchanged.
  if (c.d1v - c.d2 > 0) {
    c.g = (c.d1v - c.d2) / 2;
    return {DimensionCheck::kAccepted, c};
  }
  return {DimensionCheck::kNotLarger, c};
}

DimensionEdit EditHeightL1(Crucible c) {
  if (const auto sign = Sign(c.l1); sign != DimensionCheck::kAccepted) return {sign, c};
  if (c.l2 != 0) c.l1l2Ratio = c.l1 / c.l2;
  return {DimensionCheck::kAccepted, c};
}

DimensionEdit EditDepth(Crucible c) {
  // The depth must exceed the metal height by more than a tenth: for l2 = 0.6, 0.65 is refused and
  // 0.70 passes.
  return {c.crucibleDepth <= 1.1 * c.l2 ? DimensionCheck::kTooShallow : DimensionCheck::kAccepted, c};
}

// A result beyond the program's reals is no dimension: the edit is refused
// and the dimensions stay as typed, rather than show inf or forty digits.
DimensionEdit WithinRange(const Crucible& typed, const DimensionEdit& e) {
  // These two verdicts come back before anything is derived, so there is no result to check. Other
  // verdicts are checked too, and kUndefined can replace them.
  if (e.check == DimensionCheck::kZero || e.check == DimensionCheck::kNegative) return e;
  const Crucible& c = e.crucible;
  for (const Float6 value : {c.metalVolume, c.g, c.d2l2Ratio, c.l1l2Ratio, c.d2, c.l2, c.d1v, c.l1, c.crucibleDepth,
                             c.metalColumnVolume})
    if (!platform::InFloat6Range(value)) return {DimensionCheck::kUndefined, typed};
  return e;
}

}  // namespace

// Cube root taken through the logarithm, from v = pi * d2^2 / 4 * l2 with l2 = d2 / k. Both
// arguments must be positive. For v = 0.1 and k = 0.8, d2 is about 0.467 and l2 about 0.584.
Float6 DiameterFromVolume(Float6 v, Float6 k) { return std::exp(0.333333 * std::log(4 * v * k / kPi)); }

std::span<const ProportionsRow, 6> ProportionsFor(std::string_view metalName) {
  return input::SteelOrCastIron(metalName) ? kSteelProportions : kOtherMetalProportions;
}

Crucible CrucibleOf(const state::ProjectState& p) {
  Crucible c;
  // Only the base part is assigned; the metal volume belongs to the input data and is copied
  // separately. StoreCrucible() splits it the same way.
  static_cast<state::Dimensions&>(c) = p.dimensions;
  c.metalVolume = p.input.metalVolume;
  return c;
}

void StoreCrucible(const Crucible& c, state::ProjectState& p) {
  p.input.metalVolume = c.metalVolume;
  p.dimensions = c;
}

Float6 DimensionsVolume(const state::ProjectState& p) {
  // Content divided by density takes precedence over the stored volume: 700 / 7000 gives 0.1. The
  // stored one serves when either is missing or the quotient is out of range.
  if (p.input.crucibleContent > 0 && p.input.metalDensity > 0) {
    const Float6 v = p.input.crucibleContent / p.input.metalDensity;
    if (platform::InFloat6Range(v)) return v;
  }
  return p.input.metalVolume;
}

// The edit function gets a copy, so c still holds the typed values that WithinRange() may have to
// return.
DimensionEdit WallThicknessEdited(Crucible c) { return WithinRange(c, EditWallThickness(c)); }
DimensionEdit RatioD2L2Edited(Crucible c) { return WithinRange(c, EditRatioD2L2(c)); }
DimensionEdit RatioL1L2Edited(Crucible c) { return WithinRange(c, EditRatioL1L2(c)); }
DimensionEdit DiameterD2Edited(Crucible c) { return WithinRange(c, EditDiameterD2(c)); }
DimensionEdit HeightL2Edited(Crucible c) { return WithinRange(c, EditHeightL2(c)); }
DimensionEdit DiameterD1vEdited(Crucible c) { return WithinRange(c, EditDiameterD1v(c)); }
DimensionEdit HeightL1Edited(Crucible c) { return WithinRange(c, EditHeightL1(c)); }
DimensionEdit DepthEdited(Crucible c) { return WithinRange(c, EditDepth(c)); }

ColumnCheck CheckMetalColumn(const Crucible& c) {
  const Float6 volume = kPi * c.d2 * c.d2 / 4 * c.l2;
  if (!platform::InFloat6Range(volume)) return {0, VolumeFit::kTooLarge};
  // The tolerance is lopsided: 0.1 % short but 5 % over. For a metal volume of 0.1, columns from
  // 0.0999 to 0.105 fit.
  if (volume < 0.999 * c.metalVolume) return {volume, VolumeFit::kTooSmall};
  if (volume > 1.05 * c.metalVolume) return {volume, VolumeFit::kTooLarge};
  return {volume, VolumeFit::kFits};
}

// Positive, not merely non-zero: a negative entry left by Esc unlocks nothing.
bool DimensionsComplete(const Crucible& c) {
  // Written as !(v > 0) so that NaN fails as well. The metal volume and the crucible depth are not
  // part of this test.
  for (const Float6 v : {c.g, c.d2l2Ratio, c.l1l2Ratio, c.d2, c.l2, c.d1v, c.l1})
    if (!(v > 0)) return false;
  return true;
}

}  // namespace thermal
