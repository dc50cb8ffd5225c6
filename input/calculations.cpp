/*
 * Turns the furnace inputs into derived values, hint texts and verdicts, and draws nothing itself.
 * Some functions only read the project state and return a result. Others, such as MetalChosen and
 * FrequencyTyped, expect the new value to be stored already and write what follows from it into
 * the same state. Metal constants pass through MetalAt and penetration depths through
 * PenetrationDepth, so each law is applied in one place. An empty optional means that the result
 * cannot be told from the present inputs.
 */
#include "input/calculations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace input {

// Note that kOther here means no match in the table, unlike ChargeMetal::kOther, which is a listed
// choice.
CalcMode CalcModeOf(std::string_view calcMode) { return kCalcModes.Of(calcMode).value_or(CalcMode::kOther); }

Float6 PenetrationDepth(Float6 frequency, Float6 conductivity, Float6 mu0) {
  const Float6 denominator = 2 * std::numbers::pi * frequency * mu0 * conductivity;
  // Written as !(x > 0) so that a NaN is caught along with zero and negative products; the
  // division and the root below then have a valid argument. With f = 50, σ = 5e7 and mu0 =
  // 1.2566e-6 the product is about 19739, and the depth √(2/19739) ≈ 0.01007 m.
  if (!(denominator > 0) || !std::isfinite(denominator)) return 0;
  return std::sqrt(2 / denominator);
}

MetalAtTk MetalAt(const Metal& metal, Float6 tk) {
  return {metal.density, ConductivityAt(metal, tk), EnthalpyAt(metal, tk)};
}

Float6 MeltHeat(const state::ProjectState& p) {
  const Float6 m = p.input.crucibleContent, r = p.input.residualMeltShare;
  const Float6 h = p.input.meltEnthalpy, hz = p.input.residualMeltEnthalpy;
  // The share r of the content is already molten at hz and needs only h − hz; the rest needs the
  // full h. For m = 2, r = 10, h = 400 and hz = 380: 0.2·20 + 1.8·400 = 724 kWh.
  return m * r / 100 * (h - hz) + (m - m * r / 100) * h;
}

std::optional<Float6> MetalVolume(const state::ProjectState& p) {
  if (!platform::IsGiven(p.input.metalDensity)) return std::nullopt;
  const Float6 volume = p.input.crucibleContent / p.input.metalDensity;
  // A tiny density can pass the test above and still give a quotient that is out of range, so the
  // result is checked as well.
  if (!platform::InFloat6Range(volume)) return std::nullopt;
  return volume;
}

std::optional<PenetrationDepths> DepthsAtFrequency(const state::ProjectState& p) {
  // A zero frequency is not refused here: PenetrationDepth then returns 0, and so all three
  // results are 0.
  if (p.input.conductorConductivity == 0 || p.input.metalConductivity == 0) return std::nullopt;
  const Float6 delta1 = PenetrationDepth(p.input.supplyFrequency, p.input.conductorConductivity, p.mu0);
  return PenetrationDepths{delta1, PenetrationDepth(p.input.supplyFrequency, p.input.metalConductivity, p.mu0),
                           delta1 * std::numbers::pi / 2};
}

std::optional<PenetrationDepths> ConductorDepth(const state::ProjectState& p) {
  if (p.input.supplyFrequency == 0) return std::nullopt;
  const Float6 delta1 = PenetrationDepth(p.input.supplyFrequency, p.input.conductorConductivity, p.mu0);
  // Here delta2 is copied from the input, so a caller may store all three members without
  // disturbing the melt's depth.
  return PenetrationDepths{delta1, p.input.delta2, delta1 * std::numbers::pi / 2};
}

Float6 SupplyPower(const state::ProjectState& p) { return p.input.networkPower * p.input.supplyEfficiency / 100; }

std::string_view FrequencyRangeText(Float6 metalVolume) {
  struct Range {
    Float6 below;  // litres
    std::string_view text;
  };
  // Must stay in ascending order, because the first bound above the volume wins. Bounds are
  // exclusive: 0.2 m³ is 200 litres, which passes 140 and stops at 3600, while exactly 90 litres
  // falls into the 140 row.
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
  const Float6 a = p.input.chargeGrainSize;
  if (a == 0) return std::nullopt;
  // Steel and cast iron have no conductivity at 20 °C in the table; they
  // have a rule of their own.
  if (SteelOrCastIron(p.input.metalName)) return 4.5 / (a * a);
  // Guards the division below. With a conductivity of 3.5e7 S/m and grains of 0.05 m the result is
  // 4e6 / 87500 ≈ 45.7 Hz; the steel rule gives 4.5 / 0.0025 = 1800 Hz for the same grains.
  if (p.input.metalConductivity20 == 0) return std::nullopt;
  return 4e6 / (p.input.metalConductivity20 * a * a);
}

// Upper bounds are inclusive, unlike those of FrequencyRangeText: 0.4 t still gets the first text
// and 2.5 t the second.
std::string_view RecommendedVoltageText(Float6 crucibleContent) {
  if (crucibleContent <= 0.4) return "Doporučené napětí:  500-1000 V"_k;
  if (crucibleContent <= 2.5) return "Doporučené napětí:  1000-2000 V"_k;
  return "Doporučené napětí:  2000-3150 V"_k;
}

SupplyValues WithSupplyRow(const SupplyRow& row, const state::ProjectState& p) {
  // Starts from the present values, so a row's 0 for voltage or efficiency means "none given" and
  // leaves the project's own value standing.
  SupplyValues v{row.frequency, p.input.supplyVoltage, p.input.networkPower, p.input.supplyEfficiency};
  if (row.voltage != 0) v.voltage = row.voltage;
  if (CalcModeOf(p.input.calcMode) != CalcMode::kSupplyPower) return v;
  v.networkPower = row.power;
  if (row.efficiency != 0) v.efficiency = row.efficiency;
  return v;
}

namespace {

// The network frequency, at which the network transformer's voltage is typed.
constexpr Float6 kNetworkFrequency = 50;

// Writes just the three constants that depend on temperature; tk and the conductivity at 20 °C are
// left to the caller.
void TakeConstants(state::InputData& in, const MetalAtTk& m) {
  in.metalDensity = m.density;
  in.metalConductivity = m.conductivity;
  in.meltEnthalpy = m.enthalpy;
}

}  // namespace

void MetalChosen(state::InputData& in) {
  const Metal* metal = FindMetal(in.metalName);
  if (!metal) return;
  // The melting point has to be stored first, since the constants on the next line are taken at
  // in.tk.
  in.tk = metal->tm;
  TakeConstants(in, MetalAt(*metal, in.tk));
  in.metalConductivity20 = metal->conductivity20;
}

Verdict FinalTemperatureTyped(state::InputData& in) {
  if (!platform::IsGiven(in.tk)) return Refusal{};
  if (const Metal* metal = FindMetal(in.metalName)) {
    // Exactly the melting point is accepted. The test comes before TakeConstants, so a refused
    // temperature leaves the old constants in place.
    if (in.tk < metal->tm) return Refusal{metal->tkMessage};
    TakeConstants(in, MetalAt(*metal, in.tk));
  }
  return std::nullopt;
}

Verdict ResidualTemperatureTyped(const state::InputData& in) {
  if (!platform::IsGiven(in.tzb)) return Refusal{};
  if (const Metal* metal = FindMetal(in.metalName); metal && in.tzb < metal->tm) return Refusal{metal->tzbMessage};
  return std::nullopt;
}

// A NaN fails both comparisons and is therefore refused, here and in EfficiencyAccepted.
bool ShareAccepted(Float6 percent) { return percent > 0 && percent < 100; }
bool EfficiencyAccepted(Float6 percent) { return percent > 0 && percent <= 100; }

void ModeChosen(state::InputData& in) {
  switch (CalcModeOf(in.calcMode)) {
    case CalcMode::kMeltingRate:
      in.supplyEfficiency = 100;
      in.supplyPower = 0;
      break;
    case CalcMode::kSupplyPower:
      in.meltingRate = 0;
      break;
    case CalcMode::kOther:
      break;
  }
}

void FrequencyTyped(state::ProjectState& p) {
  // SupplyVoltageTyped reads the frequency from the same state, so the new frequency must be
  // stored before this call.
  if (p.input.supplyFrequency == kNetworkFrequency)
    p.input.networkTransformerVoltage = 0;
  else
    SupplyVoltageTyped(p.input);
  // Until both conductivities are given, the stored depths and the optimum wall stay as they were.
  if (const auto d = DepthsAtFrequency(p)) {
    p.input.delta1 = d->delta1;
    p.input.delta2 = d->delta2;
    p.input.drgOpt = d->drgOpt;
  }
}

void SupplyVoltageTyped(state::InputData& in) {
  if (in.supplyFrequency != kNetworkFrequency && in.supplyVoltage != 0) in.networkTransformerVoltage = in.supplyVoltage;
}

bool InputsComplete(const state::ProjectState& p) {
  if (CalcModeOf(p.input.calcMode) == CalcMode::kOther) return false;
  // "Another metal" is an entry of the table and passes; only a text outside the tables fails.
  if (!kChargeMetals.Of(p.input.metalName) || !kConstructions.Of(p.input.constructionType)) return false;
  // Factor by factor rather than as one product, which could underflow to 0
  // or overflow to infinity.
  const Float6 factors[] = {p.input.crucibleContent,
                            p.input.tk,
                            p.input.metalDensity,
                            p.input.metalConductivity,
                            p.input.meltEnthalpy,
                            p.input.residualMeltShare,
                            p.input.tzb,
                            p.input.chargeGrainSize,
                            p.input.supplyFrequency,
                            p.input.supplyVoltage,
                            p.input.voltageDrop,
                            p.input.conductorConductivity,
                            p.input.drgOpt,
                            p.input.drg};
  return std::ranges::all_of(factors, platform::IsGiven);
}

}  // namespace input
