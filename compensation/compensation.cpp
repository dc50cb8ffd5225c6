/*
 * Calculates the capacitor bank and the powers, currents and power factors around it. The
 * project's values are copied into an input, computed on without touching the project, and written
 * back only when the result is complete and finite. The calculation scales the method's values to
 * the inductor's voltage, branches by the side the capacitors are on, and joins again to follow
 * the power through the supply to the network. The target angle must be set beforehand, since only
 * its tangent is read here. The symmetrisation and the two design warnings stand apart from this
 * path.
 */
#include "compensation/compensation.h"

#include <cmath>
#include <numbers>

namespace compensation {

namespace {

// Meant for divisors that are themselves computed; the voltages and the transformer's efficiency
// are checked at the start of Compensate and divided by directly.
Float6 Quotient(Float6 a, Float6 b) { return b == 0 ? 0 : a / b; }

// Apparent power from active and reactive power at right angles: 300 kW and 400 kvar give 500 kVA.
Float6 Magnitude(Float6 a, Float6 b) { return std::sqrt(a * a + b * b); }

// The reactive power the bank must supply for a load of tan φ, taken over
// the active power p; the previous value for an unknown load character.
Float6 RequiredPower(const CompensationInput& in, Float6 p, Float6 tanPhi) {
  // A capacitive target lies beyond full compensation, so the tangents add. For p = 100 kW, tan φ
  // = 1 and a target of 0.5 the bank needs 150 kvar; an inductive target needs 50 and a power
  // factor of 1 needs 100.
  if (in.loadCharacter == LoadCharacter::kCapacitive) return p * (tanPhi + in.targetTanPhi);
  if (in.loadCharacter == LoadCharacter::kInductive) return p * (tanPhi - in.targetTanPhi);
  if (in.loadCharacter == LoadCharacter::kUnityPowerFactor) return p * tanPhi;
  return in.requiredCompPower;
}

// Whole capacitors, Int(exact + 0.5); without a unit power there are none.
void CountCapacitors(CompensationResult& r) {
  // An exact count of 7.4 gives 7 and one of 7.5 gives 8. Rounding down leaves the bank short of
  // the requirement, which MissesPowerFactor may then report.
  r.capacitorCountExact = Quotient(r.requiredCompPower, r.capacitorUnitPower);
  r.capacitorCount = std::trunc(r.capacitorCountExact + 0.5);
  r.capacitorBankPower = r.capacitorCount * r.capacitorUnitPower;
}

// The bank sits beside the inductor, so the transformer carries only the reactive power left over.
// The furnace values therefore already include the bank, and the primary values are derived from
// them.
void SecondarySide(const CompensationInput& in, CompensationResult& r) {
  const Float6 u1 = in.transformerPrimaryVoltage, u2 = in.transformerSecondaryVoltage;
  r.requiredCompPower = RequiredPower(in, r.inductorPower, in.methodTanPhi);
  CountCapacitors(r);
  // Only the size is kept: 500 kvar against a bank of 520 leaves 20, as 480 would.
  r.residualReactivePower = std::fabs(r.methodReactivePower - r.capacitorBankPower);
  r.furnaceReactivePower = r.residualReactivePower;
  // The capacitors' own losses count as active power: tan δ 0.002 at 500 kvar adds 1 kW.
  r.furnaceActivePower = r.inductorPower + in.capacitorTanDelta * r.capacitorBankPower;
  r.furnaceApparentPower = Magnitude(r.furnaceActivePower, r.furnaceReactivePower);
  // From kVA and V to amperes: 250 kVA at 500 V is 500 A.
  r.transformerSecondaryCurrent = r.furnaceApparentPower / u2 * 1000;
  r.cosPhiCompensated = Quotient(r.furnaceActivePower, r.furnaceApparentPower);
  r.secondaryCosPhi = r.cosPhiCompensated;
  // The efficiency is in percent: 97 kW at 97 % draws 100 kW. The reactive power passes through
  // the transformer unchanged.
  r.transformerPrimaryP = r.furnaceActivePower * 100 / in.transformerEfficiency;
  r.transformerPrimaryQ = r.furnaceReactivePower;
  r.transformerPrimaryS = Magnitude(r.transformerPrimaryP, r.transformerPrimaryQ);
  r.supplyCurrent = r.transformerPrimaryS / u1 * 1000;
  r.primaryCosPhi = Quotient(r.transformerPrimaryP, r.transformerPrimaryS);
  r.transformerLosses = r.transformerPrimaryP - r.furnaceActivePower;
}

// The bank sits on the supply side, so the furnace and the transformer's secondary keep the
// uncompensated powers and current. The primary powers are first set without the bank and later
// overwritten with it, which makes the order of the steps matter.
void PrimarySide(const CompensationInput& in, CompensationResult& r) {
  r.furnaceActivePower = r.inductorPower;
  r.furnaceReactivePower = r.methodReactivePower;
  r.furnaceApparentPower = Magnitude(r.furnaceActivePower, r.furnaceReactivePower);
  r.transformerPrimaryP = r.furnaceActivePower * 100 / in.transformerEfficiency;
  r.transformerSecondaryCurrent = r.methodCurrent;
  // Taken before the capacitors' losses are added to the primary power, so it holds the
  // transformer's losses alone.
  r.transformerLosses = r.transformerPrimaryP - r.furnaceActivePower;
  r.secondaryCosPhi = in.methodCosPhi;
  r.transformerPrimaryQ = r.furnaceReactivePower;
  // Needs the reactive power before compensation, so it comes ahead of the line that replaces it
  // with the remainder.
  r.primaryTanPhi = Quotient(r.transformerPrimaryQ, r.transformerPrimaryP);
  r.requiredCompPower = RequiredPower(in, r.transformerPrimaryP, *r.primaryTanPhi);
  CountCapacitors(r);
  r.residualReactivePower = std::fabs(r.transformerPrimaryQ - r.capacitorBankPower);
  r.transformerPrimaryQ = r.residualReactivePower;
  // From here on both primary powers include the bank, and the apparent power, power factor and
  // supply current follow from them.
  r.transformerPrimaryP += in.capacitorTanDelta * r.capacitorBankPower;
  r.transformerPrimaryS = Magnitude(r.transformerPrimaryP, r.transformerPrimaryQ);
  r.cosPhiCompensated = Quotient(r.transformerPrimaryP, r.transformerPrimaryS);
  r.primaryCosPhi = r.cosPhiCompensated;
  r.supplyCurrent = r.transformerPrimaryS / in.transformerPrimaryVoltage * 1000;
}

// A result missing from this list would be stored even if infinite or not a number, so a new one
// belongs here too.
bool Finite(const CompensationResult& r) {
  for (const Float6 v :
       {r.methodReactivePower, r.methodCurrent, r.inductorPower, r.capacitorUnitPower, r.requiredCompPower,
        r.capacitorCountExact, r.capacitorCount, r.capacitorBankPower, r.residualReactivePower, r.furnaceActivePower,
        r.furnaceReactivePower, r.furnaceApparentPower, r.transformerSecondaryCurrent, r.cosPhiCompensated,
        r.secondaryCosPhi, r.primaryCosPhi, r.primaryTanPhi.value_or(0), r.transformerPrimaryP,
        r.transformerPrimaryQ, r.transformerPrimaryS, r.supplyCurrent, r.transformerLosses, r.supplyActivePower,
        r.networkActivePower, r.supplyReactivePower, r.supplyApparentPower, r.supplyKiloVolts, r.supplyCosPhi})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

TargetAngle TargetAngleOf(Float6 cosPhi) {
  // Written as a negation so that a value that is not a number is turned away as well; 1 would
  // make the root below 0 and divide by it.
  if (!(cosPhi > 0 && cosPhi < 1)) return {};
  // The arc cosine by way of the arc tangent: for 0.8 the quotient is 0.8 / 0.6, φ is 0.6435 and
  // its tangent 0.75.
  const Float6 phi = std::numbers::pi / 2 - std::atan(cosPhi / std::sqrt(1 - cosPhi * cosPhi));
  return {phi, std::sin(phi) / std::cos(phi)};
}

CompensationResult Compensate(const CompensationInput& in) {
  CompensationResult r;
  const Float6 u2 = in.transformerSecondaryVoltage;
  // These are divisors or values without which a bank makes no sense; the status is still
  // kIncomplete on this return. A supply frequency of 0 passes and ends in a count of 0.
  for (const Float6 needed :
       {in.transformerPrimaryVoltage, u2, in.transformerEfficiency, in.capacitorRatedPower, in.capacitorRatedFrequency,
        in.capacitorTanDelta, in.cosPhiRequired, in.inductorTerminalVoltage, in.capacitorRatedVoltage,
        in.capacitorVoltage})
    if (needed == 0) return r;
  if (!in.compensationSide) return r;
  const bool secondary = in.compensationSide == Side::kSecondary;

  const Float6 k = state::VoltageRatio(u2, in.inductorTerminalVoltage);
  // At an unchanged load, power grows with the square of the voltage and current in proportion:
  // with k = 1.1, 100 kvar become 121 and 100 A become 110. The heat losses are added unscaled.
  r.methodReactivePower = in.methodReactivePower * k * k;
  r.methodCurrent = in.methodCurrent * k;
  r.inductorPower = in.methodActivePower * k * k + in.totalHeatLosses;
  // A capacitor's power follows the square of the voltage and the frequency: 100 kvar at 1000 V
  // gives 25 at 500 V and rated frequency.
  r.capacitorUnitPower = in.capacitorRatedPower * in.capacitorVoltage * in.capacitorVoltage * in.supplyFrequency /
                         (in.capacitorRatedVoltage * in.capacitorRatedVoltage * in.capacitorRatedFrequency);
  if (secondary)
    SecondarySide(in, r);
  else
    PrimarySide(in, r);

  // The share is a percentage of the supply's power, not of the primary power: 95 kW with a share
  // of 5 makes 100 kW.
  r.supplyActivePower = Quotient(r.transformerPrimaryP, 1 - in.addLossShare / 100);
  r.networkActivePower = Quotient(r.supplyActivePower, in.supplyEfficiency / 100);
  r.supplyReactivePower = r.transformerPrimaryQ;
  r.supplyApparentPower = Magnitude(r.supplyActivePower, r.supplyReactivePower);
  // kVA divided by A gives kV: 500 kVA at 1000 A is 0.5 kV.
  r.supplyKiloVolts = Quotient(r.supplyApparentPower, r.supplyCurrent);
  r.supplyCosPhi = Quotient(r.supplyActivePower, r.supplyApparentPower);
  r.status = Finite(r) ? CompensationStatus::kComputed : CompensationStatus::kOutOfRange;
  return r;
}

CompensationInput CompensationInputOf(const state::ProjectState& p) {
  CompensationInput in;
  in.compensationSide = kSides.Of(p.compensation.compensationSide);
  in.loadCharacter = kLoadCharacters.Of(p.compensation.loadCharacter);
  in.transformerPrimaryVoltage = p.compensation.transformerPrimaryVoltage;
  in.transformerSecondaryVoltage = p.compensation.transformerSecondaryVoltage;
  in.transformerEfficiency = p.compensation.transformerEfficiency;
  in.capacitorRatedPower = p.compensation.capacitorRatedPower;
  in.capacitorRatedVoltage = p.compensation.capacitorRatedVoltage;
  in.capacitorRatedFrequency = p.compensation.capacitorRatedFrequency;
  in.capacitorTanDelta = p.compensation.capacitorTanDelta;
  in.cosPhiRequired = p.compensation.cosPhiRequired;
  in.capacitorVoltage = p.compensation.capacitorVoltage;
  in.targetTanPhi = p.compensation.targetTanPhi;
  in.inductorTerminalVoltage = p.compensation.inductorTerminalVoltage;
  in.supplyFrequency = p.input.supplyFrequency;
  in.supplyEfficiency = p.input.supplyEfficiency;
  in.addLossShare = p.electrical.addLossShare;
  in.totalHeatLosses = p.losses.totalHeatLosses;
  in.methodActivePower = p.compensation.methodActivePower;
  in.methodCosPhi = p.compensation.methodCosPhi;
  in.methodTanPhi = p.compensation.methodTanPhi;
  in.requiredCompPower = p.compensation.requiredCompPower;
  // Store overwrites methodReactivePower with the scaled value. Reading that one back would scale
  // it again on each run: 100, 121, 146.41 for k = 1.1.
  in.methodReactivePower = p.compensation.takenReactivePower;
  in.methodCurrent = p.compensation.takenCurrent;
  return in;
}

namespace {

void Store(const CompensationResult& r, state::ProjectState& p) {
  // Assigns only the shared base part, so the status stays out of the project and the typed inputs
  // keep their values.
  static_cast<state::CompensationValues&>(p.compensation) = r;
  // A secondary-side result has none, and the stored one is left as it was.
  if (r.primaryTanPhi) p.compensation.primaryTanPhi = *r.primaryTanPhi;
}

}  // namespace

CompensationStatus CompensationCalculation(state::ProjectState& p) {
  const CompensationInput in = CompensationInputOf(p);
  const CompensationResult result = Compensate(in);
  // An incomplete result is mostly zeros and would wipe out the earlier values.
  if (result.status == CompensationStatus::kComputed) Store(result, p);
  return result.status;
}

std::optional<Symmetrisation> SymmetrisationOf(Float6 networkTransformerVoltage, Float6 networkActivePower,
                                               Float6 supplyFrequency) {
  if (networkTransformerVoltage == 0 || networkActivePower == 0 || supplyFrequency == 0) return std::nullopt;
  const Float6 omega = 2 * std::numbers::pi * supplyFrequency;
  Symmetrisation s;
  // √3 · U² / P, with kW turned into W: 400 V and 100 kW give 2.77 Ω, which at 50 Hz is about 8.8
  // mH and 1.15 mF.
  s.xl = networkTransformerVoltage * networkTransformerVoltage * std::numbers::sqrt3 / (networkActivePower * 1000);
  s.xc = s.xl;
  s.l = s.xl / omega;
  s.c = 1 / (omega * s.xc);
  return s;
}

bool MissesPowerFactor(const state::ProjectState& p) {
  const state::Compensation& c = p.compensation;
  // Without a requirement or a computed power factor there is nothing to compare.
  if (c.cosPhiRequired <= 0 || c.cosPhiCompensated <= 0) return false;
  // Compared in whole thousandths: for a required 0.950 a result of 0.9496 passes and 0.9494 does
  // not.
  return std::round(c.cosPhiCompensated * 1000) < std::round(c.cosPhiRequired * 1000);
}

bool MethodAboveSupply(const state::ProjectState& p) {
  const Float6 k =
      state::VoltageRatio(p.compensation.transformerSecondaryVoltage, p.compensation.inductorTerminalVoltage);
  // A supply power of 0 counts as not given. The method's power is compared without the heat
  // losses.
  return p.input.supplyPower > 0 && p.compensation.methodActivePower * k * k > p.input.supplyPower;
}

}  // namespace compensation
