#include "design/steps.h"

#include "cooling/cooling.h"
#include "electrical/conductor.h"
#include "input/calculations.h"
#include "input/supply.h"
#include "shielding/shield.h"
#include "shielding/shunts.h"
#include "thermal/dimensions.h"

namespace design {

using state::Float6;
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

void Estimate(ProjectState& p) {
  const auto losses = thermal::LossesOfEfficiency(p.losses.thermalEfficiency, p.input.supplyPower);
  if (!losses || !thermal::EfficiencyAccepted(p.losses.thermalEfficiency)) return;
  p.losses.totalHeatLosses = *losses;
  const thermal::SurfaceLosses split = thermal::SplitEstimate(p.losses.totalHeatLosses);
  p.losses.sideWallLosses = split.sideWalls;
  p.losses.bottomLosses = split.bottom;
  p.losses.lidSurfaceLosses = split.lidAndSurface;
}

namespace {

struct SurfaceRecord {
  const std::string& mode;
  Float6& losses;
  Float6 share;
};

SurfaceRecord RecordOf(ProjectState& p, Surface surface) {
  switch (surface) {
    case Surface::kSideWall:
      return {p.losses.sideWallLossMode, p.losses.sideWallLosses, p.losses.sideWallLossShare};
    case Surface::kBottom:
      return {p.losses.bottomLossMode, p.losses.bottomLosses, p.losses.bottomLossShare};
    case Surface::kLid:
      break;
  }
  return {p.losses.lidLossMode, p.losses.lidSurfaceLosses, p.losses.lidLossShare};
}

}  // namespace

void SurfaceLosses(ProjectState& p, Surface surface) {
  const SurfaceRecord s = RecordOf(p, surface);
  if (s.mode == thermal::kComputedMode) {
    const thermal::SurfaceResult r = surface == Surface::kSideWall ? thermal::ComputeSideWall(p)
                                     : surface == Surface::kBottom ? thermal::ComputeBottom(p)
                                                                   : thermal::ComputeLid(p);
    if (surface == Surface::kSideWall) {
      p.dimensions.g = r.g;
      p.dimensions.d1v = r.d1v;
    }
    if (r.outcome == thermal::Outcome::kDone) s.losses = r.losses;
  } else if (s.mode == thermal::kEnteredMode && s.share != 0 && p.input.supplyPower != 0) {
    s.losses = thermal::LossesOfShare(s.share, p.input.supplyPower);
  }
}

void TotalLosses(ProjectState& p) {
  p.losses.totalHeatLosses = thermal::TotalLosses(p);
  if (p.losses.totalLossShare != 0 && thermal::SupplyPowerGiven(p))
    p.losses.totalLossShare = thermal::LossShare(p.losses.totalHeatLosses, p.input.supplyPower).value_or(0);
}

bool DesignPowerOfMode(ProjectState& p) {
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
      return false;
  }
  p.electrical.addLosses = d.addLosses;
  p.electrical.addLossShare = d.addLossShare;
  p.electrical.fullPowerMeltTime = d.fullPowerMeltTime;
  p.electrical.designPower = d.designPower;
  return true;
}

electrical::TurnsResult Turns(ProjectState& p) {
  electrical::TurnsResult t = electrical::ComputeTurns(p);
  electrical::StoreTurns(t, p);
  return t;
}

bool Conductor(ProjectState& p) {
  const auto g = electrical::ConductorGeometry(electrical::GeometryInputsOf(p));
  if (!g) return false;
  electrical::StoreGeometry(*g, p);
  p.dimensions.l1 = p.electrical.windingHeight;
  p.electrical.Kcu = p.electrical.KcuComputed;
  if (p.dimensions.l2 != 0) p.dimensions.l1l2Ratio = p.dimensions.l1 / p.dimensions.l2;
  return true;
}

ResultsStep Results(ProjectState& p) {
  const electrical::Methods methods = electrical::RunMethods(electrical::MethodInputsOf(p));
  electrical::StoreMethods(methods, p);
  ResultsStep step{electrical::ComputeResults(p), methods.chartsInRange};
  if (step.page.status == electrical::ResultsStatus::kComputed) electrical::StoreResults(step.page, p);
  return step;
}

void Transfer(ProjectState& p) {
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
}

compensation::CompensationStatus Compensation(ProjectState& p) {
  const compensation::TargetAngle target = compensation::TargetAngleOf(p.compensation.cosPhiRequired);
  p.compensation.targetPhi = target.phi;
  p.compensation.targetTanPhi = target.tanPhi;
  return compensation::CompensationCalculation(p);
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

void OpenShield(ProjectState& p) { p.shunts.shuntLosses = 0; }

bool ShieldMethodPower(ProjectState& p) {
  const auto power = shielding::MethodPowerOf(p, p.shield.shieldLossMethod);
  if (!power) return false;
  p.shield.shieldFurnacePower = power->furnacePower;
  p.shield.shieldInductorCurrent = power->inductorCurrent;
  return true;
}

bool ShieldMetalConductivity(ProjectState& p) {
  const auto metal = shielding::kShieldMetals.Of(p.shield.shieldMetal);
  if (!metal) return false;
  p.shield.shieldConductivity = shielding::ConductivityOf(*metal);
  return true;
}

shielding::ShieldResult ShieldLosses(ProjectState& p) {
  const shielding::ShieldResult r = shielding::ComputeShieldLosses(shielding::ShieldInputOf(p));
  shielding::StoreShield(p, r);
  return r;
}

void OpenShunts(ProjectState& p) { p.shield.shieldLosses = 0; }

void ShuntHeight(ProjectState& p) { p.shunts.shuntHeightCalc = p.shunts.shuntHeightRatio * p.dimensions.l1; }

shielding::ShuntResult ShuntLosses(ProjectState& p) {
  const shielding::ShuntResult r = shielding::ComputeShuntLosses(p);
  shielding::StoreShunts(p, r);
  return r;
}

void ShieldOrShunts(ProjectState& p) {
  switch (input::kConstructions.Of(p.input.constructionType).value_or(input::Construction::kOpen)) {
    case input::Construction::kShielded:
      OpenShield(p);
      ShieldMethodPower(p);
      ShieldLosses(p);
      break;
    case input::Construction::kClosed:
      OpenShunts(p);
      ShuntHeight(p);
      ShuntLosses(p);
      break;
    case input::Construction::kOpen:
      break;
  }
}

namespace {

bool Always(const ProjectState&) { return true; }

// The file does not say which way the losses were found: without a loss mode
// on any surface, the estimate is the only way to them.
bool NoSurfaceMode(const ProjectState& p) {
  return p.losses.sideWallLossMode.empty() && p.losses.bottomLossMode.empty() && p.losses.lidLossMode.empty();
}
bool SomeSurfaceMode(const ProjectState& p) { return !NoSurfaceMode(p); }

// The turns suggested are made for the inductor height of the dimensions;
// once the winding has replaced that height it is gone, so the chain keeps
// the turns as they were computed and only the inductor voltage follows the
// supply.
void TurnsOfTheChain(ProjectState& p) {
  if (!DesignPowerOfMode(p) || p.electrical.designPower == 0) return;
  if (p.electrical.windingHeight != 0 && p.dimensions.l1 == p.electrical.windingHeight)
    p.electrical.inductorVoltage = electrical::InductorVoltage(p);
  else
    Turns(p);
}

void ConductorOfTheChain(ProjectState& p) { Conductor(p); }
void ResultsOfTheChain(ProjectState& p) { Results(p); }

bool MethodChosen(const ProjectState& p) { return electrical::kMethods.Of(p.compensation.methodName).has_value(); }
void CompensationOfTheChain(ProjectState& p) {
  Transfer(p);
  Compensation(p);
}

}  // namespace

const std::array<Step, 13> kChain = {{
    {"input values", Always, InputValues},
    {"dimensions", Always, Dimensions},
    {"estimate", NoSurfaceMode, Estimate},
    {"side wall", SomeSurfaceMode, [](ProjectState& p) { SurfaceLosses(p, Surface::kSideWall); }},
    {"bottom", SomeSurfaceMode, [](ProjectState& p) { SurfaceLosses(p, Surface::kBottom); }},
    {"lid", SomeSurfaceMode, [](ProjectState& p) { SurfaceLosses(p, Surface::kLid); }},
    {"total", Always, TotalLosses},
    {"turns", Always, TurnsOfTheChain},
    {"conductor", Always, ConductorOfTheChain},
    {"results", Always, ResultsOfTheChain},
    {"compensation", MethodChosen, CompensationOfTheChain},
    {"cooling", Always, Cooling},
    {"shield or shunts", Always, ShieldOrShunts},
}};

void RunChain(ProjectState& p) {
  for (const Step& step : kChain)
    if (step.mayRun(p)) step.run(p);
}

}  // namespace design
