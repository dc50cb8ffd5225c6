// The calculations behind the input values screen, over the project state.
// They draw nothing; the screen's validators call them and show the result.
#pragma once

#include <optional>
#include <string_view>

#include "input/metals.h"
#include "input/supply.h"
#include "platform/codepage.h"

namespace input {

inline constexpr std::string_view kMeltingRateMode = " Požadovaný tavicí výkon pece"_k;
inline constexpr std::string_view kSupplyPowerMode = " Zadaný výkon a kmitočet zdroje"_k;

// δ = √(2/(2π·f·mu0·σ)); 0 where the root is undefined (f or σ not above 0).
Float6 PenetrationDepth(Float6 frequency, Float6 conductivity);

// metalName's constants at its melting point; nothing for other names.
void ApplyMetal(const Metal& metal);
// Density, conductivity and enthalpy of the built-in metal at the present tk.
void ApplyFinalTemperature(const Metal& metal);

// meltHeat = m·r/100·(H − Hz) + (m − m·r/100)·H.
void RecomputeMeltHeat();
// metalVolume = crucibleContent / metalDensity, kept when the density is 0.
void RecomputeMetalVolume();
// delta1, delta2 and drgOpt at the present frequency, when both
// conductivities are given.
void RecomputePenetrationDepths();
// delta1 and drgOpt, when the frequency is given.
void RecomputeConductorDepth();
// supplyPower = networkPower·supplyEfficiency/100.
void RecomputeSupplyPower();

// Whether metalName is steel or cast iron, which follow rules of their own.
bool SteelOrCastIron();

// The first line of the frequency hint, from the metal volume.
std::string_view FrequencyRangeText();
// The lowest useful frequency for the charge's grain size, when it can be told.
std::optional<Float6> OptimumFrequency();
// The voltage hint, from the crucible content.
std::string_view RecommendedVoltageText();

// Frequency, voltage and, in the supply-power mode, power and efficiency of
// a catalogue row.
void ApplySupplyRow(const SupplyRow& row);

// Whether every input the next design steps need is given.
bool InputsComplete();

}  // namespace input
