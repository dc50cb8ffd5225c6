/*
 * Computes the inductor's equivalent circuit by three methods and derives the turns from it.
 * RunMethods fills the air, introduced and magnetic circuits in that order, since the magnetic one
 * borrows winding values from the introduced one, and zeroes a circuit that has no finite result.
 * ComputeTurns runs it with a fixed fill factor and adds the turns; StoreTurns and StoreMethods
 * are the steps that write to the project state. The three From functions prepare the design power
 * that ComputeTurns reads, so their result must be stored before it runs.
 */
#include "electrical/methods.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "electrical/correction_factors.h"
#include "input/calculations.h"

namespace electrical {

namespace {

using std::numbers::pi;
using std::numbers::sqrt2;

// A circuit is a plain run of reals; every one of them must have a value.
template <class Circuit>
bool AllFinite(const Circuit& c) {
  // The circuit is reinterpreted as an array of Float6, so it may hold nothing but Float6 members.
  static_assert(sizeof(Circuit) % sizeof(Float6) == 0);
  const auto values = std::bit_cast<std::array<Float6, sizeof(Circuit) / sizeof(Float6)>>(c);
  return std::all_of(values.begin(), values.end(), [](Float6 v) { return std::isfinite(v); });
}

Float6 Square(Float6 v) { return v * v; }

// Needs r, x and rCharge set beforehand. With rCharge = 3, r = 4 and x = 3 it gives z = 5, eta =
// 0.75 and cosPhi = 0.8.
void CloseCircuit(state::MethodCircuit& c) {
  c.z = std::sqrt(c.r * c.r + c.x * c.x);
  c.eta = c.rCharge / c.r;
  c.cosPhi = c.r / c.z;
}

}  // namespace

MethodInputs MethodInputsOf(const state::ProjectState& p) {
  // Filled by position: the order must follow the members of MethodInputs, as a swap of two reals
  // would still compile.
  return {p.input.supplyFrequency,
          p.mu0,
          p.input.conductorConductivity,
          p.input.metalConductivity,
          p.input.delta1,
          p.input.delta2,
          p.dimensions.d1v,
          p.dimensions.d2,
          p.dimensions.l1,
          p.dimensions.l2,
          p.dimensions.ods,
          p.input.drg,
          p.electrical.Kcu};
}

Methods RunMethods(const MethodInputs& in) {
  Methods m;
  const Float6 omegaMu0 = 2 * pi * in.frequency * in.mu0;
  const Float6 lMin = in.l1 >= in.l2 ? in.l2 : in.l1;
  // For d2 = 0.4 and delta2 = 0.02 this is 0.2 · √2 / 0.02, about 14.1.
  const Float6 chargeRatio = in.d2 / 2 * sqrt2 / in.delta2;
  m.lMin = lMin;

  state::AirTransformerCircuit& a = m.air;
  // Each radius moves by half a penetration depth, outwards in the inductor and inwards in the
  // charge.
  a.d1 = in.d1v + in.delta1;
  a.d2 = in.d2 - in.delta2;
  a.nagaoka1 = ShortCoilCoefficient(a.d1 / in.l1);
  a.nagaoka2 = ShortCoilCoefficient(a.d2 / lMin);
  const ChargeFunctionValues airCharge = ChargeFunctions(chargeRatio);
  a.kelvinP = airCharge.pc;
  a.kelvinQ = airCharge.qc;
  a.deltaRatio = in.delta2 / in.d2;
  // Must stay positive: a deltaRatio of 0.05 with kelvinQ near 1 leaves 0.9, but 0.6 gives -0.2,
  // whose root in bFactor has no value and makes the method undefined.
  const Float6 layer = 1 - 2 * a.deltaRatio * a.kelvinQ;
  a.aFactor = std::sqrt(Square(2 * a.deltaRatio * a.kelvinP / layer) + 1);
  a.bFactor = a.aFactor * std::sqrt(layer);
  a.couplingFunction = CouplingFunction(in.ods, a.d1, a.d2, in.l1, in.l2);
  a.r1 = pi * a.d1 / (in.conductorConductivity * in.delta1 * in.l1 * in.Kcu);
  a.x1 = omegaMu0 * pi * Square(a.d1) * a.nagaoka1 / (4 * in.l1);
  a.r2 = pi * a.d2 * a.kelvinP * Square(a.aFactor) / (in.metalConductivity * in.delta2 * lMin);
  // The charge's own reactance is taken over its full diameter and height.
  a.x2 = omegaMu0 * pi * Square(in.d2) * Square(a.bFactor) * a.nagaoka2 / (4 * in.l2);
  a.coupling = a.couplingFunction / (a.aFactor * a.nagaoka2);
  // Seen from the inductor, the charge's values are scaled by the coupling squared; its resistance
  // adds to the winding's and its reactance is subtracted.
  a.rCharge = Square(a.coupling) * a.r2;
  a.r = a.r1 + a.rCharge;
  a.x = a.x1 - Square(a.coupling) * a.x2;
  CloseCircuit(a);

  state::IntroducedResistanceCircuit& n = m.introduced;
  n.nagaoka1 = ShortCoilCoefficient(in.d1v / in.l1);
  const CorrectionFactorValues factors = CorrectionFactors(lMin / in.d2, in.d1v / in.d2);
  // Out of range Fr and Fx are 0, yet the circuit can still be finite and count as defined, so
  // callers must look at this flag as well.
  m.chartsInRange = factors.inRange;
  n.Fr = factors.fr;
  n.Fx = factors.fx;
  const ChargeFunctionValues charge = ChargeFunctions(chargeRatio);
  n.kelvinP = charge.pc;
  n.kelvinQ = charge.qc;
  const WallFactorValues wall = WallFactors(2 * in.drg / in.delta1);
  n.wallRatio = wall.w;
  n.wallSin = wall.sinW;
  n.wallCos = wall.cosW;
  n.wallSinh = wall.sinhW;
  n.wallCosh = wall.coshW;
  n.wallFactorR = wall.r;
  n.wallFactorX = wall.x;
  const Float6 conductor = in.conductorConductivity * in.delta1 * in.l1;
  const Float6 melt = in.metalConductivity * in.delta2 * lMin;
  n.r1Winding = pi * in.d1v * n.wallFactorR / (conductor * in.Kcu);
  n.x1Winding = pi * in.d1v * n.wallFactorX / conductor;
  n.rCharge = pi * in.d2 * n.Fr * n.kelvinP / melt;
  n.x2 = pi * in.d2 * n.Fx * n.kelvinQ / melt;
  n.xGap = omegaMu0 * pi / 4 * (Square(in.d1v) * n.nagaoka1 / in.l1 - Square(in.d2) * n.Fx / lMin);
  n.r = n.r1Winding + n.rCharge;
  n.x = n.x1Winding + n.x2 + n.xGap;
  CloseCircuit(n);

  state::MagneticResistanceCircuit& g = m.magnetic;
  g.nagaoka1 = n.nagaoka1;
  g.kelvinP = n.kelvinP;
  g.kelvinQ = n.kelvinQ;
  g.r2 = pi * in.d2 * g.kelvinP / melt;
  g.x2 = pi * in.d2 * g.kelvinQ / melt;
  g.xSigma = omegaMu0 * pi * (Square(in.d1v) - Square(in.d2)) / (2 * (in.l1 + lMin));
  g.x0 = omegaMu0 * pi * Square(in.d2) * g.nagaoka1 / (4 * lMin * (1 - g.nagaoka1));
  // The magnetising reactance j·x0 in parallel with the charge branch r2 + j(xσ + x2).
  const Float6 branch = g.xSigma + g.x2;
  // Real and imaginary parts of the parallel connection. With r2 = 1, branch = 1 and x0 = 2, denom
  // is 0.25 + 2.25 = 2.5, rCharge 0.4 and xCharge (1 + 2/2) / 2.5 = 0.8.
  g.denom = Square(g.r2 / g.x0) + Square(branch / g.x0 + 1);
  g.invDenom = 1 / g.denom;
  g.rCharge = g.r2 / g.denom;
  g.xCharge = (branch + (Square(branch) + Square(g.r2)) / g.x0) / g.denom;
  g.r = n.r1Winding + g.rCharge;
  g.x = n.x1Winding + g.xCharge;
  CloseCircuit(g);

  // Judged only after all three are complete: zeroing the introduced circuit earlier would give
  // the magnetic one a winding of zeros.
  m.defined = {AllFinite(a), AllFinite(n), AllFinite(g)};
  if (!m.defined[0]) a = {};
  if (!m.defined[1]) n = {};
  if (!m.defined[2]) g = {};
  if (!std::isfinite(m.lMin)) m.lMin = 0;
  return m;
}

void StoreMethods(const Methods& m, state::ProjectState& p) {
  p.shield.shieldLosses = 0;
  p.shunts.shuntLosses = 0;
  p.electrical.lMin = m.lMin;
  // The casts assign only the circuit part; whatever else the object holds keeps its value.
  static_cast<state::AirTransformerCircuit&>(p.air) = m.air;
  static_cast<state::IntroducedResistanceCircuit&>(p.introduced) = m.introduced;
  static_cast<state::MagneticResistanceCircuit&>(p.magnetic) = m.magnetic;
}

Float6 InductorVoltage(const state::ProjectState& p) {
  return (100 - p.input.voltageDrop) / 100 * p.input.supplyVoltage;
}

TurnsResult ComputeTurns(const state::ProjectState& p) {
  TurnsResult t;
  MethodInputs in = MethodInputsOf(p);
  in.Kcu = TurnsResult::kKcu;
  t.methods = RunMethods(in);
  const CalcMode mode = CalcModeOf(p.input.calcMode);
  // The circuits are already filled in at this point, and StoreTurns stores them even when no
  // turns follow.
  if (!t.methods.chartsInRange || mode == CalcMode::kOther) return t;
  t.computed = true;
  t.inductorVoltage = InductorVoltage(p);
  const std::array<const state::MethodCircuit*, 3> circuits = {&t.methods.air, &t.methods.introduced,
                                                               &t.methods.magnetic};
  for (size_t k = 0; k < circuits.size(); ++k) {
    const state::MethodCircuit& c = *circuits[k];
    if (!t.methods.defined[k] || c.rCharge == 0) continue;
    // The melting-rate mode asks the power of the charge, the supply mode gives the inductor's.
    const Float6 chargePower = p.electrical.designPower * 1000 * (mode == CalcMode::kSupplyPower ? c.eta : 1);
    // Losses above the supply power make this negative, and the root below would have no value;
    // the row stays empty.
    if (chargePower < 0) continue;
    state::MethodTurns turns;
    // For 90 kW in the charge and rCharge = 0.0001 this is 30000 ampere-turns; z = 0.0005 then
    // gives 15 V per turn, 600 V needs 40 turns, and l1 = 0.8 leaves 0.8 · 0.8 / 40 = 0.016 m for
    // each.
    turns.ampereTurns = std::sqrt(chargePower / c.rCharge);
    turns.turnVoltage = turns.ampereTurns * c.z;
    if (turns.turnVoltage == 0) continue;
    turns.turns = t.inductorVoltage / turns.turnVoltage;
    if (!std::isfinite(turns.turns)) continue;
    t.rows[k].turns = turns;
    const Float6 height = p.dimensions.l1 * TurnsResult::kKcu / turns.turns;
    if (turns.turns != 0 && std::isfinite(height)) t.rows[k].turnHeight = height;
  }
  return t;
}

void StoreTurns(const TurnsResult& t, state::ProjectState& p) {
  p.electrical.Kcu = TurnsResult::kKcu;
  StoreMethods(t.methods, p);
  if (!t.computed) return;
  p.electrical.inductorVoltage = t.inductorVoltage;
  const std::array<state::MethodTurns*, 3> to = {&p.air, &p.introduced, &p.magnetic};
  // Rows without turns overwrite the earlier ones with zeros, so no old number survives beside a
  // new circuit.
  for (size_t k = 0; k < to.size(); ++k) *to[k] = t.rows[k].turns.value_or(state::MethodTurns{});
}

// A share of 5 % of 400 kW gives 20 kW of losses and a design power of 380 kW.
DesignPower FromAddLossShare(const state::ProjectState& p, Float6 share) {
  DesignPower d;
  d.fullPowerMeltTime = p.electrical.fullPowerMeltTime;
  d.addLossShare = share;
  d.addLosses = share * p.input.supplyPower / 100;
  d.designPower = p.input.supplyPower - d.addLosses;
  return d;
}

DesignPower FromAddLosses(const state::ProjectState& p, Float6 losses) {
  DesignPower d;
  d.fullPowerMeltTime = p.electrical.fullPowerMeltTime;
  d.addLosses = losses;
  // Without a supply power the share has no value and stays as it was.
  d.addLossShare = p.input.supplyPower != 0 ? losses / p.input.supplyPower * 100 : p.electrical.addLossShare;
  d.designPower = p.input.supplyPower - losses;
  return d;
}

DesignPower FromMeanToMax(const state::ProjectState& p, Float6 pMeanToMax) {
  DesignPower d;
  d.addLosses = p.electrical.addLosses;
  d.addLossShare = p.electrical.addLossShare;
  // Without a melting rate or content there is no melt time, and no power to design for.
  if (p.input.meltingRate == 0 || p.input.crucibleContent == 0 || pMeanToMax == 0) return d;
  // The rate is a mean, so dividing by the ratio raises it to full power: content 2, rate 1 and
  // ratio 0.8 give 2 / 1.25 = 1.6.
  d.fullPowerMeltTime = p.input.crucibleContent / (p.input.meltingRate / pMeanToMax);
  d.designPower = p.losses.totalHeatLosses + p.input.meltHeat / d.fullPowerMeltTime;
  return d;
}

}  // namespace electrical
