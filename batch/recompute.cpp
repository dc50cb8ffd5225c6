/*
 * Replays a design on one working copy and compares two designs value by value. Recompute passes
 * the copy by reference from step to step; a step reads what earlier ones stored there and adds
 * its own results, so the order of calls carries the data. The supply power from InputValues feeds
 * HeatLosses, the inductor voltage from ElectricalCalculation feeds Compensation, and the height
 * that Conductor puts into l1 feeds ShieldOrShunts. Differences pairs the variables of two states
 * by position and reports those that moved too far.
 */
#include "batch/recompute.h"

#include <cmath>
#include <type_traits>

#include "compensation/compensation.h"
#include "cooling/cooling.h"
#include "electrical/conductor.h"
#include "electrical/methods.h"
#include "electrical/results.h"
#include "input/calculations.h"
#include "input/supply.h"
#include "platform/codepage.h"
#include "shielding/shield.h"
#include "shielding/shunts.h"
#include "state/project_file.h"
#include "state/saved_variables.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"

namespace batch {

namespace {

using state::Float6;
using state::ProjectState;
using thermal::Surface;

void InputValues(ProjectState& p) {
  p.meltHeat = input::MeltHeat(p);
  // This volume stands while the calls below read p; Dimensions then puts its own in its place.
  if (const auto volume = input::MetalVolume(p)) p.metalVolume = *volume;
  if (const auto depths = input::DepthsAtFrequency(p)) {
    p.delta1 = depths->delta1;
    p.delta2 = depths->delta2;
    p.drgOpt = depths->drgOpt;
  }
  // In the other modes supplyPower stays as stored, and the later steps work with that.
  if (electrical::CalcModeOf(p.calcMode) == electrical::CalcMode::kSupplyPower) p.supplyPower = input::SupplyPower(p);
}

void Dimensions(ProjectState& p) {
  p.metalVolume = thermal::DimensionsVolume(p);
  // CrucibleOf reads p after the new metal volume is in, so keep this order.
  p.metalColumnVolume = thermal::CheckMetalColumn(thermal::CrucibleOf(p)).volume;
}

// A surface computed through its layers, or its losses from the share given.
void SurfaceLosses(ProjectState& p, Surface surface, const std::string& mode, Float6& losses, Float6 share) {
  if (mode == thermal::kComputedMode) {
    const thermal::SurfaceResult r = surface == Surface::kSideWall ? thermal::ComputeSideWall(p)
                                     : surface == Surface::kBottom ? thermal::ComputeBottom(p)
                                                                   : thermal::ComputeLid(p);
    if (surface == Surface::kSideWall) {
      // Stored whatever the outcome, unlike the losses, which need kDone. HeatLosses takes the
      // side wall first, so the bottom and the lid are computed with these values in p.
      p.g = r.g;
      p.d1v = r.d1v;
    }
    if (r.outcome == thermal::Outcome::kDone) losses = r.losses;
  } else if (mode == thermal::kEnteredMode && share != 0 && p.supplyPower != 0) {
    // A share or supply power of 0 counts as not given, and the stored losses stay.
    losses = thermal::LossesOfShare(share, p.supplyPower);
  }
}

void HeatLosses(ProjectState& p) {
  // One surface with a mode is enough to leave the estimate; the surfaces without one then keep
  // their stored losses.
  if (p.sideWallLossMode.empty() && p.bottomLossMode.empty() && p.lidLossMode.empty()) {
    // The estimate of the whole, the only way to losses without a mode.
    if (const auto losses = thermal::LossesOfEfficiency(p.thermalEfficiency, p.supplyPower);
        losses && thermal::EfficiencyAccepted(p.thermalEfficiency)) {
      p.totalHeatLosses = *losses;
      const thermal::SurfaceLosses split = thermal::SplitEstimate(p.totalHeatLosses);
      p.sideWallLosses = split.sideWalls;
      p.bottomLosses = split.bottom;
      p.lidSurfaceLosses = split.lidAndSurface;
    }
  } else {
    SurfaceLosses(p, Surface::kSideWall, p.sideWallLossMode, p.sideWallLosses, p.sideWallLossShare);
    SurfaceLosses(p, Surface::kBottom, p.bottomLossMode, p.bottomLosses, p.bottomLossShare);
    SurfaceLosses(p, Surface::kLid, p.lidLossMode, p.lidSurfaceLosses, p.lidLossShare);
  }
  p.totalHeatLosses = thermal::TotalLosses(p);
  // A share that cannot be formed becomes 0, while without a given supply power the stored share
  // stays.
  if (thermal::SupplyPowerGiven(p)) p.totalLossShare = thermal::LossShare(p.totalHeatLosses, p.supplyPower).value_or(0);
}

void ElectricalCalculation(ProjectState& p) {
  electrical::DesignPower d;
  switch (electrical::CalcModeOf(p.calcMode)) {
    case electrical::CalcMode::kSupplyPower:
      // A nonzero share wins over the entered losses. Both are overwritten from d below, so
      // afterwards they come from the same calculation.
      d = p.addLossShare != 0 ? electrical::FromAddLossShare(p, p.addLossShare)
                              : electrical::FromAddLosses(p, p.addLosses);
      break;
    case electrical::CalcMode::kMeltingRate:
      d = electrical::FromMeanToMax(p, p.pMeanToMax);
      break;
    case electrical::CalcMode::kOther:
      return;
  }
  p.addLosses = d.addLosses;
  p.addLossShare = d.addLossShare;
  p.fullPowerMeltTime = d.fullPowerMeltTime;
  p.designPower = d.designPower;
  // Without design power the stored turns and inductor voltage stay.
  if (p.designPower == 0) return;
  // Once the winding has replaced the inductor height the turns were made
  // for, that height is gone: the turns stand as they were computed, and
  // only the inductor voltage follows the supply.
  const electrical::TurnsResult turns = electrical::ComputeTurns(p);
  // Conductor copies windingHeight into l1, so exact equality marks a design it has been through.
  // Any other l1 has the turns stored anew.
  if (p.windingHeight != 0 && p.l1 == p.windingHeight)
    p.inductorVoltage = turns.inductorVoltage;
  else
    electrical::StoreTurns(turns, p);
}

void Conductor(ProjectState& p) {
  if (const auto g = electrical::ConductorGeometry(electrical::GeometryInputsOf(p))) {
    // Must come before the copies below, which read windingHeight and KcuComputed back from p.
    electrical::StoreGeometry(*g, p);
    p.l1 = p.windingHeight;
    p.Kcu = p.KcuComputed;
    // The ratio follows the new l1: 120 over 100 gives 1.2. With l2 at 0 the old ratio stays.
    if (p.l2 != 0) p.l1l2Ratio = p.l1 / p.l2;
  }
}

void Results(ProjectState& p) {
  // The methods' results go into p first, as ComputeResults is given nothing but p.
  electrical::StoreMethods(electrical::RunMethods(electrical::MethodInputsOf(p)), p);
  const electrical::ResultsPage page = electrical::ComputeResults(p);
  if (page.status == electrical::ResultsStatus::kComputed) electrical::StoreResults(page, p);
}

void Compensation(ProjectState& p) {
  if (!electrical::MethodNamed(p.methodName)) return;
  p.inductorTerminalVoltage = p.inductorVoltage;
  // Without a transformer both its sides carry the inductor voltage: 800 there makes 800 on either
  // side and, with the side set to secondary, 800 at the capacitors. This has to precede the
  // choice of capacitor voltage.
  if (p.matchingTransformer == compensation::kWithoutTransformer) {
    p.compensationSide = compensation::kSecondarySide;
    p.transformerSecondaryVoltage = p.inductorTerminalVoltage;
    p.transformerPrimaryVoltage = p.transformerSecondaryVoltage;
    p.transformerEfficiency = 100;
  }
  if (p.compensationSide == compensation::kPrimarySide)
    p.capacitorVoltage = p.transformerPrimaryVoltage;
  else if (p.compensationSide == compensation::kSecondarySide)
    p.capacitorVoltage = p.transformerSecondaryVoltage;
  electrical::StoreTransfer(electrical::TransferMethod(p, p.methodName), p);
  compensation::KeepTakenOver(p);
  const compensation::TargetAngle target = compensation::TargetAngleOf(p.cosPhiRequired);
  p.targetPhi = target.phi;
  p.targetTanPhi = target.tanPhi;
  // Works on p alone, so the voltages, the transfer and the target angle must be stored by now.
  compensation::CompensationCalculation(p);
}

void Cooling(ProjectState& p) {
  const cooling::HeatLoad load = cooling::HeatLoadOf(p, p.coolingLossMethod);
  // An unknown method leaves all cooling values as stored, the mean water temperature included.
  if (!load.methodKnown) return;
  p.windingLosses = load.windingLosses;
  p.coolingTotalLosses = load.coolingTotalLosses;
  p.coolingHeatLoad = load.coolingHeatLoad;
  p.waterMeanTemp = (p.waterInletTemp + p.waterOutletTemp) / 2;
  cooling::StoreCooling(p, cooling::ComputeCooling(p));
}

void ShieldOrShunts(ProjectState& p) {
  if (p.constructionType == input::kConstructionTypes[1]) {
    // With a shield the shunts' losses are set to 0, and the reverse below; any other construction
    // type leaves both as stored.
    p.shuntLosses = 0;
    if (const auto power = shielding::MethodPowerOf(p, p.shieldLossMethod)) {
      p.shieldFurnacePower = power->furnacePower;
      p.shieldInductorCurrent = power->inductorCurrent;
    }
    shielding::StoreShield(p, shielding::ComputeShieldLosses(shielding::ShieldInputOf(p)));
  } else if (p.constructionType == input::kConstructionTypes[2]) {
    p.shieldLosses = 0;
    // l1 is the winding's height once Conductor has stored one: a ratio of 1.5 and an l1 of 100
    // give 150.
    p.shuntHeightCalc = p.shuntHeightRatio * p.l1;
    shielding::StoreShunts(p, shielding::ComputeShuntLosses(p));
  }
}

template <class T>
std::string FileText(const T& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return platform::KamenickyToUtf8(value);
  else if constexpr (std::is_same_v<T, int16_t>)
    return std::to_string(value);
  else
    return state::FormatFileReal(value);
}

}  // namespace

ProjectState Recompute(const ProjectState& stored) {
  ProjectState p = stored;
  InputValues(p);
  Dimensions(p);
  HeatLosses(p);
  ElectricalCalculation(p);
  Conductor(p);
  Results(p);
  Compensation(p);
  Cooling(p);
  ShieldOrShunts(p);
  return p;
}

std::vector<Difference> Differences(const ProjectState& stored, const ProjectState& recomputed, double tolerance) {
  // Both states list their variables in the same order.
  std::vector<const void*> after;
  state::ForEachSaved(recomputed, [&](const auto& value, const state::SavedVariable&) { after.push_back(&value); });
  std::vector<Difference> differences;
  size_t k = 0;
  state::ForEachSaved(stored, [&](const auto& a, const state::SavedVariable& v) {
    using T = std::decay_t<decltype(a)>;
    // The untyped pointer gets its type from the stored variable at the same position, which is
    // right only while ForEachSaved visits both states alike.
    const T& b = *static_cast<const T*>(after[k++]);
    double relative = 0;
    if constexpr (std::is_same_v<T, Float6>) {
      // The larger magnitude is the divisor: 200 against 190 gives 10 / 200 = 0.05, and 5 against
      // -5 gives 2. Two zeros count as equal instead of dividing by 0.
      const double scale = std::max(std::fabs(a), std::fabs(b));
      relative = scale == 0 ? 0 : std::fabs(a - b) / scale;
      // An infinity makes the quotient NaN, which would exceed no tolerance.
      if (!std::isfinite(relative)) relative = 1;
    } else {
      relative = a == b ? 0 : 1;
    }
    // Strictly above, so a difference of 0.05 passes a tolerance of 0.05, and a tolerance of 1
    // lets differing texts pass.
    if (relative > tolerance) differences.push_back({v.FullName(), FileText(a), FileText(b), relative});
  });
  return differences;
}

}  // namespace batch
