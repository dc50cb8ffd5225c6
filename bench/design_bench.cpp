// The calculations of the input and thermal screens for one design, as a
// batch run makes them: the dimensions from the volume and the proportions,
// then the three lined surfaces, on a state of its own.
#include <benchmark/benchmark.h>

#include "input/calculations.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"

namespace {

using state::ProjectState;
using thermal::Surface;

void LayerOf(ProjectState& p, Surface s, int i, int k, double thickness) {
  thermal::NameLayer(p, s, i, k);
  thermal::TakeMaterial(p, s, i);
  thermal::LayerRecord(p, s, i).thickness = thickness;
}

// Two tonnes of steel at 1500 °C, two layers in the walls and the bottom,
// one in the lid.
ProjectState SteelDesign() {
  ProjectState p;
  p.mu0 = input::kMu0;
  thermal::ResetMaterials(p);
  p.metalName = "Ocel"_k;
  p.crucibleContent = 2;
  p.metalDensity = 7.2;
  p.tk = 1500;
  p.crucibleDepth = 1.5;
  p.inductorTemperature = 50;
  p.ambientTemperature = 20;
  p.slagTemperature = 1400;
  p.emissivity = 0.5;
  p.openingTime = 10;
  p.sideLayerCount = 2;
  LayerOf(p, Surface::kSideWall, 1, 1, 0.1);
  LayerOf(p, Surface::kSideWall, 2, 3, 0.05);
  p.bottomLayerCount = 2;
  LayerOf(p, Surface::kBottom, 1, 1, 0.15);
  LayerOf(p, Surface::kBottom, 2, 4, 0.05);
  p.bottomLayerDiameters = {0.8, 1.1};
  p.lidLayerCount = 1;
  LayerOf(p, Surface::kLid, 1, 5, 0.1);
  return p;
}

void BM_DimensionsAndSurfaces(benchmark::State& state) {
  const ProjectState design = SteelDesign();
  ProjectState p = design;
  for (auto _ : state) {
    thermal::Crucible c = thermal::CrucibleOf(p);
    c.metalVolume = thermal::DimensionsVolume(p);
    const thermal::ProportionsRow& row = thermal::ProportionsFor(p.metalName)[3];
    c.g = row.g;
    c.d2l2Ratio = row.d2l2;
    c.l1l2Ratio = row.l1l2;
    c.d2 = c.l2 = c.d1v = c.l1 = 0;
    thermal::StoreCrucible(thermal::WallThicknessEdited(c).crucible, p);
    const thermal::SurfaceResult side = thermal::ComputeSideWall(p);
    p.g = side.g;
    p.d1v = side.d1v;
    p.sideWallLosses = side.losses;
    const thermal::SurfaceResult bottom = thermal::ComputeBottom(p);
    p.bottomLosses = bottom.losses;
    const thermal::SurfaceResult lid = thermal::ComputeLid(p);
    p.lidSurfaceLosses = lid.losses;
    benchmark::DoNotOptimize(p.sideWallLosses + p.bottomLosses + p.lidSurfaceLosses);
    // A pass that stops short of a surface's losses would be timed too short.
    for (const thermal::SurfaceResult* r : {&side, &bottom, &lid})
      if (r->outcome != thermal::Outcome::kDone) {
        state.SkipWithError("a surface was not computed");
        return;
      }
  }
}
BENCHMARK(BM_DimensionsAndSurfaces);

}  // namespace
