// The heat losses of the furnace as functions of the project state: the
// lining material table, the three lined surfaces, the estimate and the
// total. Nothing here draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/walls.h"

namespace thermal {

inline constexpr int kMaterialCount = 6;
inline constexpr int kMaterialNameLength = 13;

// The material of that name, compared exactly (trailing blanks included);
// the last equal name wins; 0 when none is.
int FindMaterial(std::string_view name);
// A material number as a layer holds it (a real), or 0 when it names no row.
int MaterialNumber(Float6 held);
std::string PaddedMaterialName(std::string_view name);

enum class Surface { kSideWall, kBottom, kLid };

std::string& LayerName(Surface surface, int layer);
state::LiningLayer& LayerRecord(Surface surface, int layer);

// Looks the layer's name up and copies the material's A, B, C and number
// into the layer; false when the name is not in the table.
bool TakeMaterial(Surface surface, int layer);
// Sets the layer's name to that of material k.
void NameLayer(Surface surface, int layer, int k);
// Clears name and thickness of the layers after the first `count`.
void ClearLayersAfter(Surface surface, int count);
// All six layers of the surface emptied.
void ClearLayers(Surface surface);

enum class Outcome {
  kIncomplete,  // a layer without material, thickness or diameter; nothing changed
  kNoDepth,     // side walls without a crucible depth
  kDone,
  kZeroConductivity,  // a layer's λ is exactly 0; nothing changed
  kUndefined,         // the constants give no finite result; nothing changed
};

struct SurfaceResult {
  Outcome outcome = Outcome::kIncomplete;
  int layers = 0;
  WallIteration wall;
  bool notConverged = false;
  std::vector<int> overheated;              // layers whose hot face is above what their material permits
  Float6 lidConduction = 0, radiation = 0;  // lid only [kW]
};

// Each sets its surface's losses when the outcome is kDone. The side walls
// also set g and d1v from the layer thicknesses, in every case.
SurfaceResult ComputeSideWall();
SurfaceResult ComputeBottom();
SurfaceResult ComputeLid();

// The texts a surface's mode holds, and the two calculation modes.
inline constexpr std::string_view kComputedMode = "Výpočtem"_k;
inline constexpr std::string_view kEnteredMode = "Zadané"_k;
bool SupplyPowerGiven();
bool MeltingRateGiven();

// Estimate of the whole: efficiency within (0, 100) gives the losses of the
// supply power; typed losses give the efficiency back.
bool EfficiencyEdited();
void TotalLossesEdited();
// 75 % side walls, 10 % bottom, 15 % lid and surface.
void SplitEstimate();
// totalHeatLosses as the sum of the three surfaces.
void AddUpLosses();
// totalLossShare from the total; false (share 0) without a supply power.
bool ComputeTotalLossShare();

}  // namespace thermal
