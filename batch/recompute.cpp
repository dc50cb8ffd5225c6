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
  p.input.meltHeat = input::MeltHeat(p);
  if (const auto volume = input::MetalVolume(p)) p.input.metalVolume = *volume;
  if (const auto depths = input::DepthsAtFrequency(p)) {
    p.input.delta1 = depths->delta1;
    p.input.delta2 = depths->delta2;
    p.input.drgOpt = depths->drgOpt;
  }
  if (electrical::CalcModeOf(p.input.calcMode) == electrical::CalcMode::kSupplyPower)
    p.input.supplyPower = input::SupplyPower(p);
}

void Dimensions(ProjectState& p) {
  p.input.metalVolume = thermal::DimensionsVolume(p);
  p.dimensions.metalColumnVolume = thermal::CheckMetalColumn(thermal::CrucibleOf(p)).volume;
}

// A surface computed through its layers, or its losses from the share given.
void SurfaceLosses(ProjectState& p, Surface surface, const std::string& mode, Float6& losses, Float6 share) {
  if (mode == thermal::kComputedMode) {
    const thermal::SurfaceResult r = surface == Surface::kSideWall ? thermal::ComputeSideWall(p)
                                     : surface == Surface::kBottom ? thermal::ComputeBottom(p)
                                                                   : thermal::ComputeLid(p);
    if (surface == Surface::kSideWall) {
      p.dimensions.g = r.g;
      p.dimensions.d1v = r.d1v;
    }
    if (r.outcome == thermal::Outcome::kDone) losses = r.losses;
  } else if (mode == thermal::kEnteredMode && share != 0 && p.input.supplyPower != 0) {
    losses = thermal::LossesOfShare(share, p.input.supplyPower);
  }
}

void HeatLosses(ProjectState& p) {
  if (p.losses.sideWallLossMode.empty() && p.losses.bottomLossMode.empty() && p.losses.lidLossMode.empty()) {
    // The estimate of the whole, the only way to losses without a mode.
    if (const auto losses = thermal::LossesOfEfficiency(p.losses.thermalEfficiency, p.input.supplyPower);
        losses && thermal::EfficiencyAccepted(p.losses.thermalEfficiency)) {
      p.losses.totalHeatLosses = *losses;
      const thermal::SurfaceLosses split = thermal::SplitEstimate(p.losses.totalHeatLosses);
      p.losses.sideWallLosses = split.sideWalls;
      p.losses.bottomLosses = split.bottom;
      p.losses.lidSurfaceLosses = split.lidAndSurface;
    }
  } else {
    SurfaceLosses(p, Surface::kSideWall, p.losses.sideWallLossMode, p.losses.sideWallLosses,
                  p.losses.sideWallLossShare);
    SurfaceLosses(p, Surface::kBottom, p.losses.bottomLossMode, p.losses.bottomLosses, p.losses.bottomLossShare);
    SurfaceLosses(p, Surface::kLid, p.losses.lidLossMode, p.losses.lidSurfaceLosses, p.losses.lidLossShare);
  }
  p.losses.totalHeatLosses = thermal::TotalLosses(p);
  if (thermal::SupplyPowerGiven(p))
    p.losses.totalLossShare = thermal::LossShare(p.losses.totalHeatLosses, p.input.supplyPower).value_or(0);
}

void ElectricalCalculation(ProjectState& p) {
  electrical::DesignPower d;
  switch (electrical::CalcModeOf(p.input.calcMode)) {
    case electrical::CalcMode::kSupplyPower:
      d = p.electrical.addLossShare != 0 ? electrical::FromAddLossShare(p, p.electrical.addLossShare)
                                         : electrical::FromAddLosses(p, p.electrical.addLosses);
      break;
    case electrical::CalcMode::kMeltingRate:
      d = electrical::FromMeanToMax(p, p.electrical.pMeanToMax);
      break;
    case electrical::CalcMode::kOther:
      return;
  }
  p.electrical.addLosses = d.addLosses;
  p.electrical.addLossShare = d.addLossShare;
  p.electrical.fullPowerMeltTime = d.fullPowerMeltTime;
  p.electrical.designPower = d.designPower;
  if (p.electrical.designPower == 0) return;
  // Once the winding has replaced the inductor height the turns were made
  // for, that height is gone: the turns stand as they were computed, and
  // only the inductor voltage follows the supply.
  const electrical::TurnsResult turns = electrical::ComputeTurns(p);
  if (p.electrical.windingHeight != 0 && p.dimensions.l1 == p.electrical.windingHeight)
    p.electrical.inductorVoltage = turns.inductorVoltage;
  else
    electrical::StoreTurns(turns, p);
}

void Conductor(ProjectState& p) {
  if (const auto g = electrical::ConductorGeometry(electrical::GeometryInputsOf(p))) {
    electrical::StoreGeometry(*g, p);
    p.dimensions.l1 = p.electrical.windingHeight;
    p.electrical.Kcu = p.electrical.KcuComputed;
    if (p.dimensions.l2 != 0) p.dimensions.l1l2Ratio = p.dimensions.l1 / p.dimensions.l2;
  }
}

void Results(ProjectState& p) {
  electrical::StoreMethods(electrical::RunMethods(electrical::MethodInputsOf(p)), p);
  const electrical::ResultsPage page = electrical::ComputeResults(p);
  if (page.status == electrical::ResultsStatus::kComputed) electrical::StoreResults(page, p);
}

void Compensation(ProjectState& p) {
  if (!electrical::MethodNamed(p.compensation.methodName)) return;
  p.compensation.inductorTerminalVoltage = p.electrical.inductorVoltage;
  if (p.compensation.matchingTransformer == compensation::kWithoutTransformer) {
    p.compensation.compensationSide = compensation::kSecondarySide;
    p.compensation.transformerSecondaryVoltage = p.compensation.inductorTerminalVoltage;
    p.compensation.transformerPrimaryVoltage = p.compensation.transformerSecondaryVoltage;
    p.compensation.transformerEfficiency = 100;
  }
  if (p.compensation.compensationSide == compensation::kPrimarySide)
    p.compensation.capacitorVoltage = p.compensation.transformerPrimaryVoltage;
  else if (p.compensation.compensationSide == compensation::kSecondarySide)
    p.compensation.capacitorVoltage = p.compensation.transformerSecondaryVoltage;
  electrical::StoreTransfer(electrical::TransferMethod(p, p.compensation.methodName), p);
  compensation::KeepTakenOver(p);
  const compensation::TargetAngle target = compensation::TargetAngleOf(p.compensation.cosPhiRequired);
  p.compensation.targetPhi = target.phi;
  p.compensation.targetTanPhi = target.tanPhi;
  compensation::CompensationCalculation(p);
}

void Cooling(ProjectState& p) {
  const cooling::HeatLoad load = cooling::HeatLoadOf(p, p.cooling.coolingLossMethod);
  if (!load.methodKnown) return;
  p.cooling.windingLosses = load.windingLosses;
  p.cooling.coolingTotalLosses = load.coolingTotalLosses;
  p.cooling.coolingHeatLoad = load.coolingHeatLoad;
  p.cooling.waterMeanTemp = (p.cooling.waterInletTemp + p.cooling.waterOutletTemp) / 2;
  cooling::StoreCooling(p, cooling::ComputeCooling(p));
}

void ShieldOrShunts(ProjectState& p) {
  if (p.input.constructionType == input::kConstructionTypes[1]) {
    p.shunts.shuntLosses = 0;
    if (const auto power = shielding::MethodPowerOf(p, p.shield.shieldLossMethod)) {
      p.shield.shieldFurnacePower = power->furnacePower;
      p.shield.shieldInductorCurrent = power->inductorCurrent;
    }
    shielding::StoreShield(p, shielding::ComputeShieldLosses(shielding::ShieldInputOf(p)));
  } else if (p.input.constructionType == input::kConstructionTypes[2]) {
    p.shield.shieldLosses = 0;
    p.shunts.shuntHeightCalc = p.shunts.shuntHeightRatio * p.dimensions.l1;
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
    const T& b = *static_cast<const T*>(after[k++]);
    double relative = 0;
    if constexpr (std::is_same_v<T, Float6>) {
      const double scale = std::max(std::fabs(a), std::fabs(b));
      relative = scale == 0 ? 0 : std::fabs(a - b) / scale;
      if (!std::isfinite(relative)) relative = 1;
    } else {
      relative = a == b ? 0 : 1;
    }
    if (relative > tolerance) differences.push_back({v.FullName(), FileText(a), FileText(b), relative});
  });
  return differences;
}

}  // namespace batch
