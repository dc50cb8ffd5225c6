/*
 * Works out how much heat the water in an inductor's hollow conductor can carry away, and what
 * flow, sections and pressure drop that takes. A design is flattened into a CoolingInput,
 * ComputeCooling runs one straight chain from areas and water properties to the heat flow, and
 * StoreCooling writes the outcome back only if it was completed. The last results go in as the
 * starting point, so a value that cannot be worked out keeps its old number. Recommend reuses the
 * same helpers but ignores the entered flow and sections. The HeatLoad functions supply the watts
 * from which a flow is derived.
 */
#include "cooling/cooling.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "electrical/results.h"

namespace cooling {

namespace {

constexpr Float6 kPi = std::numbers::pi;

// Powers as the designs have always been computed: exp(k·ln x).
Float6 Power(Float6 x, Float6 k) { return std::exp(k * std::log(x)); }

// The fraction s is not limited to 0..1, and the look-up relies on that above 50 °C. At 60 °C the
// rows for 40 and 50 give s = 2, so the density is 992.2 + (988.1 - 992.2) * 2 = 984.0.
WaterProperties Lerp(const WaterProperties& a, const WaterProperties& b, Float6 s) {
  auto at = [s](Float6 p0, Float6 p1) { return p0 + (p1 - p0) * s; };
  return {at(a.density, b.density), at(a.heatCapacity, b.heatCapacity), at(a.conductivity, b.conductivity),
          at(a.viscosity, b.viscosity), at(a.prandtl, b.prandtl)};
}

// The first index from 1 whose axis value exceeds x, the last when none does.
template <size_t N>
size_t Upper(const std::array<Float6, N>& axis, Float6 x) {
  // Starting at 1 keeps index k - 1 valid for the caller, which interpolates between k - 1 and k.
  // On the length-ratio axis 12 gives 4, the pair 10 and 15.
  for (size_t k = 1; k < N; ++k)
    if (axis[k] > x) return k;
  return N - 1;
}

// The caller chooses what an unknown profile means: ComputeCooling passes the last area to keep
// it, Recommend passes 0 so that no sections are advised.
Float6 ChannelArea(const CoolingInput& in, Float6 previous) {
  switch (in.profileNumber) {
    case 1:
    case 3:
      return kPi * in.dw * in.dw / 4;
    case 2:
      // The wall lies on both sides of the channel, so it is taken off each outer dimension twice.
      return (in.lz - 2 * in.drg) * (in.h - 2 * in.drg);
    default:
      return previous;  // no channel is defined for another profile
  }
}

Float6 FrictionFactor(Float6 dw) { return 0.01 * Power(3 / dw, 0.314); }

// The pressure drop of the whole winding taken as one section.
Float6 WindingPressureDrop(const CoolingInput& in, Float6 density, Float6 friction, Float6 area, Float6 flow) {
  // The flow splits over the parallel branches only, and the length is that of all turns.
  // ComputeCooling repeats this formula with the chosen sections; the two must stay alike for
  // SectionsFor to fit.
  const Float6 v = flow / (area * in.parallelBranches);
  return 1.5 * density * friction * v * v * kPi * in.turnCount * in.turnMeanDiameter / (2 * in.dw);
}

// Guards the later divisions by the diameter, the branches and the mean radius; a zero turn count
// would leave no branch length.
bool ConductorGiven(const CoolingInput& in) {
  return in.dw > 0 && in.turnCount > 0 && in.parallelBranches > 0 && in.turnMeanDiameter > 0 &&
         in.turnMeanRadius > 0;
}

}  // namespace

std::optional<WaterProperties> LookUpWaterProperties(Float6 t) {
  // Written as a negated range test so that a NaN is refused as well.
  if (!(t >= kLowestWaterTemp && t <= kHighestWaterTemp)) return std::nullopt;
  // The search stops at the last row even when t lies beyond it, which turns interpolation into
  // extrapolation. A t equal to a row's temperature takes that row as the lower one, with fraction
  // 0.
  size_t k = 1;
  while (k < kWaterProperties.size() - 1 && !(kWaterProperties[k].temperature > t)) ++k;
  const WaterRow& a = kWaterProperties[k - 1];
  const WaterRow& b = kWaterProperties[k];
  return Lerp(a.properties, b.properties, (t - a.temperature) / (b.temperature - a.temperature));
}

std::optional<Float6> LookUpEntryFactor(Float6 reynolds, Float6 lengthRatio) {
  if (!(lengthRatio >= 1) || !(reynolds >= kReynoldsAxis.front()) || !(reynolds <= kReynoldsAxis.back()))
    return std::nullopt;
  // Comes after the range test, so a Reynolds number outside the table gives none even for a long
  // branch. It also keeps the ratio below the axis end for the search that follows.
  if (lengthRatio >= kLengthRatioAxis.back()) return 1.0;
  const size_t i = Upper(kLengthRatioAxis, lengthRatio);
  const size_t j = Upper(kReynoldsAxis, reynolds);
  const Float6 x0 = kReynoldsAxis[j - 1], x1 = kReynoldsAxis[j];
  const Float6 y0 = kLengthRatioAxis[i - 1], y1 = kLengthRatioAxis[i];
  const auto& t = kEntryFactors;
  const Float6 sx = (reynolds - x0) / (x1 - x0);
  // Interpolates along the Reynolds axis in both neighbouring columns, then between the columns.
  // For Re = 15000 and l/d = 12 the columns 10 and 15 give 1.205 and 1.150, and 0.4 of the way
  // between them is 1.183.
  const Float6 r0 = t[j - 1][i - 1] + (t[j][i - 1] - t[j - 1][i - 1]) * sx;
  const Float6 r1 = t[j - 1][i] + (t[j][i] - t[j - 1][i]) * sx;
  return r0 + (r1 - r0) * (lengthRatio - y0) / (y1 - y0);
}

std::optional<int16_t> SectionsFor(Float6 dp) {
  if (!(dp > kSectionPressureDrop)) return 1;
  // With n sections both the flow in each and its length fall to 1/n, and the drop goes with
  // velocity squared times length, so it falls to 1/n³. Hence the cube root: 1600000 N/m² is 8
  // times the limit and gives 2 sections.
  const Float6 n = std::round(Power(dp / kSectionPressureDrop, 0.333333));
  // Tested before the cast, because converting a floating value that does not fit the integer type
  // is undefined.
  if (!(n <= std::numeric_limits<int16_t>::max())) return std::nullopt;
  return static_cast<int16_t>(n);
}

CoolingResult ComputeCooling(const CoolingInput& in, const CoolingResult& previous) {
  CoolingResult r = previous;
  r.noteCount = 0;
  // Every early exit goes through here: the half-filled r is dropped and the previous values are
  // returned, with only the status and the notes of this run.
  auto stop = [&](CoolingStatus status) {
    CoolingResult kept = previous;
    kept.status = status;
    kept.notes = r.notes;
    kept.noteCount = r.noteCount;
    return kept;
  };
  // The product is 0 as soon as one of the three is, and 0 stands for a temperature not entered.
  if (in.waterOutletTemp * in.waterInletTemp * in.allowedInductorTemp == 0)
    return stop(CoolingStatus::kTemperatureMissing);
  // Past this point the warming used as a divisor below is positive.
  if (!WaterWarmsUp(in.waterInletTemp, in.waterOutletTemp)) return stop(CoolingStatus::kOutletNotAboveInlet);
  r.channelArea = ChannelArea(in, previous.channelArea);
  if (!ConductorGiven(in) || !(r.channelArea > 0)) return stop(CoolingStatus::kConductorMissing);
  r.frictionFactor = FrictionFactor(in.dw);

  const Float6 meanTemp = (in.waterInletTemp + in.waterOutletTemp) / 2;
  // At most three look-ups and two Reynolds notes can occur in one run, which is exactly the five
  // places the notes array has. Another note needs a larger array, since Note drops what does not
  // fit.
  auto lookUp = [&](Float6 t) {
    const std::optional<WaterProperties> p = LookUpWaterProperties(t);
    if (!p) r.Note(CoolingNote::kWaterTempOutOfRange);
    return p;
  };
  if (const auto p = lookUp(meanTemp)) r.water = *p;

  r.waterFlowSI = in.waterFlow / 3600;
  if (r.waterFlowSI == 0) {
    const Float6 warming = in.waterOutletTemp - in.waterInletTemp;
    // Heat load over density, heat capacity and warming. With 100000 W and water going from 20 to
    // 50 °C, the properties at 35 °C give about 0.000803 m³/s, or 2.89 m³/h.
    r.waterFlowSI = in.coolingHeatLoad / (r.water.density * r.water.heatCapacity * warming);
  }
  // Catches a negative flow, and the infinity or NaN that arises when the water properties kept
  // are still zero.
  if (!(r.waterFlowSI >= 0) || !std::isfinite(r.waterFlowSI)) return stop(CoolingStatus::kUndefined);

  if (in.coolingSections == 0) {
    const std::optional<int16_t> n =
        SectionsFor(WindingPressureDrop(in, r.water.density, r.frictionFactor, r.channelArea, r.waterFlowSI));
    if (!n) return stop(CoolingStatus::kUndefined);
    r.coolingSections = *n;
  } else {
    r.coolingSections = static_cast<int16_t>(in.coolingSections);
  }
  // The section count divides the flow and the winding length below.
  if (r.coolingSections <= 0) return stop(CoolingStatus::kUndefined);

  r.conductorFlowSI = r.waterFlowSI / (r.coolingSections * in.parallelBranches);
  r.waterVelocitySI = r.conductorFlowSI / r.channelArea;
  // The table holds viscosity in units of 1e-6 m²/s. At 1 m/s in a 0.01 m channel at 20 °C this
  // gives about 9940.
  r.reynolds = r.waterVelocitySI * in.dw / (r.water.viscosity * 1e-6);
  r.coolingBranchLength = in.turnCount * kPi * in.turnMeanDiameter / r.coolingSections;
  r.pressureDrop =
      1.5 * r.water.density * r.frictionFactor * r.waterVelocitySI * r.waterVelocitySI * r.coolingBranchLength /
      (2 * in.dw);
  r.coilFactor = 1 + 1.77 * in.dw / in.turnMeanRadius;
  r.lengthRatio = r.coolingBranchLength / in.dw;

  // The wall's Prandtl number, then the mean temperature's properties again.
  if (const auto p = lookUp(in.allowedInductorTemp)) {
    r.prandtlWall = p->prandtl;
    r.water = {p->density, p->heatCapacity, p->conductivity, p->viscosity, r.water.prandtl};
  }
  // Has to follow the wall's look-up, which has just overwritten r.water: the conductivity used
  // for the heat transfer below is meant to be that of the mean temperature.
  if (const auto p = lookUp(meanTemp)) {
    r.prandtlWater = p->prandtl;
    r.water = *p;
  }
  const std::optional<Float6> entry = LookUpEntryFactor(r.reynolds, r.lengthRatio);
  if (!entry) r.Note(CoolingNote::kReynoldsOutOfRange);
  r.entryFactor = entry.value_or(1.0);

  r.nusselt = r.entryFactor * r.coilFactor * 0.021 * Power(r.reynolds, 0.8) * Power(r.prandtlWater, 0.43) *
              Power(r.prandtlWater / r.prandtlWall, 0.25);
  r.heatTransferCoeff = r.nusselt * r.water.conductivity / in.dw;
  // The driving difference is the allowed inductor temperature less the mean water temperature, so
  // the result turns negative when the water is the hotter of the two.
  r.maxHeatFlow = in.parallelBranches * r.heatTransferCoeff * in.cooledSurface * (in.allowedInductorTemp - meanTemp);
  if (r.reynolds < kLaminarReynolds) r.Note(CoolingNote::kReynoldsTooSmall);

  r.waterFlow = r.waterFlowSI * 3600;
  r.conductorFlow = r.conductorFlowSI * 3600;
  r.pressureDropK = r.pressureDrop / 1000;
  // Multiplied as int and compared with the 16-bit limit before it is narrowed.
  const int total = r.coolingSections * in.parallelBranches;
  if (total > std::numeric_limits<int16_t>::max()) return stop(CoolingStatus::kUndefined);
  r.coolingSectionsTotal = static_cast<int16_t>(total);
  r.waterVelocity = r.waterVelocitySI;
  r.reynoldsK = r.reynolds / 1000;
  r.maxHeatFlowK = r.maxHeatFlow / 1000;

  // One infinite or NaN value rejects the whole result, so a design never receives part of a
  // failed calculation. A new floating-point result belongs in this list.
  if (!platform::AllFinite({r.channelArea,        r.frictionFactor,  r.water.density, r.water.heatCapacity,
                            r.water.conductivity, r.water.viscosity, r.water.prandtl, r.waterFlowSI,
                            r.conductorFlowSI,    r.waterVelocitySI, r.reynolds,      r.coolingBranchLength,
                            r.pressureDrop,       r.coilFactor,      r.lengthRatio,   r.prandtlWall,
                            r.prandtlWater,       r.entryFactor,     r.nusselt,       r.heatTransferCoeff,
                            r.maxHeatFlow,        r.waterFlow,       r.conductorFlow, r.pressureDropK,
                            r.reynoldsK,          r.maxHeatFlowK}))
    return stop(CoolingStatus::kUndefined);
  r.status = CoolingStatus::kComputed;
  return r;
}

// Filled by position, so the order must follow the members of CoolingInput; swapping two of the
// same type would still compile.
CoolingInput CoolingInputOf(const state::ProjectState& p) {
  return {p.cooling.waterInletTemp,
          p.cooling.waterOutletTemp,
          p.cooling.allowedInductorTemp,
          p.cooling.waterFlow,
          p.cooling.coolingSections,
          p.cooling.coolingHeatLoad,
          p.conductor.profileNumber,
          p.conductor.dw,
          p.conductor.lz,
          p.conductor.h,
          p.input.drg,
          p.conductor.turnMeanDiameter,
          p.conductor.turnMeanRadius,
          p.conductor.cooledSurface,
          p.conductor.turnCount,
          p.conductor.parallelBranches};
}

CoolingResult CoolingResultOf(const state::ProjectState& p) {
  CoolingResult r;
  // Copies just the calculated part of the design's cooling; the status and notes keep their
  // defaults.
  static_cast<state::CoolingValues&>(r) = p.cooling;
  return r;
}

CoolingResult ComputeCooling(const state::ProjectState& p) {
  return ComputeCooling(CoolingInputOf(p), CoolingResultOf(p));
}

void StoreCooling(state::ProjectState& p, const CoolingResult& r) {
  if (r.status != CoolingStatus::kComputed) return;
  // Assigning through the base part leaves the design's other cooling fields alone. A flow or
  // section count entered as 0 is replaced by the number found, so the next calculation takes it
  // as given.
  static_cast<state::CoolingValues&>(p.cooling) = r;
}

// Fills in what it can and returns early with the rest empty, so a flow may be advised without
// sections when the conductor is not yet described.
Recommendation Recommend(const CoolingInput& in) {
  Recommendation rec;
  const std::optional<WaterProperties> water = LookUpWaterProperties((in.waterInletTemp + in.waterOutletTemp) / 2);
  if (!water) {
    rec.waterTempOutOfRange = true;
    return rec;
  }
  const Float6 q = in.coolingHeatLoad / (water->heatCapacity * water->density * (in.waterOutletTemp - in.waterInletTemp));
  if (!std::isfinite(q)) return rec;
  rec.waterFlow = q * 3600;
  const Float6 area = ChannelArea(in, 0);
  if (!ConductorGiven(in) || !(area > 0) || !(q >= 0)) return rec;
  const Float6 dp = WindingPressureDrop(in, water->density, FrictionFactor(in.dw), area, q);
  if (std::isfinite(dp)) rec.sections = SectionsFor(dp);
  return rec;
}

// Reads the design without changing it. An unknown method or a zero terminal voltage leaves the
// stored winding losses in place, and the totals are still formed from them.
HeatLoad HeatLoadOf(const state::ProjectState& p, std::string_view method) {
  HeatLoad h;
  h.windingLosses = p.cooling.windingLosses;
  if (const std::optional<electrical::Method> m = electrical::kMethods.Of(method)) {
    h.methodKnown = true;
    if (p.compensation.inductorTerminalVoltage != 0) {
      const Float6 k =
          state::VoltageRatio(p.compensation.transformerSecondaryVoltage, p.compensation.inductorTerminalVoltage);
      // Losses go with the square of the voltage: a ratio of 1.1 turns 10 kW into 12.1 kW.
      h.windingLosses = electrical::StoredColumn(p, *m).windingLoss * k * k;
    }
  }
  h.coolingTotalLosses = h.windingLosses + p.losses.sideWallLosses;
  h.coolingHeatLoad = h.coolingTotalLosses * 1000;
  return h;
}

HeatLoad HeatLoadKept(const state::ProjectState& p) {
  const HeatLoad method = HeatLoadOf(p, p.cooling.coolingLossMethod);
  HeatLoad h;
  h.methodKnown = method.methodKnown;
  h.coolingTotalLosses = p.cooling.coolingTotalLosses;
  h.coolingHeatLoad = p.cooling.coolingTotalLosses * 1000;
  // An exact comparison, workable because HeatLoadOf forms the heat load by the same
  // multiplication by 1000. If none of the three cases applies, the winding losses stay 0.
  if (p.cooling.coolingHeatLoad == h.coolingHeatLoad)
    h.windingLosses = p.cooling.windingLosses;
  else if (method.methodKnown && p.compensation.inductorTerminalVoltage != 0)
    h.windingLosses = method.windingLosses;
  else if (p.cooling.coolingTotalLosses != 0)
    h.windingLosses = p.cooling.coolingTotalLosses - p.losses.sideWallLosses;
  return h;
}

// Both sides are in kW. A zero on either means there is nothing to compare yet, so no warning is
// raised.
bool RemovesTooLittle(const state::Cooling& c) {
  return c.coolingTotalLosses > 0 && c.maxHeatFlowK > 0 && c.maxHeatFlowK < c.coolingTotalLosses;
}

// Exactly 5 m and 10 m are accepted, and a length of 0 counts as not computed.
bool BranchOutOfRange(const state::Cooling& c) {
  const Float6 length = c.coolingBranchLength;
  return length > 0 && (length < kShortestBranch || length > kLongestBranch);
}

}  // namespace cooling
