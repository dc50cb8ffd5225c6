// The electrical calculation of the inductor by three methods (air
// transformer, introduced resistances, magnetic resistances), each giving
// the equivalent circuit of inductor and charge per turn squared, and the
// numbers of turns that follow from the design power and the inductor
// voltage. Functions of their inputs; nothing here draws.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "input/calculations.h"
#include "platform/numbers.h"
#include "state/project_state.h"

namespace electrical {

using platform::Float6;

// What the three methods read.
struct MethodInputs {
  Float6 frequency = 0;                                      // [Hz]
  Float6 mu0 = 0;                                            // [H/m]
  Float6 conductorConductivity = 0;                          // [S/m] γ1
  Float6 metalConductivity = 0;                              // [S/m] γ2
  Float6 delta1 = 0, delta2 = 0;                             // [m] penetration depths in conductor and melt
  Float6 d1v = 0, d2 = 0, l1 = 0, l2 = 0, ods = 0, drg = 0;  // [m]
  Float6 Kcu = 0;                                            // fill factor of the winding
};
MethodInputs MethodInputsOf(const state::ProjectState& p);

// A method whose circuit came out without a value somewhere (a zero
// dimension, depth or wall as a divisor, a charge too thin for its current
// layer) holds zeros and is undefined.
struct Methods {
  Float6 lMin = 0;
  bool chartsInRange = false;     // Fr and Fx read from the charts; else both 0
  std::array<bool, 3> defined{};  // air, introduced, magnetic
  state::AirTransformerCircuit air;
  state::IntroducedResistanceCircuit introduced;
  state::MagneticResistanceCircuit magnetic;  // reuses the introduced method's winding and functions
};
Methods RunMethods(const MethodInputs& in);
// Stores the circuits and lMin; the air method also clears shieldLosses and
// shuntLosses, which the shield or shunt step must then compute again.
void StoreMethods(const Methods& m, state::ProjectState& p);

using input::CalcMode;
using input::CalcModeOf;

struct TurnsRow {
  std::optional<state::MethodTurns> turns;  // none where the method gives no value
  std::optional<Float6> turnHeight;         // [m] l1·Kcu/turns
};

struct TurnsResult {
  static constexpr Float6 kKcu = 0.8;  // the fill factor the turns are computed with
  Methods methods;
  // Whether the numbers of turns were computed: not when Fr and Fx are out
  // of range, nor in a mode the calculation does not know.
  bool computed = false;
  Float6 inductorVoltage = 0;    // [V] (100 − voltageDrop)/100 · supplyVoltage
  std::array<TurnsRow, 3> rows;  // air, introduced, magnetic
};
// [V] The voltage at the inductor: the supply's less its drop.
Float6 InductorVoltage(const state::ProjectState& p);
// Runs the three methods with Kcu = 0.8 and the numbers of turns for the
// design power.
TurnsResult ComputeTurns(const state::ProjectState& p);
// Stores Kcu, the methods and, when computed, the turns (0 where none).
void StoreTurns(const TurnsResult& t, state::ProjectState& p);

// The design power and what it is made of, as the field checks set them;
// what a check does not compute is carried over from the state.
struct DesignPower {
  Float6 addLosses = 0, addLossShare = 0;  // mode supply power
  Float6 fullPowerMeltTime = 0;            // mode melting rate
  Float6 designPower = 0;
};
// From the share of additional losses [%] or from the losses [kW]; mode supply power.
DesignPower FromAddLossShare(const state::ProjectState& p, Float6 share);
DesignPower FromAddLosses(const state::ProjectState& p, Float6 losses);
// From pMeanToMax; mode melting rate. Without a melting rate or content no
// melt time exists, and both it and the design power are 0.
DesignPower FromMeanToMax(const state::ProjectState& p, Float6 pMeanToMax);

}  // namespace electrical
