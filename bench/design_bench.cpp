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
  p.input.metalName = "Ocel"_k;
  p.input.crucibleContent = 2;
  p.input.metalDensity = 7.2;
  p.input.tk = 1500;
  p.dimensions.crucibleDepth = 1.5;
  p.losses.inductorTemperature = 50;
  p.losses.ambientTemperature = 20;
  p.losses.slagTemperature = 1400;
  p.losses.emissivity = 0.5;
  p.losses.openingTime = 10;
  p.losses.sideLayerCount = 2;
  LayerOf(p, Surface::kSideWall, 1, 1, 0.1);
  LayerOf(p, Surface::kSideWall, 2, 3, 0.05);
  p.losses.bottomLayerCount = 2;
  LayerOf(p, Surface::kBottom, 1, 1, 0.15);
  LayerOf(p, Surface::kBottom, 2, 4, 0.05);
  p.lining.bottomLayerDiameters = {0.8, 1.1};
  p.losses.lidLayerCount = 1;
  LayerOf(p, Surface::kLid, 1, 5, 0.1);
  return p;
}

void BM_DimensionsAndSurfaces(benchmark::State& state) {
  const ProjectState design = SteelDesign();
  ProjectState p = design;
  for (auto _ : state) {
    thermal::Crucible c = thermal::CrucibleOf(p);
    c.metalVolume = thermal::DimensionsVolume(p);
    const thermal::ProportionsRow& row = thermal::ProportionsFor(p.input.metalName)[3];
    c.g = row.g;
    c.d2l2Ratio = row.d2l2;
    c.l1l2Ratio = row.l1l2;
    c.d2 = c.l2 = c.d1v = c.l1 = 0;
    thermal::StoreCrucible(thermal::WallThicknessEdited(c).crucible, p);
    const thermal::SurfaceResult side = thermal::ComputeSideWall(p);
    p.dimensions.g = side.g;
    p.dimensions.d1v = side.d1v;
    p.losses.sideWallLosses = side.losses;
    const thermal::SurfaceResult bottom = thermal::ComputeBottom(p);
    p.losses.bottomLosses = bottom.losses;
    const thermal::SurfaceResult lid = thermal::ComputeLid(p);
    p.losses.lidSurfaceLosses = lid.losses;
    benchmark::DoNotOptimize(p.losses.sideWallLosses + p.losses.bottomLosses + p.losses.lidSurfaceLosses);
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
