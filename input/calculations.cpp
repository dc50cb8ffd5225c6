#include "input/calculations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "state/project_state.h"

namespace input {

using state::project;

Float6 PenetrationDepth(Float6 frequency, Float6 conductivity) {
  const Float6 denominator = 2 * std::numbers::pi * frequency * project.mu0 * conductivity;
  if (!(denominator > 0) || !std::isfinite(denominator)) return 0;
  return std::sqrt(2 / denominator);
}

void ApplyMetal(const Metal& metal) {
  project.tk = metal.tm;
  project.metalDensity = metal.density;
  project.metalConductivity = ConductivityAt(metal, project.tk);
  project.meltEnthalpy = EnthalpyAt(metal, project.tk);
  project.metalConductivity20 = metal.conductivity20;
}

void ApplyFinalTemperature(const Metal& metal) {
  project.metalDensity = metal.density;
  project.metalConductivity = ConductivityAt(metal, project.tk);
  project.meltEnthalpy = EnthalpyAt(metal, project.tk);
}

void RecomputeMeltHeat() {
  const Float6 m = project.crucibleContent, r = project.residualMeltShare;
  const Float6 h = project.meltEnthalpy, hz = project.residualMeltEnthalpy;
  project.meltHeat = m * r / 100 * (h - hz) + (m - m * r / 100) * h;
}

void RecomputeMetalVolume() {
  if (project.metalDensity != 0) project.metalVolume = project.crucibleContent / project.metalDensity;
}

void RecomputePenetrationDepths() {
  if (project.conductorConductivity == 0 || project.metalConductivity == 0) return;
  project.delta1 = PenetrationDepth(project.supplyFrequency, project.conductorConductivity);
  project.delta2 = PenetrationDepth(project.supplyFrequency, project.metalConductivity);
  project.drgOpt = project.delta1 * std::numbers::pi / 2;
}

void RecomputeConductorDepth() {
  if (project.supplyFrequency == 0) return;
  project.delta1 = PenetrationDepth(project.supplyFrequency, project.conductorConductivity);
  project.drgOpt = project.delta1 * std::numbers::pi / 2;
}

void RecomputeSupplyPower() { project.supplyPower = project.networkPower * project.supplyEfficiency / 100; }

std::string_view FrequencyRangeText() {
  struct Range {
    Float6 below;  // litres
    std::string_view text;
  };
  static constexpr Range kRanges[] = {
      {1.4, "Rozsah kmitočtu: více než 10 kHz"_k}, {2.5, "Rozsah kmitočtu: 2 - 10 kHz"_k},
      {12.5, "Rozsah kmitočtu: 1 - 10 kHz"_k},     {22.5, "Rozsah kmitočtu: 1 - 4 kHz"_k},
      {90, "Rozsah kmitočtu: 500 - 2000 Hz"_k},    {140, "Rozsah kmitočtu: 50 - 1000 Hz"_k},
      {3600, "Rozsah kmitočtu: 50 - 500 Hz"_k},
  };
  const Float6 litres = project.metalVolume * 1000;
  for (const Range& range : kRanges)
    if (litres < range.below) return range.text;
  return "Rozsah kmitočtu: 50 Hz"_k;
}

bool SteelOrCastIron() { return project.metalName == "Ocel"_k || project.metalName == "Litina"_k; }

std::optional<Float6> OptimumFrequency() {
  const Float6 a = project.chargeGrainSize;
  if (a == 0) return std::nullopt;
  // Steel and cast iron have no conductivity at 20 °C in the table; they
  // have a rule of their own.
  if (SteelOrCastIron()) return 4.5 / (a * a);
  if (project.metalConductivity20 == 0) return std::nullopt;
  return 4e6 / (project.metalConductivity20 * a * a);
}

std::string_view RecommendedVoltageText() {
  if (project.crucibleContent <= 0.4) return "Doporučené napětí:  500-1000 V"_k;
  if (project.crucibleContent <= 2.5) return "Doporučené napětí:  1000-2000 V"_k;
  return "Doporučené napětí:  2000-3150 V"_k;
}

void ApplySupplyRow(const SupplyRow& row) {
  project.supplyFrequency = row.frequency;
  if (row.voltage != 0) project.supplyVoltage = row.voltage;
  if (project.calcMode != kSupplyPowerMode) return;
  project.networkPower = row.power;
  if (row.efficiency != 0) project.supplyEfficiency = row.efficiency;
}

bool InputsComplete() {
  if (project.calcMode != kMeltingRateMode && project.calcMode != kSupplyPowerMode) return false;
  if (!IsKnownMetal(project.metalName) || !IsConstructionType(project.constructionType)) return false;
  // Factor by factor rather than as one product, which could underflow to 0
  // or overflow to infinity.
  const Float6 factors[] = {project.crucibleContent,
                            project.tk,
                            project.metalDensity,
                            project.metalConductivity,
                            project.meltEnthalpy,
                            project.residualMeltShare,
                            project.tzb,
                            project.chargeGrainSize,
                            project.supplyFrequency,
                            project.supplyVoltage,
                            project.voltageDrop,
                            project.conductorConductivity,
                            project.drgOpt,
                            project.drg};
  return std::ranges::none_of(factors, [](Float6 x) { return x == 0; });
}

}  // namespace input
