/*
 * Recomputes a furnace design in place: the functions hand a ProjectState record to the
 * calculation modules and write what comes back into the same record. The record is the one
 * channel between steps, so a step sees what earlier ones stored, and a value that could not be
 * worked out mostly leaves the old one standing. Small functions do one part each, and larger ones
 * such as Estimate, Conductor, Transfer and Cooling put those parts in the order they need.
 * RunChain walks the kChain table, asking a step's condition before running it. The order carries
 * meaning: the winding replaces l1 and Kcu before the results and the shunt height read them.
 */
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

// The volume and the depths are optional: where the inputs give none, the record keeps what it
// held. The supply power is derived in its own mode alone; in the others this leaves it untouched.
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

void OpenDimensions(ProjectState& p) { p.input.metalVolume = thermal::DimensionsVolume(p); }

// The edit works on a copy of the crucible and comes back with its verdict. The crucible is stored
// whatever the verdict is, so the caller has to act on the returned check.
thermal::DimensionCheck DimensionTyped(ProjectState& p, thermal::DimensionEdit (*edited)(thermal::Crucible)) {
  const thermal::DimensionEdit e = edited(thermal::CrucibleOf(p));
  thermal::StoreCrucible(e.crucible, p);
  return e.check;
}

thermal::VolumeFit MetalColumn(ProjectState& p) {
  const thermal::ColumnCheck column = thermal::CheckMetalColumn(thermal::CrucibleOf(p));
  p.dimensions.metalColumnVolume = column.volume;
  return column.fit;
}

void Dimensions(ProjectState& p) {
  OpenDimensions(p);
  MetalColumn(p);
}

// True means the efficiency was accepted, not that losses were stored: when the supply power
// yields none, the old total stays and the answer is still true.
bool EstimateOfEfficiency(ProjectState& p) {
  if (!thermal::EfficiencyAccepted(p.losses.thermalEfficiency)) return false;
  if (const auto losses = thermal::LossesOfEfficiency(p.losses.thermalEfficiency, p.input.supplyPower))
    p.losses.totalHeatLosses = *losses;
  return true;
}

void EfficiencyOfEstimate(ProjectState& p) {
  if (const auto efficiency = thermal::EfficiencyOfLosses(p.losses.totalHeatLosses, p.input.supplyPower))
    p.losses.thermalEfficiency = *efficiency;
}

void SplitEstimate(ProjectState& p) {
  const thermal::SurfaceLosses split = thermal::SplitEstimate(p.losses.totalHeatLosses);
  p.losses.sideWallLosses = split.sideWalls;
  p.losses.bottomLosses = split.bottom;
  p.losses.lidSurfaceLosses = split.lidAndSurface;
}

void Estimate(ProjectState& p) {
  // Asked first because EstimateOfEfficiency also returns true when it stored nothing; without
  // this test an old total would be split over the surfaces.
  if (!thermal::LossesOfEfficiency(p.losses.thermalEfficiency, p.input.supplyPower) || !EstimateOfEfficiency(p))
    return;
  SplitEstimate(p);
}

// Any surface that is neither side wall nor bottom is computed as the lid. The losses are written
// only for kDone, so after another outcome the record still holds the previous losses and the
// caller must look at the result.
thermal::SurfaceResult SurfaceThroughLayers(ProjectState& p, Surface surface) {
  const thermal::SurfaceResult r = surface == Surface::kSideWall ? thermal::ComputeSideWall(p)
                                   : surface == Surface::kBottom ? thermal::ComputeBottom(p)
                                                                 : thermal::ComputeLid(p);
  // Written before the outcome is looked at. d1v is what the conductor geometry later builds its
  // turn diameter on.
  if (surface == Surface::kSideWall) {
    p.dimensions.g = r.g;
    p.dimensions.d1v = r.d1v;
  }
  if (r.outcome == thermal::Outcome::kDone) thermal::RecordOf(p, surface).losses = r.losses;
  return r;
}

bool SurfaceOfShare(ProjectState& p, Surface surface) {
  // The record's members refer into p, which is why assigning through this const local changes the
  // project itself.
  const thermal::SurfaceRecord s = thermal::RecordOf(p, surface);
  if (!input::ShareAccepted(s.share)) return false;
  s.losses = thermal::LossesOfShare(s.share, p.input.supplyPower);
  return true;
}

void ShareOfSurface(ProjectState& p, Surface surface) {
  const thermal::SurfaceRecord s = thermal::RecordOf(p, surface);
  if (const auto share = thermal::LossShare(s.losses, p.input.supplyPower)) s.share = *share;
}

void SurfaceLosses(ProjectState& p, Surface surface) {
  // A mode text that names no mode gives an empty optional. That equals neither mode below, so the
  // losses stay as they are.
  const std::optional<thermal::LossMode> mode = thermal::kLossModes.Of(thermal::RecordOf(p, surface).mode);
  if (mode == thermal::LossMode::kComputed)
    SurfaceThroughLayers(p, surface);
  else if (mode == thermal::LossMode::kEntered && p.input.supplyPower != 0)  // else the losses were typed
    SurfaceOfShare(p, surface);
}

void TotalOfSurfaces(ProjectState& p) { p.losses.totalHeatLosses = thermal::TotalLosses(p); }

// The total has to be stored first, since the share is taken from it. With no supply power given,
// the share keeps its old value.
void TotalLossesVisited(ProjectState& p) {
  TotalOfSurfaces(p);
  if (thermal::SupplyPowerGiven(p))
    p.losses.totalLossShare = thermal::LossShare(p.losses.totalHeatLosses, p.input.supplyPower).value_or(0);
}

void TotalLosses(ProjectState& p) {
  if (p.losses.totalLossShare != 0)
    TotalLossesVisited(p);
  else
    TotalOfSurfaces(p);
}

void StoreDesignPower(ProjectState& p, const electrical::DesignPower& d) {
  p.electrical.addLosses = d.addLosses;
  p.electrical.addLossShare = d.addLossShare;
  p.electrical.fullPowerMeltTime = d.fullPowerMeltTime;
  p.electrical.designPower = d.designPower;
}

// In the supply-power mode a nonzero share takes precedence over the losses given as an amount; a
// share of 0 counts as not given. For any other mode the function returns before storing, so the
// empty d never reaches the record.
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
  StoreDesignPower(p, d);
  return true;
}

electrical::TurnsResult Turns(ProjectState& p) {
  electrical::TurnsResult t = electrical::ComputeTurns(p);
  electrical::StoreTurns(t, p);
  return t;
}

bool Winding(ProjectState& p) {
  const auto g = electrical::ConductorGeometry(electrical::GeometryInputsOf(p));
  if (g) electrical::StoreGeometry(*g, p);
  return g.has_value();
}

// Must follow Winding, which leaves its height and fill factor in fields of their own. From here
// on l1 and Kcu describe the real winding, and l1l2Ratio is brought into line: l1 = 1.2 and l2 =
// 1.0 give 1.2. With l2 = 0 the ratio is left alone, which avoids a division by zero.
void AdoptWinding(ProjectState& p) {
  if (p.electrical.windingHeight == 0) return;
  p.dimensions.l1 = p.electrical.windingHeight;
  p.electrical.Kcu = p.electrical.KcuComputed;
  if (p.dimensions.l2 != 0) p.dimensions.l1l2Ratio = p.dimensions.l1 / p.dimensions.l2;
}

bool Conductor(ProjectState& p) {
  if (!Winding(p)) return false;
  AdoptWinding(p);
  return true;
}

// The methods are stored before the page is computed because ComputeResults is handed nothing but
// the record. They therefore stay stored even when the page is not, and chartsInRange is reported
// in either case.
ResultsStep Results(ProjectState& p) {
  const electrical::Methods methods = electrical::RunMethods(electrical::MethodInputsOf(p));
  electrical::StoreMethods(methods, p);
  ResultsStep step{electrical::ComputeResults(p), methods.chartsInRange};
  if (step.page.status == electrical::ResultsStatus::kComputed) electrical::StoreResults(step.page, p);
  return step;
}

// The order matters: the secondary voltage takes the terminal voltage first, and the other two
// copy it from there. A terminal voltage of 1000 puts 1000 in all three.
void WithoutTransformer(ProjectState& p) {
  auto& c = p.compensation;
  c.compensationSide = compensation::kSides.Text(compensation::Side::kSecondary);
  c.transformerSecondaryVoltage = c.inductorTerminalVoltage;
  c.capacitorVoltage = c.transformerSecondaryVoltage;
  c.transformerPrimaryVoltage = c.transformerSecondaryVoltage;
  c.transformerEfficiency = 100;
}

// A side text that names neither side leaves the capacitor voltage as it was.
void FollowSide(ProjectState& p) {
  auto& c = p.compensation;
  const std::optional<compensation::Side> side = compensation::kSides.Of(c.compensationSide);
  if (side == compensation::Side::kPrimary)
    c.capacitorVoltage = c.transformerPrimaryVoltage;
  else if (side == compensation::Side::kSecondary)
    c.capacitorVoltage = c.transformerSecondaryVoltage;
}

bool TakeOverMethod(ProjectState& p) {
  return electrical::StoreTransfer(electrical::TransferMethod(p, p.compensation.methodName), p);
}

// The terminal voltage comes first because WithoutTransformer copies it. FollowSide comes after
// that, since WithoutTransformer may have changed both the side and the voltages it picks from.
void Transfer(ProjectState& p) {
  p.compensation.inductorTerminalVoltage = p.electrical.inductorVoltage;
  if (compensation::kTransformers.Holds(p.compensation.matchingTransformer, compensation::Transformer::kWithout))
    WithoutTransformer(p);
  FollowSide(p);
  TakeOverMethod(p);
}

compensation::CompensationStatus Compensation(ProjectState& p) {
  // The angle and its tangent go into the record before the calculation, which receives only the
  // record.
  const compensation::TargetAngle target = compensation::TargetAngleOf(p.compensation.cosPhiRequired);
  p.compensation.targetPhi = target.phi;
  p.compensation.targetTanPhi = target.tanPhi;
  return compensation::CompensationCalculation(p);
}

namespace {

void StoreHeatLoad(ProjectState& p, const cooling::HeatLoad& load) {
  p.cooling.windingLosses = load.windingLosses;
  p.cooling.coolingTotalLosses = load.coolingTotalLosses;
  p.cooling.coolingHeatLoad = load.coolingHeatLoad;
}

}  // namespace

void OpenCooling(ProjectState& p) {
  StoreHeatLoad(p, cooling::HeatLoadKept(p));
  // A side wall temperature of 0 counts as not given and must not wipe out an allowed temperature
  // already there.
  if (p.losses.inductorTemperature != 0) p.cooling.allowedInductorTemp = p.losses.inductorTemperature;
}

// The load is stored even when the method is unknown; Cooling tests the method beforehand for that
// reason.
bool CoolingHeatLoad(ProjectState& p) {
  const cooling::HeatLoad load = cooling::HeatLoadOf(p, p.cooling.coolingLossMethod);
  StoreHeatLoad(p, load);
  return load.methodKnown;
}

// The mean is stored whatever the verdict. Inlet 20 and outlet 40 give a mean of 30, which against
// an allowed 80 is kBelowInductor; a mean equal to the allowed temperature counts as
// kAboveInductor. The order of inlet and outlet is tested only when both are nonzero.
WaterCheck WaterTemperatures(ProjectState& p) {
  p.cooling.waterMeanTemp = (p.cooling.waterInletTemp + p.cooling.waterOutletTemp) / 2;
  if (p.cooling.waterInletTemp != 0 && p.cooling.waterOutletTemp != 0 &&
      !cooling::WaterWarmsUp(p.cooling.waterInletTemp, p.cooling.waterOutletTemp))
    return WaterCheck::kOutletNotAboveInlet;
  // The product is zero as soon as either factor is, so one test covers both.
  if (p.cooling.waterMeanTemp * p.cooling.allowedInductorTemp == 0) return WaterCheck::kIncomplete;
  return p.cooling.allowedInductorTemp > p.cooling.waterMeanTemp ? WaterCheck::kBelowInductor
                                                                 : WaterCheck::kAboveInductor;
}

cooling::CoolingResult CoolingWater(ProjectState& p) {
  const cooling::CoolingResult r = cooling::ComputeCooling(p);
  cooling::StoreCooling(p, r);
  return r;
}

// The verdict on the water is dropped here; the call is made for the mean it stores. The allowed
// inductor temperature is taken from the record, not refreshed from the side walls as OpenCooling
// does.
void Cooling(ProjectState& p) {
  if (!cooling::HeatLoadOf(p, p.cooling.coolingLossMethod).methodKnown) return;
  CoolingHeatLoad(p);
  WaterTemperatures(p);
  CoolingWater(p);
}

void OpenShield(ProjectState& p) { p.shunts.shuntLosses = 0; }

// Power and current are replaced together or not at all.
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

// Uses l1 as it stands, which after the conductor step is the height of the winding. A ratio of
// 1.1 on l1 = 2 gives 2.2.
void ShuntHeight(ProjectState& p) { p.shunts.shuntHeightCalc = p.shunts.shuntHeightRatio * p.dimensions.l1; }

shielding::ShuntResult ShuntLosses(ProjectState& p) {
  const shielding::ShuntResult r = shielding::ComputeShuntLosses(p);
  shielding::StoreShunts(p, r);
  return r;
}

void ShieldOrShunts(ProjectState& p) {
  // A construction text that is not recognised is treated as open: nothing is computed or cleared.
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
// The exact opposite of NoSurfaceMode, so with the same modes either the estimate runs or the
// three surface steps do, never both.
bool SomeSurfaceMode(const ProjectState& p) { return !NoSurfaceMode(p); }

// The turns suggested are made for the inductor height of the dimensions;
// once the winding has replaced that height it is gone, so the chain keeps
// the turns as they were computed and only the inductor voltage follows the
// supply.
void TurnsOfTheChain(ProjectState& p) {
  // The call has to stay on the left: it stores the new design power that the right side then
  // tests. A power of 0 is stored too, but suggests no turns.
  if (!DesignPowerOfMode(p) || p.electrical.designPower == 0) return;
  // Exact equality is intended, since AdoptWinding copies this very value into l1. Once l1 has
  // been changed, the two differ and the turns are computed afresh.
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

// The size must match the number of rows: spare elements would hold null function pointers, which
// RunChain would call.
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

// The condition is asked right before its step, on the record as the preceding steps left it, not
// once for the whole chain.
void RunChain(ProjectState& p) {
  for (const Step& step : kChain)
    if (step.mayRun(p)) step.run(p);
}

}  // namespace design
