#include "thermal/losses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "input/calculations.h"
#include "state/project_state.h"

namespace thermal {

namespace {

using state::project;

// Layers and materials are numbered from 1, as the screens count them.
template <class Array>
auto& Nth(Array& a, int i) {
  return a[static_cast<size_t>(i - 1)];
}

constexpr Float6 kPi = std::numbers::pi;

auto& Names(Surface s) {
  switch (s) {
    case Surface::kSideWall:
      return project.sideLayerNames;
    case Surface::kBottom:
      return project.bottomLayerNames;
    case Surface::kLid:
      break;
  }
  return project.lidLayerNames;
}

auto& Records(Surface s) {
  switch (s) {
    case Surface::kSideWall:
      return project.sideLayers;
    case Surface::kBottom:
      return project.bottomLayers;
    case Surface::kLid:
      break;
  }
  return project.lidLayers;
}

// The layers 1..n in use, or none when a layer lacks its material, its
// thickness or (on the bottom) its diameter.
bool LayersComplete(Surface s, int n) {
  if (n < 1 || n > kMaxLayers) return false;
  for (int i = 1; i <= n; ++i) {
    const auto& r = LayerRecord(s, i);
    if (MaterialNumber(r.material) == 0 || r.thickness == 0) return false;
    if (s == Surface::kBottom && Nth(project.bottomLayerDiameters, i) == 0) return false;
  }
  return true;
}

std::array<Coefficients, kMaxLayers> CoefficientsOf(Surface s, int n) {
  std::array<Coefficients, kMaxLayers> k{};
  for (int i = 1; i <= n; ++i) {
    const auto& r = LayerRecord(s, i);
    k[static_cast<size_t>(i - 1)] = {r.A, r.B, r.C};
  }
  return k;
}

std::array<Float6, kMaxLayers> Thicknesses(Surface s, int n) {
  std::array<Float6, kMaxLayers> w{};
  for (int i = 1; i <= n; ++i) w[static_cast<size_t>(i - 1)] = LayerRecord(s, i).thickness;
  return w;
}

// Iterates the layers and fills in everything but the heat flow.
SurfaceResult Iterate(Surface s, int n, std::span<const Float6> weights, Float6 tInner, Float6 tOuter) {
  SurfaceResult r;
  r.layers = n;
  const auto k = CoefficientsOf(s, n);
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
      r.notConverged = true;
      break;
    case WallStatus::kConverged:
      break;
  }
  r.outcome = Outcome::kDone;
  for (int i = 1; i <= n; ++i) {
    const int m = MaterialNumber(LayerRecord(s, i).material);
    if (!LayerName(s, i).empty() && r.wall.t[static_cast<size_t>(i - 1)] > Nth(project.materials, m).tmax)
      r.overheated.push_back(i);
  }
  return r;
}

// Stores the losses only when they are a number.
void Store(SurfaceResult& r, std::initializer_list<Float6> values, Float6 losses, Float6& target) {
  for (const Float6 v : values)
    if (!std::isfinite(v)) {
      r.outcome = Outcome::kUndefined;
      r.overheated.clear();
      return;
    }
  target = losses;
}

}  // namespace

std::string& LayerName(Surface surface, int layer) { return Nth(Names(surface), layer); }
state::LiningLayer& LayerRecord(Surface surface, int layer) { return Nth(Records(surface), layer); }

int FindMaterial(std::string_view name) {
  int found = 0;
  for (int k = 1; k <= kMaterialCount; ++k)
    if (Nth(project.materialNames, k) == name) found = k;
  return found;
}

int MaterialNumber(Float6 held) {
  for (int k = 1; k <= kMaterialCount; ++k)
    if (held == k) return k;
  return 0;
}

std::string PaddedMaterialName(std::string_view name) {
  std::string padded(name.substr(0, std::min<size_t>(name.size(), kMaterialNameLength)));
  padded.resize(kMaterialNameLength, ' ');
  return padded;
}

bool TakeMaterial(Surface surface, int layer) {
  const int k = FindMaterial(LayerName(surface, layer));
  if (k == 0) return false;
  auto& r = LayerRecord(surface, layer);
  const auto& m = Nth(project.materials, k);
  r.A = m.A;
  r.B = m.B;
  r.C = m.C;
  r.material = k;
  return true;
}

void NameLayer(Surface surface, int layer, int k) { LayerName(surface, layer) = Nth(project.materialNames, k); }

void ClearLayersAfter(Surface surface, int count) {
  for (int i = std::max(count, 0) + 1; i <= kMaxLayers; ++i) {
    LayerName(surface, i).clear();
    LayerRecord(surface, i).thickness = 0;
  }
}

void ClearLayers(Surface surface) {
  for (int i = 1; i <= kMaxLayers; ++i) {
    LayerName(surface, i).clear();
    LayerRecord(surface, i) = {};
    if (surface == Surface::kBottom) Nth(project.bottomLayerDiameters, i) = 0;
  }
}

SurfaceResult ComputeSideWall() {
  const int n = project.sideLayerCount;
  const bool counted = n >= 1 && n <= kMaxLayers;
  project.g = 0;
  for (int i = 1; counted && i <= n; ++i) project.g += LayerRecord(Surface::kSideWall, i).thickness;
  project.d1v = project.d2 + 2 * project.g;
  if (!LayersComplete(Surface::kSideWall, n) || project.l2 == 0) return {};
  // A crucible without depth has no wall to lose heat through: the
  // temperatures would fall by 0/0.
  if (project.crucibleDepth <= 0) {
    SurfaceResult r;
    r.outcome = Outcome::kNoDepth;
    return r;
  }

  std::array<Float6, kMaxLayers> logs{};
  Float6 d = project.d2;
  for (int i = 1; i <= n; ++i) {
    const Float6 next = d + 2 * LayerRecord(Surface::kSideWall, i).thickness;
    logs[static_cast<size_t>(i - 1)] = std::log(next / d);
    d = next;
  }
  SurfaceResult r = Iterate(Surface::kSideWall, n, logs, project.tk, project.inductorTemperature);
  if (r.outcome != Outcome::kDone) return r;
  const Float6 q = 2 * kPi * project.crucibleDepth * (project.tk - project.inductorTemperature) / r.wall.resistance;
  Store(r, {q}, q / 1000, project.sideWallLosses);
  return r;
}

SurfaceResult ComputeBottom() {
  const int m = project.bottomLayerCount;
  if (!LayersComplete(Surface::kBottom, m)) return {};
  const auto s = Thicknesses(Surface::kBottom, m);
  SurfaceResult r = Iterate(Surface::kBottom, m, s, project.tk, project.ambientTemperature);
  if (r.outcome != Outcome::kDone) return r;
  Float6 above = kPi * project.d2 * project.d2 / 4;
  Float6 sum = 0;
  for (int i = 1; i <= m; ++i) {
    const Float6 di = Nth(project.bottomLayerDiameters, i);
    const Float6 area = kPi * di * di / 4;
    const size_t k = static_cast<size_t>(i - 1);
    sum += s[k] / (r.wall.lambda[k] * MeanArea(above, area));
    above = area;
  }
  const Float6 q = (project.tk - project.ambientTemperature) / sum;
  Store(r, {q}, q / 1000, project.bottomLosses);
  return r;
}

SurfaceResult ComputeLid() {
  const int p = project.lidLayerCount;
  if (!LayersComplete(Surface::kLid, p)) return {};
  const auto s = Thicknesses(Surface::kLid, p);
  const Float6 ts = project.slagTemperature;
  const Float6 ta = project.ambientTemperature;
  SurfaceResult r = Iterate(Surface::kLid, p, s, ts, ta);
  if (r.outcome != Outcome::kDone) return r;
  const Float6 lidArea = kPi * project.d1v * project.d1v / 4;
  Float6 sum = 0;
  for (size_t k = 0; k < static_cast<size_t>(p); ++k) sum += s[k] / (r.wall.lambda[k] * lidArea);
  r.lidConduction = (ts - ta) / sum / 1000;
  r.radiation = Radiation(project.emissivity, kPi * project.d2 * project.d2 / 4, ts, ta);
  const Float6 open = project.openingTime / 100;
  const Float6 losses = r.radiation * open + (1 - open) * r.lidConduction;
  Store(r, {r.lidConduction, r.radiation, losses}, losses, project.lidSurfaceLosses);
  return r;
}

bool SupplyPowerGiven() { return project.calcMode == input::kSupplyPowerMode; }

bool MeltingRateGiven() { return project.calcMode == input::kMeltingRateMode; }

bool EfficiencyEdited() {
  const Float6 eta = project.thermalEfficiency;
  if (!(eta > 0 && eta < 100)) return false;
  if (project.supplyPower != 0) project.totalHeatLosses = (1 - eta / 100) * project.supplyPower;
  return true;
}

void TotalLossesEdited() {
  if (project.supplyPower != 0)
    project.thermalEfficiency = (project.supplyPower - project.totalHeatLosses) / project.supplyPower * 100;
}

void SplitEstimate() {
  project.sideWallLosses = 0.75 * project.totalHeatLosses;
  project.bottomLosses = 0.1 * project.totalHeatLosses;
  project.lidSurfaceLosses = 0.15 * project.totalHeatLosses;
}

void AddUpLosses() {
  project.totalHeatLosses = project.sideWallLosses + project.bottomLosses + project.lidSurfaceLosses;
}

bool ComputeTotalLossShare() {
  if (project.supplyPower == 0) {
    project.totalLossShare = 0;
    return false;
  }
  project.totalLossShare = project.totalHeatLosses / project.supplyPower * 100;
  return true;
}

}  // namespace thermal
