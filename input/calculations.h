// The calculations behind the input values screen: functions of the values
// given, which return what follows from them. The screen's validators gather
// the inputs, call these, store the results and show what changed.
#pragma once

#include <optional>
#include <string_view>

#include "input/metals.h"
#include "input/supply.h"
#include "platform/codepage.h"
#include "state/choice.h"
#include "state/project_state.h"

namespace input {

// How the furnace is designed: for a melting rate, or for a supply's power
// and frequency; as calcMode holds it and the mode pick list shows it. A
// text that names neither is kOther, which no table entry stands for.
enum class CalcMode { kMeltingRate, kSupplyPower, kOther };
inline constexpr state::ChoiceTable<CalcMode, 2> kCalcModes = {{{
    {CalcMode::kMeltingRate, " Požadovaný tavicí výkon pece"_k, " Požadovaný tavicí výkon pece"_k},
    {CalcMode::kSupplyPower, " Zadaný výkon a kmitočet zdroje"_k, " Zadaný výkon a kmitočet zdroje"_k},
}}};
static_assert(state::InEnumOrder(kCalcModes));
CalcMode CalcModeOf(std::string_view calcMode);

// The permeability of free space [H/m], as the project state's mu0 holds it.
inline constexpr Float6 kMu0 = 1.256637061e-6;

// δ = √(2/(2π·f·mu0·σ)) [m]; 0 where the root is undefined (f or σ not above 0).
Float6 PenetrationDepth(Float6 frequency, Float6 conductivity, Float6 mu0);

// What a built-in metal's laws give at the final temperature tk.
struct MetalAtTk {
  Float6 density;       // [t/m³]
  Float6 conductivity;  // [S/m]
  Float6 enthalpy;      // [kWh/t]
};
MetalAtTk MetalAt(const Metal& metal, Float6 tk);

// meltHeat = m·r/100·(H − Hz) + (m − m·r/100)·H [kWh].
Float6 MeltHeat(const state::ProjectState& p);
// crucibleContent / metalDensity [m³]; none while the density is 0 or the
// quotient lies beyond the program's reals.
std::optional<Float6> MetalVolume(const state::ProjectState& p);

struct PenetrationDepths {
  Float6 delta1;  // [m] in the inductor conductor
  Float6 delta2;  // [m] in the melt
  Float6 drgOpt;  // [m] the conductor wall that suits delta1: delta1·π/2
};
// Both depths at the present frequency; none until both conductivities are given.
std::optional<PenetrationDepths> DepthsAtFrequency(const state::ProjectState& p);
// The conductor's depth and wall alone (delta2 as it is); none without a frequency.
std::optional<PenetrationDepths> ConductorDepth(const state::ProjectState& p);

// networkPower·supplyEfficiency/100 [kW].
Float6 SupplyPower(const state::ProjectState& p);

// The first line of the frequency hint, from the metal volume [m³].
std::string_view FrequencyRangeText(Float6 metalVolume);
// The lowest useful frequency for the charge's grain size, when it can be told.
std::optional<Float6> OptimumFrequency(const state::ProjectState& p);
// The voltage hint, from the crucible content [t].
std::string_view RecommendedVoltageText(Float6 crucibleContent);

// The supply values after a catalogue row is chosen: its frequency, its
// voltage when it has one and, in the supply-power mode, its power and its
// efficiency when it has one; the rest as they were.
struct SupplyValues {
  Float6 frequency, voltage, networkPower, efficiency;
};
SupplyValues WithSupplyRow(const SupplyRow& row, const state::ProjectState& p);

// The rules of the typed input values. A refusal carries the message to
// show; an empty one refuses silently.
struct Refusal {
  std::string_view message;
};
using Verdict = std::optional<Refusal>;  // none: accepted

// A metal chosen: a built-in one brings its melting point as tk, its
// density, its conductivity and enthalpy there and its conductivity at
// 20 °C; another metal brings nothing.
void MetalChosen(state::InputData& in);
// A final temperature typed: not 0 and, for a built-in metal, not below its
// melting point; accepted, the metal's density, conductivity and enthalpy
// follow it. Refused, nothing changes.
Verdict FinalTemperatureTyped(state::InputData& in);
// The residual melt's temperature: not 0 and, for a built-in metal, not
// below its melting point.
Verdict ResidualTemperatureTyped(const state::InputData& in);
// Shares that must lie strictly inside (0, 100): the residual melt and the
// voltage drop; the supply's efficiency may reach 100.
bool ShareAccepted(Float6 percent);
bool EfficiencyAccepted(Float6 percent);
// The mode chosen: the melting-rate mode has the whole supply (efficiency 100)
// and no supply power yet; the supply-power mode has no melting rate.
void ModeChosen(state::InputData& in);
// Off the network frequency the network transformer's voltage is the supply
// voltage (once there is one); at it, it is typed and starts again from 0.
void FrequencyTyped(state::ProjectState& p);
void SupplyVoltageTyped(state::InputData& in);

// Whether every input the next design steps need is given (and a number of
// the program's reals).
bool InputsComplete(const state::ProjectState& p);

}  // namespace input
