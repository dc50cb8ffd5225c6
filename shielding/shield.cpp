/*
 * Computes the eddy-current losses in the shield and the smallest shield advised. ShieldInputOf
 * gathers the figures from the design, ComputeShieldLosses works on that copy alone, and
 * StoreShield writes back only a result marked as computed. The minimum and the losses take the
 * penetration depth from the same helper, so they agree on when it is undefined.
 */
#include "shielding/shield.h"

#include <cmath>

#include "electrical/results.h"
#include "input/calculations.h"

namespace shielding {

namespace {

// Past this the terms e^(−x) no longer show in a double.
constexpr Float6 kThickWall = 20;

// The depth in the shield; none where the formula has no root (0).
std::optional<Float6> ShieldDepth(Float6 frequency, Float6 mu0, Float6 conductivity) {
  const Float6 depth = input::PenetrationDepth(frequency, conductivity, mu0);
  if (depth == 0) return std::nullopt;
  return depth;
}

}  // namespace

Float6 ConductivityOf(ShieldMetal metal) {
  switch (metal) {
    case ShieldMetal::kCopper:
      return 56e6;
    case ShieldMetal::kAluminium:
      return 35e6;
    // With a conductivity of 0, ComputeShieldLosses stops at kNotComputed until another value is
    // given.
    case ShieldMetal::kSteel:
    case ShieldMetal::kOther:
      break;
  }
  return 0;
}

// Both comparisons are strict, so a dimension equal to its limit is refused.
bool DiameterAccepted(Float6 dek, Float6 d1v) { return dek > 1.2 * d1v; }
bool HeightAccepted(Float6 lek, Float6 l1) { return lek > l1; }

Float6 WallFactor(Float6 x) {
  // sinh and cosh would leave the range of a double near x = 710. Here only e^(−x) is formed: at x
  // = 30 it is about 9e-14 and the factor is practically 1.
  if (x > kThickWall) {
    // Numerator and denominator times 2e^(−x).
    const Float6 e = std::exp(-x);
    return (1 - e * e + 2 * std::sin(x) * e) / (1 + e * e - 2 * std::cos(x) * e);
  }
  // cosh x − cos x = 2(sinh²(x/2) + sin²(x/2)) keeps its digits for a thin wall.
  const Float6 sh = std::sinh(x / 2), s = std::sin(x / 2);
  return (std::sinh(x) + std::sin(x)) / (2 * (sh * sh + s * s));
}

ShieldResult ComputeShieldLosses(const ShieldInput& in) {
  ShieldResult r;
  const Float6 rings = in.dek * in.dek - in.d1z * in.d1z;
  // Frequency, conductivity, power, l1 and the difference of squares lead to a division by zero if
  // any is 0, so one product tests them all. The negated comparison also turns away a wall that is
  // not a number.
  if (in.supplyFrequency * in.shieldConductivity * in.shieldFurnacePower * in.l1 * rings == 0 || !(in.gek > 0))
    return r;
  const std::optional<Float6> delta = ShieldDepth(in.supplyFrequency, in.mu0, in.shieldConductivity);
  if (!delta) {
    r.status = ShieldStatus::kUndefined;
    return r;
  }
  r.shieldPenetrationDepth = *delta;
  // A wall of 1.6 penetration depths gives x = 3.2.
  const Float6 f = WallFactor(2 * in.gek / *delta);
  const Float6 h = in.shieldInductorCurrent * in.turnCount / in.l1;
  const Float6 k = (in.d1v * in.d1v - in.d2 * in.d2) / rings;
  r.shieldLosses = 6.2e-6 * h * h * k * k * in.dek * in.l1 * f * std::sqrt(in.supplyFrequency / in.shieldConductivity);
  // Both powers are in kW: 5 kW lost at 250 kW gives 2 %.
  r.shieldLossShare = r.shieldLosses / in.shieldFurnacePower * 100;
  // A negative ratio under the root gives a NaN, which ends here as kUndefined instead of reaching
  // the design.
  const bool finite = platform::AllFinite({r.shieldPenetrationDepth, r.shieldLosses, r.shieldLossShare});
  r.status = finite ? ShieldStatus::kComputed : ShieldStatus::kUndefined;
  return r;
}

ShieldInput ShieldInputOf(const state::ProjectState& p) {
  // The values are matched by position: the order must be that of ShieldInput's fields, as two
  // swapped lengths would still compile.
  return {p.input.supplyFrequency,
          p.mu0,
          p.shield.shieldConductivity,
          p.shield.shieldFurnacePower,
          p.shield.shieldInductorCurrent,
          p.conductor.turnCount,
          p.dimensions.l1,
          p.dimensions.d1v,
          p.dimensions.d2,
          p.conductor.d1z,
          p.shield.gek,
          p.shield.dek};
}

void StoreShield(state::ProjectState& p, const ShieldResult& r) {
  if (r.status != ShieldStatus::kComputed) return;
  // Assigns just the ShieldValues part of the record and drops the status.
  static_cast<state::ShieldValues&>(p.shield) = r;
}

std::optional<MethodPower> MethodPowerOf(const state::ProjectState& p, std::string_view method) {
  const std::optional<electrical::Method> m = electrical::kMethods.Of(method);
  if (!m) return std::nullopt;
  const state::ResultColumn& c = electrical::StoredColumn(p, *m);
  return MethodPower{c.chargePower + c.windingLoss, c.current};
}

ShieldMinimum MinimumShield(const state::ProjectState& p) {
  ShieldMinimum m;
  m.penetrationDepth = ShieldDepth(p.input.supplyFrequency, p.mu0, p.shield.shieldConductivity);
  if (m.penetrationDepth) m.gek = 1.6 * *m.penetrationDepth;
  m.lek = 1.2 * p.dimensions.l1;
  // For a positive d1v and l1 both advised sizes pass the acceptance tests: 2·d1v lies above
  // 1.2·d1v, and 1.2·l1 above l1.
  m.dek = 2 * p.dimensions.d1v;
  return m;
}

}  // namespace shielding
