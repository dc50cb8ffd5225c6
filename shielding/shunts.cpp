/*
 * Turns the shunt values of a project into flux factor, required dimensions, induction and losses.
 * ShuntInputOf and ShuntResultOf copy the figures out of the state, ComputeShuntLosses works on
 * those copies alone, and StoreShunts puts the numbers back. A calculation therefore changes the
 * project only once its result is stored.
 */
#include "shielding/shunts.h"

#include <cmath>
#include <numbers>

namespace shielding {

namespace {

constexpr Float6 kPi = std::numbers::pi;

// Powers as the designs have always been computed: exp(k·ln x).
Float6 Power(Float6 x, Float6 k) { return std::exp(k * std::log(x)); }

// The first index from 1 whose axis value exceeds x, the last when none does.
template <size_t N>
size_t Upper(const std::array<Float6, N>& axis, Float6 x) {
  // Starting at 1 keeps k - 1 a valid lower edge. A value equal to the last axis entry falls
  // through to N - 1: r1 = 1.4 uses the cell from 1.29999 to 1.4.
  for (size_t k = 1; k < N; ++k)
    if (axis[k] > x) return k;
  return N - 1;
}

}  // namespace

std::optional<Float6> LookUpShuntFlux(Float6 r1, Float6 r2) {
  // Written as negated ranges so that a NaN ratio is refused too.
  if (!(r2 >= kShuntHeightAxis.front() && r2 <= kShuntHeightAxis.back())) return std::nullopt;
  if (!(r1 >= kShuntGapAxis.front() && r1 <= kShuntGapAxis.back())) return std::nullopt;
  const size_t i = Upper(kShuntHeightAxis, r2);
  const size_t j = Upper(kShuntGapAxis, r1);
  const Float6 a0 = kShuntHeightAxis[i - 1], a1 = kShuntHeightAxis[i];
  const Float6 b0 = kShuntGapAxis[j - 1], b1 = kShuntGapAxis[j];
  const auto& t = kShuntFlux;
  const Float6 s = (r1 - b0) / (b1 - b0);
  // Interpolates along r1 in both columns, then along r2. For r1 = r2 = 1.05, t0 = 12.9, t1 =
  // 18.85 and T = 15.875.
  const Float6 t0 = t[j - 1][i - 1] + (t[j][i - 1] - t[j - 1][i - 1]) * s;
  const Float6 t1 = t[j - 1][i] + (t[j][i] - t[j - 1][i]) * s;
  return t0 + (t1 - t0) * (r2 - a0) / (a1 - a0);
}

void TakeSheet(state::ProjectState& p, const Sheet& sheet) {
  p.shunts.sheetLossNumber = sheet.lossNumber;
  p.shunts.sheetLossInduction = sheet.induction;
  p.shunts.sheetLossFrequency = sheet.frequency;
  p.shunts.sheetMaxInduction = sheet.maxInduction;
}

ShuntResult ComputeShuntLosses(const ShuntInput& in, const ShuntResult& previous) {
  ShuntResult r = previous;
  r.densityTooHigh = r.inductionTooHigh = false;
  // Restarts from previous, so whatever was already written to r is dropped; a stop that reports
  // partial values sets them on the returned copy.
  auto stop = [&](ShuntStatus status) {
    ShuntResult kept = previous;
    kept.densityTooHigh = kept.inductionTooHigh = false;
    kept.status = status;
    return kept;
  };
  const int n = in.shuntCount;
  // One zero factor makes the product zero. This protects the divisions below, including the one
  // by n - 1 for a single shunt.
  if (in.d1z * in.supplyFrequency * in.turnCount * in.l1 * in.sheetMaxInduction * in.shuntFillFactor * n *
          in.sheetLossInduction * in.sheetLossFrequency * (n - 1) ==
      0)
    return stop(ShuntStatus::kNotComputed);

  const Float6 ds = in.d1z + 2 * in.shuntGap;  // diameter of the shunts' circle
  const std::optional<Float6> t = LookUpShuntFlux(ds / in.d1z, in.shuntHeight / in.l1);
  if (!t) {
    ShuntResult out = stop(ShuntStatus::kOutOfTable);
    out.shuntFluxFactor = 0;
    return out;
  }
  r.shuntFluxFactor = 0.2 + 0.8 * *t / 27.1;

  const Float6 flux = in.inductorVoltage / (4.44 * in.supplyFrequency * in.turnCount) * r.shuntFluxFactor;
  const Float6 required = flux / in.sheetMaxInduction;  // iron section the flux needs
  const Float6 perShunt = required / (in.shuntFillFactor * n);
  // The circumference less one mp and n - 1 times mb, shared among n shunts: ds = 1, mp = 0.2, mb
  // = 0.1 and n = 8 give about 0.28.
  r.dlbCalc = (kPi * ds - in.mp - (n - 1) * in.mb) / n;
  if (!(r.dlbCalc > 0)) {
    ShuntResult out = stop(ShuntStatus::kNoRoom);
    out.shuntFluxFactor = r.shuntFluxFactor;
    out.dlbCalc = r.dlbCalc;
    return out;
  }
  r.szbCalc = perShunt / r.dlbCalc;
  if (!platform::AllFinite({r.shuntFluxFactor, r.dlbCalc, r.szbCalc})) return stop(ShuntStatus::kUndefined);
  // Without both chosen dimensions, r still carries the actual section, induction and losses of
  // previous.
  if (in.dlb * in.szb == 0) {
    r.status = ShuntStatus::kRequiredOnly;
    return r;
  }

  r.shuntIronSection = n * in.szb * in.dlb * in.shuntFillFactor;
  r.mbActual = (kPi * ds - in.mp - n * in.dlb) / (n - 1);
  r.shuntInduction = flux / r.shuntIronSection;
  // Scales the catalogue loss to the working point: ten times the reference frequency multiplies
  // it by about 31.6. Zero flux gives exp(-inf) = 0, hence no loss.
  r.shuntLossNumber = in.sheetLossNumber * Power(r.shuntInduction / in.sheetLossInduction, 1.8) *
                      Power(in.supplyFrequency / in.sheetLossFrequency, 1.5);
  const Float6 watts = r.shuntIronSection * in.shuntHeight * kSheetDensity * r.shuntLossNumber;
  r.shuntSurface = n * in.shuntHeight * (in.szb + in.dlb);
  r.shuntLossDensity = watts / r.shuntSurface;
  // Kilowatts, whereas the loss density stays in W/m².
  r.shuntLosses = watts / 1000;
  if (!platform::AllFinite({r.shuntIronSection, r.mbActual, r.shuntInduction, r.shuntLossNumber, r.shuntSurface,
                            r.shuntLossDensity, r.shuntLosses}))
    return stop(ShuntStatus::kUndefined);
  r.densityTooHigh = r.shuntLossDensity > kHighestLossDensity;
  r.inductionTooHigh = required > r.shuntIronSection;
  r.status = ShuntStatus::kComputed;
  return r;
}

ShuntInput ShuntInputOf(const state::ProjectState& p) {
  // Filled by position, so the order must follow ShuntInput's declaration; swapping two Float6
  // members would still compile.
  return {p.conductor.d1z,
          p.dimensions.l1,
          p.input.supplyFrequency,
          p.electrical.inductorVoltage,
          p.conductor.turnCount,
          p.shunts.shuntHeight,
          p.shunts.shuntGap,
          p.shunts.mp,
          p.shunts.mb,
          p.shunts.shuntCount,
          p.shunts.sheetLossNumber,
          p.shunts.sheetLossFrequency,
          p.shunts.sheetLossInduction,
          p.shunts.sheetMaxInduction,
          p.shunts.shuntFillFactor,
          p.shunts.dlb,
          p.shunts.szb};
}

ShuntResult ShuntResultOf(const state::ProjectState& p) {
  ShuntResult r;
  static_cast<state::ShuntValues&>(r) = p.shunts;
  return r;
}

ShuntResult ComputeShuntLosses(const state::ProjectState& p) {
  return ComputeShuntLosses(ShuntInputOf(p), ShuntResultOf(p));
}

// Only the ShuntValues part is stored; status and both warnings must be taken from r.
void StoreShunts(state::ProjectState& p, const ShuntResult& r) { static_cast<state::ShuntValues&>(p.shunts) = r; }

}  // namespace shielding
