/*
 * Derives furnace figures such as penetration depths, melt heat, recommended frequency and voltage
 * from the project's values. The functions only read the state and return results, leaving it to
 * the caller to store or show them. A zero input often stands for a value not given; depending on
 * the function it yields no value, a depth of 0, or the value already held.
 */
#include "input/calculations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace input {

// Computes sqrt(2 / (ω μ0 σ)): frequency 50, conductivity 5.8e7 and mu0 4πe-7 give about 0.0093.
Float6 PenetrationDepth(Float6 frequency, Float6 conductivity, Float6 mu0) {
  const Float6 denominator = 2 * std::numbers::pi * frequency * mu0 * conductivity;
  // Written as a negation so that NaN is turned away along with zero and negative products.
  if (!(denominator > 0) || !std::isfinite(denominator)) return 0;
  return std::sqrt(2 / denominator);
}

MetalAtTk MetalAt(const Metal& metal, Float6 tk) {
  return {metal.density, ConductivityAt(metal, tk), EnthalpyAt(metal, tk)};
}

// The residual share is a percentage and needs only the difference of the two enthalpies. Content
// 1000, share 20, enthalpies 300 and 100 give 200 * 200 + 800 * 300 = 280000.
Float6 MeltHeat(const state::ProjectState& p) {
  const Float6 m = p.crucibleContent, r = p.residualMeltShare;
  const Float6 h = p.meltEnthalpy, hz = p.residualMeltEnthalpy;
  return m * r / 100 * (h - hz) + (m - m * r / 100) * h;
}

std::optional<Float6> MetalVolume(const state::ProjectState& p) {
  if (!platform::IsGiven(p.metalDensity)) return std::nullopt;
  const Float6 volume = p.crucibleContent / p.metalDensity;
  if (!platform::InFloat6Range(volume)) return std::nullopt;
  return volume;
}

std::optional<PenetrationDepths> DepthsAtFrequency(const state::ProjectState& p) {
  // Only the conductivities are tested here; a zero frequency still returns a result, with all
  // depths 0.
  if (p.conductorConductivity == 0 || p.metalConductivity == 0) return std::nullopt;
  const Float6 delta1 = PenetrationDepth(p.supplyFrequency, p.conductorConductivity, p.mu0);
  return PenetrationDepths{delta1, PenetrationDepth(p.supplyFrequency, p.metalConductivity, p.mu0),
                           delta1 * std::numbers::pi / 2};
}

std::optional<PenetrationDepths> ConductorDepth(const state::ProjectState& p) {
  if (p.supplyFrequency == 0) return std::nullopt;
  const Float6 delta1 = PenetrationDepth(p.supplyFrequency, p.conductorConductivity, p.mu0);
  // Only the conductor's values are recomputed; the metal's depth is passed on as stored.
  return PenetrationDepths{delta1, p.delta2, delta1 * std::numbers::pi / 2};
}

Float6 SupplyPower(const state::ProjectState& p) { return p.networkPower * p.supplyEfficiency / 100; }

bool SteelOrCastIron(std::string_view metalName) { return metalName == "Ocel"_k || metalName == "Litina"_k; }

std::string_view FrequencyRangeText(Float6 metalVolume) {
  struct Range {
    Float6 below;  // litres
    std::string_view text;
  };
  // Bounds must ascend, since the first one above the volume wins. A volume of 0.002 is 2 litres
  // and gives 2 - 10 kHz; exactly 2.5 litres falls into the next row.
  static constexpr Range kRanges[] = {
      {1.4, "Rozsah kmitočtu: více než 10 kHz"_k}, {2.5, "Rozsah kmitočtu: 2 - 10 kHz"_k},
      {12.5, "Rozsah kmitočtu: 1 - 10 kHz"_k},     {22.5, "Rozsah kmitočtu: 1 - 4 kHz"_k},
      {90, "Rozsah kmitočtu: 500 - 2000 Hz"_k},    {140, "Rozsah kmitočtu: 50 - 1000 Hz"_k},
      {3600, "Rozsah kmitočtu: 50 - 500 Hz"_k},
  };
  const Float6 litres = metalVolume * 1000;
  for (const Range& range : kRanges)
    if (litres < range.below) return range.text;
  return "Rozsah kmitočtu: 50 Hz"_k;
}

std::optional<Float6> OptimumFrequency(const state::ProjectState& p) {
  const Float6 a = p.chargeGrainSize;
  if (a == 0) return std::nullopt;
  // Steel and cast iron have no conductivity at 20 °C in the table; they
  // have a rule of their own.
  if (SteelOrCastIron(p.metalName)) return 4.5 / (a * a);
  if (p.metalConductivity20 == 0) return std::nullopt;
  // Grain size counts squared: conductivity 1e7 and size 0.02 give 1000, and half the size four
  // times as much.
  return 4e6 / (p.metalConductivity20 * a * a);
}

std::string_view RecommendedVoltageText(Float6 crucibleContent) {
  // The limits are inclusive here, so exactly 0.4 still gets the lowest range.
  if (crucibleContent <= 0.4) return "Doporučené napětí:  500-1000 V"_k;
  if (crucibleContent <= 2.5) return "Doporučené napětí:  1000-2000 V"_k;
  return "Doporučené napětí:  2000-3150 V"_k;
}

SupplyValues WithSupplyRow(const SupplyRow& row, const state::ProjectState& p) {
  SupplyValues v{row.frequency, p.supplyVoltage, p.networkPower, p.supplyEfficiency};
  // A zero voltage or efficiency in the row keeps the project's value, whereas frequency, and
  // power in supply-power mode, are taken as they stand.
  if (row.voltage != 0) v.voltage = row.voltage;
  if (p.calcMode != kSupplyPowerMode) return v;
  v.networkPower = row.power;
  if (row.efficiency != 0) v.efficiency = row.efficiency;
  return v;
}

bool InputsComplete(const state::ProjectState& p) {
  if (p.calcMode != kMeltingRateMode && p.calcMode != kSupplyPowerMode) return false;
  if (!IsKnownMetal(p.metalName) || !IsConstructionType(p.constructionType)) return false;
  // Factor by factor rather than as one product, which could underflow to 0
  // or overflow to infinity.
  const Float6 factors[] = {p.crucibleContent,
                            p.tk,
                            p.metalDensity,
                            p.metalConductivity,
                            p.meltEnthalpy,
                            p.residualMeltShare,
                            p.tzb,
                            p.chargeGrainSize,
                            p.supplyFrequency,
                            p.supplyVoltage,
                            p.voltageDrop,
                            p.conductorConductivity,
                            p.drgOpt,
                            p.drg};
  return std::ranges::all_of(factors, platform::IsGiven);
}

}  // namespace input
