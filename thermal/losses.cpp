/*
 * Computes the heat lost through side wall, bottom and lid, and keeps the lining data those
 * computations read. Each Compute function checks that its layers are complete, lets Iterate find
 * layer temperatures and conductivities, turns these into a heat flow and passes it to Finish,
 * which withholds results out of range. They take the state as const and return a result, so
 * storing it is left to the caller. The remaining functions copy material constants into layers,
 * clear layers and convert between losses, shares and efficiency.
 */
#include "thermal/losses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "input/calculations.h"

namespace thermal {

namespace {

using state::ProjectState;

// Layers and materials are numbered from 1, as the screens count them.
template <class Array>
auto& Nth(Array& a, int i) {
  // i must be at least 1: a 0 would become the largest size_t after the cast.
  return a[static_cast<size_t>(i - 1)];
}

constexpr Float6 kPi = std::numbers::pi;

// A template so that const and non-const states share one body. The lid is returned after the
// switch, which gives every path a return.
template <class State>
auto& Names(State& p, Surface s) {
  switch (s) {
    case Surface::kSideWall:
      return p.lining.sideLayerNames;
    case Surface::kBottom:
      return p.lining.bottomLayerNames;
    case Surface::kLid:
      break;
  }
  return p.lining.lidLayerNames;
}

template <class State>
auto& Records(State& p, Surface s) {
  switch (s) {
    case Surface::kSideWall:
      return p.lining.sideLayers;
    case Surface::kBottom:
      return p.lining.bottomLayers;
    case Surface::kLid:
      break;
  }
  return p.lining.lidLayers;
}

// The layers 1..n in use, or none when a layer lacks its material, its
// thickness or (on the bottom) its diameter.
bool LayersComplete(const ProjectState& p, Surface s, int n) {
  // Checked before the loop, as a count above kMaxLayers would index past the layer arrays.
  if (n < 1 || n > kMaxLayers) return false;
  for (int i = 1; i <= n; ++i) {
    const auto& r = LayerRecord(p, s, i);
    if (MaterialNumber(r.material) == 0 || r.thickness == 0) return false;
    if (s == Surface::kBottom && Nth(p.lining.bottomLayerDiameters, i) == 0) return false;
  }
  return true;
}

std::array<Coefficients, kMaxLayers> CoefficientsOf(const ProjectState& p, Surface s, int n) {
  std::array<Coefficients, kMaxLayers> k{};
  for (int i = 1; i <= n; ++i) {
    const auto& r = LayerRecord(p, s, i);
    // Entries after the n-th stay zero; Iterate passes on only the first n.
    k[static_cast<size_t>(i - 1)] = {r.A, r.B, r.C};
  }
  return k;
}

std::array<Float6, kMaxLayers> Thicknesses(const ProjectState& p, Surface s, int n) {
  std::array<Float6, kMaxLayers> w{};
  for (int i = 1; i <= n; ++i) w[static_cast<size_t>(i - 1)] = LayerRecord(p, s, i).thickness;
  return w;
}

// Iterates the layers and fills in everything but the heat flow.
SurfaceResult Iterate(const ProjectState& p, Surface s, int n, std::span<const Float6> weights, Float6 tInner,
                      Float6 tOuter) {
  SurfaceResult r;
  r.layers = n;
  const auto k = CoefficientsOf(p, s, n);
  // The weights are logarithms of diameter ratios for the side wall and plain thicknesses for the
  // bottom and the lid. The resistance that comes back is used by the side wall alone; the other
  // two sum their own with the areas included.
  r.wall =
      IterateWall(weights.first(static_cast<size_t>(n)), std::span(k).first(static_cast<size_t>(n)), tInner, tOuter);
  switch (r.wall.status) {
    case WallStatus::kZeroConductivity:
      r.outcome = Outcome::kZeroConductivity;
      return r;
    case WallStatus::kUndefined:
      r.outcome = Outcome::kUndefined;
      return r;
    case WallStatus::kNotConverged:
      // Not an end: the last values are still used for the losses, and the flag goes along with
      // the result.
      r.notConverged = true;
      break;
    case WallStatus::kConverged:
      break;
  }
  r.outcome = Outcome::kDone;
  for (int i = 1; i <= n; ++i) {
    // Not 0 here, since LayersComplete has already refused layers without a material; Nth could
    // not take a 0.
    const int m = MaterialNumber(LayerRecord(p, s, i).material);
    // A layer exactly at its limit is not reported.
    if (!LayerName(p, s, i).empty() && r.wall.t[static_cast<size_t>(i - 1)] > Nth(p.lining.materials, m).tmax)
      r.overheated.push_back(i);
  }
  return r;
}

// The losses stand only when every value they come from is a number of the
// program's reals.
void Finish(SurfaceResult& r, std::initializer_list<Float6> values, Float6 losses) {
  for (const Float6 v : values)
    if (!platform::InFloat6Range(v)) {
      // The first value out of range decides: the outcome changes, the overheated layers are
      // dropped and the losses are not set.
      r.outcome = Outcome::kUndefined;
      r.overheated.clear();
      return;
    }
  r.losses = losses;
}

}  // namespace

std::string& LayerName(ProjectState& p, Surface surface, int layer) { return Nth(Names(p, surface), layer); }
const std::string& LayerName(const ProjectState& p, Surface surface, int layer) {
  return Nth(Names(p, surface), layer);
}
state::LiningLayer& LayerRecord(ProjectState& p, Surface surface, int layer) { return Nth(Records(p, surface), layer); }
const state::LiningLayer& LayerRecord(const ProjectState& p, Surface surface, int layer) {
  return Nth(Records(p, surface), layer);
}

// Returns 0 when no name matches. The loop does not stop at a match, so of two equal names at 3
// and 7 the result is 7. Names must agree exactly, trailing spaces included.
int FindMaterial(const ProjectState& p, std::string_view name) {
  int found = 0;
  for (int k = 1; k <= kMaterialCount; ++k)
    if (Nth(p.lining.materialNames, k) == name) found = k;
  return found;
}

// The number is held as a real, so only an exact whole number from 1 to kMaterialCount counts; 0
// and 2.5 both give 0, which callers treat as no material.
int MaterialNumber(Float6 held) {
  for (int k = 1; k <= kMaterialCount; ++k)
    if (held == k) return k;
  return 0;
}

std::string PaddedMaterialName(std::string_view name) {
  // Longer names are cut first, then shorter ones filled with spaces, so the result is exactly
  // kMaterialNameLength bytes.
  std::string padded(name.substr(0, std::min<size_t>(name.size(), kMaterialNameLength)));
  padded.resize(kMaterialNameLength, ' ');
  return padded;
}

// Overwrites edited names and constants. Layers hold their own copies of A, B and C, so they keep
// the old ones until TakeMaterial runs again.
void ResetMaterials(ProjectState& p) {
  for (size_t k = 0; k < kMaterialTable.size(); ++k) {
    p.lining.materialNames[k] = std::string(kMaterialTable[k].name);
    p.lining.materials[k] = kMaterialTable[k].constants;
  }
}

bool TakeMaterial(ProjectState& p, Surface surface, int layer) {
  const int k = FindMaterial(p, LayerName(p, surface, layer));
  // An unknown name leaves the layer's record untouched, including the material it had before.
  if (k == 0) return false;
  auto& r = LayerRecord(p, surface, layer);
  const auto& m = Nth(p.lining.materials, k);
  r.A = m.A;
  r.B = m.B;
  r.C = m.C;
  r.material = k;
  return true;
}

// Sets the name only; the coefficients follow when TakeMaterial looks that name up. k counts from
// 1.
void NameLayer(ProjectState& p, Surface surface, int layer, int k) {
  LayerName(p, surface, layer) = Nth(p.lining.materialNames, k);
}

void ClearLayersAfter(ProjectState& p, Surface surface, int count) {
  // A count of 2 clears from layer 3 on, and a negative count is taken as 0 and clears all.
  // Material and coefficients stay, but the zero thickness is enough for LayersComplete to refuse
  // such a layer.
  for (int i = std::max(count, 0) + 1; i <= kMaxLayers; ++i) {
    LayerName(p, surface, i).clear();
    LayerRecord(p, surface, i).thickness = 0;
  }
}

void ClearLayers(ProjectState& p, Surface surface) {
  for (int i = 1; i <= kMaxLayers; ++i) {
    LayerName(p, surface, i).clear();
    LayerRecord(p, surface, i) = {};
    if (surface == Surface::kBottom) Nth(p.lining.bottomLayerDiameters, i) = 0;
  }
}

// ComputeLid reads the stored slag temperature, so this has to run again after the melt
// temperature changes.
void SlagOfMelt(ProjectState& p) { p.losses.slagTemperature = p.input.tk - 100; }

bool OpeningTimeAccepted(Float6 percent) { return percent > 0 && percent < 100; }

SurfaceResult ComputeSideWall(const ProjectState& p) {
  const int n = p.losses.sideLayerCount;
  const bool counted = n >= 1 && n <= kMaxLayers;
  Float6 g = 0;
  // Thickness and outer diameter are reported even when the losses cannot be computed. With d2 =
  // 0.5 and layers of 0.05 and 0.1, g is 0.15 and d1v is 0.8. A count out of range adds nothing,
  // which keeps the index within the layers.
  for (int i = 1; counted && i <= n; ++i) g += LayerRecord(p, Surface::kSideWall, i).thickness;
  const Float6 d1v = p.dimensions.d2 + 2 * g;
  const auto withWall = [&](SurfaceResult r) {
    r.g = g;
    r.d1v = d1v;
    return r;
  };
  if (!LayersComplete(p, Surface::kSideWall, n) || p.dimensions.l2 == 0) return withWall({});
  // A crucible without depth has no wall to lose heat through: the
  // temperatures would fall by 0/0.
  if (p.dimensions.crucibleDepth <= 0) {
    SurfaceResult r;
    r.outcome = Outcome::kNoDepth;
    return withWall(r);
  }

  std::array<Float6, kMaxLayers> logs{};
  Float6 d = p.dimensions.d2;
  for (int i = 1; i <= n; ++i) {
    const Float6 next = d + 2 * LayerRecord(p, Surface::kSideWall, i).thickness;
    // Conduction through a cylindrical layer goes with the logarithm of its diameter ratio. From
    // d2 = 0.5, layers of 0.05 and 0.1 give ln(0.6/0.5) = 0.182 and ln(0.8/0.6) = 0.288.
    logs[static_cast<size_t>(i - 1)] = std::log(next / d);
    d = next;
  }
  SurfaceResult r = Iterate(p, Surface::kSideWall, n, logs, p.input.tk, p.losses.inductorTemperature);
  if (r.outcome != Outcome::kDone) return withWall(r);
  // In watts, hence the division by 1000 for kilowatts. A depth of 1 m, a difference of 1500 °C
  // and a resistance of 0.47 give about 20 053 W, or 20.1 kW.
  const Float6 q =
      2 * kPi * p.dimensions.crucibleDepth * (p.input.tk - p.losses.inductorTemperature) / r.wall.resistance;
  Finish(r, {q}, q / 1000);
  return withWall(r);
}

SurfaceResult ComputeBottom(const ProjectState& p) {
  const int m = p.losses.bottomLayerCount;
  if (!LayersComplete(p, Surface::kBottom, m)) return {};
  const auto s = Thicknesses(p, Surface::kBottom, m);
  SurfaceResult r = Iterate(p, Surface::kBottom, m, s, p.input.tk, p.losses.ambientTemperature);
  if (r.outcome != Outcome::kDone) return r;
  // The first layer starts from the area of the bath; each later one starts from the area of the
  // layer before it.
  Float6 above = kPi * p.dimensions.d2 * p.dimensions.d2 / 4;
  Float6 sum = 0;
  for (int i = 1; i <= m; ++i) {
    const Float6 di = Nth(p.lining.bottomLayerDiameters, i);
    const Float6 area = kPi * di * di / 4;
    const size_t k = static_cast<size_t>(i - 1);
    sum += s[k] / (r.wall.lambda[k] * MeanArea(above, area));
    // Moved on only after MeanArea has used the previous area.
    above = area;
  }
  const Float6 q = (p.input.tk - p.losses.ambientTemperature) / sum;
  Finish(r, {q}, q / 1000);
  return r;
}

SurfaceResult ComputeLid(const ProjectState& p) {
  const int n = p.losses.lidLayerCount;
  if (!LayersComplete(p, Surface::kLid, n)) return {};
  const auto s = Thicknesses(p, Surface::kLid, n);
  const Float6 ts = p.losses.slagTemperature;
  const Float6 ta = p.losses.ambientTemperature;
  SurfaceResult r = Iterate(p, Surface::kLid, n, s, ts, ta);
  if (r.outcome != Outcome::kDone) return r;
  const Float6 lidArea = kPi * p.dimensions.d1v * p.dimensions.d1v / 4;
  Float6 sum = 0;
  // All lid layers share the area of diameter d1v, while radiation below leaves through the bath
  // surface of diameter d2.
  for (size_t k = 0; k < static_cast<size_t>(n); ++k) sum += s[k] / (r.wall.lambda[k] * lidArea);
  r.lidConduction = (ts - ta) / sum / 1000;
  r.radiation = Radiation(p.losses.emissivity, kPi * p.dimensions.d2 * p.dimensions.d2 / 4, ts, ta);
  const Float6 open = p.losses.openingTime / 100;
  // The opening time weighs the two losses: open for 10 %, radiation of 100 and conduction of 5 kW
  // give 10 + 4.5 = 14.5 kW. Radiation enters without a division by 1000, so it has to arrive in
  // kilowatts.
  const Float6 losses = r.radiation * open + (1 - open) * r.lidConduction;
  Finish(r, {r.lidConduction, r.radiation, losses}, losses);
  return r;
}

SurfaceRecord RecordOf(ProjectState& p, Surface surface) {
  state::HeatLosses& l = p.losses;
  switch (surface) {
    case Surface::kSideWall:
      return {l.sideWallLossMode, l.sideWallLossShare, l.sideWallLosses, l.sideLayerCount};
    case Surface::kBottom:
      return {l.bottomLossMode, l.bottomLossShare, l.bottomLosses, l.bottomLayerCount};
    case Surface::kLid:
      break;
  }
  return {l.lidLossMode, l.lidLossShare, l.lidSurfaceLosses, l.lidLayerCount};
}

bool SupplyPowerGiven(const ProjectState& p) {
  return input::CalcModeOf(p.input.calcMode) == input::CalcMode::kSupplyPower;
}

bool MeltingRateGiven(const ProjectState& p) {
  return input::CalcModeOf(p.input.calcMode) == input::CalcMode::kMeltingRate;
}

namespace {

// A quotient beyond the program's reals (a supply power near 0) is none.
std::optional<Float6> InRange(Float6 v) {
  if (!platform::InFloat6Range(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Float6> LossShare(Float6 losses, Float6 supplyPower) {
  if (!platform::IsGiven(supplyPower)) return std::nullopt;
  // Losses of 50 at a supply of 200 are 25 %; LossesOfShare turns that back into 50.
  return InRange(losses / supplyPower * 100);
}

Float6 LossesOfShare(Float6 share, Float6 supplyPower) { return share * supplyPower / 100; }

// Both ends are excluded: 0 would make the whole supply a loss, and 100 would leave no losses.
bool EfficiencyAccepted(Float6 efficiency) { return efficiency > 0 && efficiency < 100; }

std::optional<Float6> LossesOfEfficiency(Float6 efficiency, Float6 supplyPower) {
  if (!platform::IsGiven(supplyPower)) return std::nullopt;
  // An efficiency of 80 % at a supply of 500 leaves losses of 100, from which EfficiencyOfLosses
  // gets the 80 % back.
  return InRange((1 - efficiency / 100) * supplyPower);
}

std::optional<Float6> EfficiencyOfLosses(Float6 totalHeatLosses, Float6 supplyPower) {
  if (!platform::IsGiven(supplyPower)) return std::nullopt;
  return InRange((supplyPower - totalHeatLosses) / supplyPower * 100);
}

SurfaceLosses SplitEstimate(Float6 totalHeatLosses) {
  // In the order side wall, bottom, lid. The factors add up to 1, so 200 splits into 150, 20 and
  // 30 without changing the total.
  return {0.75 * totalHeatLosses, 0.1 * totalHeatLosses, 0.15 * totalHeatLosses};
}

Float6 TotalLosses(const ProjectState& p) {
  // Adds the stored values as they stand, whether computed, typed or split from an estimate; a
  // surface still at 0 adds nothing.
  return p.losses.sideWallLosses + p.losses.bottomLosses + p.losses.lidSurfaceLosses;
}

}  // namespace thermal
