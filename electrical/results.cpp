/*
 * Turns the stored circuits and the chosen number of turns into operating values: current, powers,
 * melt time and melting rate. ComputeResults fills one column per method and a mean column, with
 * Complete doing the steps they share; a value that cannot be formed stays empty, and so does
 * whatever depends on it. StoreResults writes the page into the project state with 0 for empty
 * values. TransferMethod reads those stored columns back for one named method, so it has to run
 * after StoreResults, and StoreTransfer passes its values on to the compensation.
 */
#include "electrical/results.h"

#include <algorithm>
#include <cmath>

namespace electrical {

namespace {

using state::ProjectState;
using Maybe = std::optional<Float6>;

// a / b, or none when b is 0 or the quotient leaves the number range.
Maybe Quotient(Float6 a, Float6 b) {
  if (b == 0) return std::nullopt;
  const Float6 q = a / b;
  return std::isfinite(q) ? Maybe(q) : std::nullopt;
}

using platform::Finite;

// Applies f to the value when there is one.
template <class F>
Maybe Then(const Maybe& v, F f) {
  // An absent value passes through without calling f, which lets one failed quotient empty the
  // rest of a chain.
  return v ? f(*v) : std::nullopt;
}

// Values per turn squared; Complete scales them by the turns.
struct Circuit {
  Float6 r1, rCharge, x;
};

// Steps shared by every column once R and Z are known.
void Complete(Column& c, const ProjectState& p, int turns, Float6 voltage) {
  // Converted before multiplying, so a large number of turns cannot overflow int.
  const Float6 n2 = static_cast<Float6>(turns) * turns;
  c.z = std::sqrt(c.r * c.r + c.x * c.x);
  c.cosPhi = Quotient(c.r, c.z);
  c.current = Quotient(voltage, c.z * n2);
  const auto power = [&](Float6 resistance) {
    // In kW: 2000 A, 10 turns and a resistance of 0.001 give 4000000 · 0.001 · 100 / 1000 = 400.
    return Then(c.current, [&](Float6 i) { return Finite(i * i * resistance * n2 / 1000); });
  };
  c.chargePower = power(c.rCharge);
  c.reactivePower = power(c.x);
  c.windingLoss = power(c.r1);
  c.usefulPower = Then(c.chargePower, [&](Float6 pc) { return Finite(pc - p.losses.totalHeatLosses); });
  // A charge power that only covers the heat losses leaves 0 here, and then neither melt time nor
  // melting rate exists.
  c.meltTime = Then(c.usefulPower, [&](Float6 pu) { return Quotient(p.input.meltHeat, pu); });
  if (c.chargePower && c.windingLoss)
    c.networkPower = Quotient(*c.chargePower + *c.windingLoss + p.electrical.addLosses, p.input.supplyEfficiency / 100);
  c.meltingRate = Then(c.meltTime, [&](Float6 t) {
    return Then(Quotient(p.input.crucibleContent, t), [&](Float6 q) { return Finite(q * p.electrical.pMeanToMax); });
  });
}

}  // namespace

// The mean leaves the switch by break and is returned at the end.
const state::ResultColumn& StoredColumn(const ProjectState& p, Method m) {
  switch (m) {
    case Method::kAirTransformer:
      return p.air;
    case Method::kIntroducedResistance:
      return p.introduced;
    case Method::kMagneticResistance:
      return p.magnetic;
    case Method::kMean:
      break;
  }
  return p.mean;
}

ResultsPage ComputeResults(const ProjectState& p) {
  ResultsPage page;
  page.inductorVoltage = p.electrical.inductorVoltage;
  page.turns = p.conductor.turnCount;
  // Both early returns leave the columns as constructed; only the voltage, the turns and the
  // status are set.
  if (p.input.supplyEfficiency == 0) {
    page.status = ResultsStatus::kNoSupplyEfficiency;
    return page;
  }
  if (p.conductor.turnCount == 0) {
    page.status = ResultsStatus::kNoTurns;
    return page;
  }
  // The wall carries current over its thickness, but not deeper than 1.5 penetration depths.
  const Float6 depth = 1.5 * p.input.delta1 >= p.input.drg ? p.input.drg : p.input.delta1;
  page.conductorSection = p.conductor.lz * depth * p.conductor.parallelBranches;

  // In the order of Method, since the index also selects the column. The magnetic method takes its
  // winding resistance from the introduced one.
  const std::array<Circuit, 3> circuits = {{
      {p.air.r1, p.air.rCharge, p.air.x},
      {p.introduced.r1Winding, p.introduced.rCharge, p.introduced.x},
      {p.introduced.r1Winding, p.magnetic.rCharge, p.magnetic.x},
  }};
  Column& mean = page.columns[static_cast<size_t>(Method::kMean)];
  for (size_t m = 0; m < circuits.size(); ++m) {
    Column& c = page.columns[m];
    // A circuit without a value was stored as zeros; a real one has a reactance.
    c.defined = circuits[m].x != 0 || circuits[m].r1 + circuits[m].rCharge != 0;
    // One undefined method is enough to void the mean; its partial sums are discarded below.
    mean.defined = mean.defined && c.defined;
    if (!c.defined) continue;
    c.r1 = circuits[m].r1;
    c.rCharge = circuits[m].rCharge;
    c.x = circuits[m].x;
    c.r = c.r1 + c.rCharge;
    c.eta = Quotient(c.rCharge, c.r);
    Complete(c, p, page.turns, page.inductorVoltage);
    mean.r += c.r / 3;
    mean.x += c.x / 3;
    mean.rCharge += c.rCharge / 3;
  }
  if (mean.defined) {
    // Two of the three methods share the introduced winding, hence the weight of 2.
    mean.r1 = (2 * p.introduced.r1Winding + p.air.r1) / 3;
    page.rMeanSum = mean.r1 + mean.rCharge;
    mean.eta = Quotient(mean.rCharge, page.rMeanSum);
    // The mean's current and powers follow from the averaged circuit; they are not averages of the
    // three columns.
    Complete(mean, p, page.turns, page.inductorVoltage);
  } else {
    mean = Column{};
    mean.defined = false;
  }
  for (Column& c : page.columns)
    c.currentDensity = Then(c.current, [&](Float6 i) {
      // From amperes per square metre to amperes per square millimetre; a section of 0 gives no
      // density.
      return Then(Quotient(i, page.conductorSection), [](Float6 d) { return Finite(d * 1e-6); });
    });
  return page;
}

void StoreResults(const ResultsPage& page, ProjectState& p) {
  const auto store = [](const Column& c, state::ResultColumn& to) {
    to.rResult = c.r;
    to.zResult = c.z;
    to.etaResult = c.eta.value_or(0);
    to.cosPhiResult = c.cosPhi.value_or(0);
    to.current = c.current.value_or(0);
    to.chargePower = c.chargePower.value_or(0);
    to.usefulPower = c.usefulPower.value_or(0);
    to.meltTime = c.meltTime.value_or(0);
    to.reactivePower = c.reactivePower.value_or(0);
    to.windingLoss = c.windingLoss.value_or(0);
    to.networkPower = c.networkPower.value_or(0);
  };
  const auto& columns = page.columns;
  store(columns[0], p.air);
  store(columns[1], p.introduced);
  store(columns[2], p.magnetic);
  store(columns[3], p.mean);
  p.air.r1Result = columns[0].r1;
  p.introduced.r1Result = columns[1].r1;
  p.mean.r1Result = columns[3].r1;
  // The mean has no circuit of its own in the state, so its reactance is kept here for
  // TransferMethod to read.
  p.mean.x = columns[3].x;
  p.mean.rCharge = columns[3].rCharge;
  p.mean.rSum = page.rMeanSum;
  p.electrical.conductorSection = page.conductorSection;
}

MethodTransfer TransferMethod(const ProjectState& p, std::string_view methodName) {
  MethodTransfer transfer;
  transfer.inductorTerminalVoltage = p.electrical.inductorVoltage;
  const std::optional<Method> m = kMethods.Of(methodName);
  // An unknown name still hands over the voltage, with no method values.
  if (!m) return transfer;
  const state::ResultColumn& c = StoredColumn(p, *m);
  const std::array<Float6, kMethodCount> reactances = {p.air.x, p.introduced.x, p.magnetic.x, p.mean.x};
  MethodValues v;
  v.activePower =
      c.chargePower + c.windingLoss + p.shield.shieldLosses + p.shunts.shuntLosses - p.losses.totalHeatLosses;
  v.reactivePower = c.reactivePower;
  v.current = c.current;
  v.cosPhi = c.cosPhiResult;
  v.tanPhi = Quotient(reactances[static_cast<size_t>(*m)], c.rResult);
  v.efficiency = c.etaResult;
  v.chargePower = c.chargePower;
  v.windingLoss = c.windingLoss;
  transfer.method = v;
  return transfer;
}

bool StoreTransfer(const MethodTransfer& transfer, ProjectState& p) {
  // Stored even when the function goes on to return false.
  p.compensation.inductorTerminalVoltage = transfer.inductorTerminalVoltage;
  if (!transfer.method) return false;
  const MethodValues& v = *transfer.method;
  p.compensation.methodActivePower = v.activePower;
  p.compensation.methodReactivePower = v.reactivePower;
  p.compensation.methodCurrent = v.current;
  // The taken values start out equal to the method's.
  p.compensation.takenReactivePower = v.reactivePower;
  p.compensation.takenCurrent = v.current;
  p.compensation.methodCosPhi = v.cosPhi;
  // With no tangent, because the resistance is 0, the earlier one stays.
  if (v.tanPhi) p.compensation.methodTanPhi = *v.tanPhi;
  p.compensation.methodEfficiency = v.efficiency;
  p.compensation.methodChargePower = v.chargePower;
  p.compensation.methodWindingLoss = v.windingLoss;
  return true;
}

}  // namespace electrical
