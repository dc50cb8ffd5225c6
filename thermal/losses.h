// The heat losses of the furnace as functions of a project state passed in:
// the lining material table, the three lined surfaces, the estimate, the
// total and the shares. Nothing here draws or reaches for the global record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "state/choice.h"
#include "state/project_state.h"
#include "thermal/walls.h"

namespace thermal {

inline constexpr int kMaterialCount = 6;
inline constexpr int kMaterialNameLength = 13;

// The material of that name, compared exactly (trailing blanks included);
// the last equal name wins; 0 when none is.
int FindMaterial(const state::ProjectState& p, std::string_view name);
// A material number as a layer holds it (a real), or 0 when it names no row.
int MaterialNumber(Float6 held);
std::string PaddedMaterialName(std::string_view name);

// The materials the program starts with and a new project keeps; the user
// edits the project state's copy, and project files store it.
struct MaterialRow {
  std::string_view name;  // 13 characters, blank-padded
  state::LiningMaterial constants;
};
inline constexpr std::array<MaterialRow, kMaterialCount> kMaterialTable = {{
    {"Korund-magnez"_k, {4.826, -0.00326, 1.27e-6, 1700}},
    {"Křemelina    "_k, {1.45, -0.00051, 9.085e-7, 1500}},
    {"Azbest       "_k, {0.128, 0.000256, 0, 450}},
    {"Sibral       "_k, {0.000875, 0.00021, 6.25e-8, 1400}},
    {"BJ 13/1.3    "_k, {0.487, 5.04e-5, 1.073e-7, 750}},
    {"BOS-145      "_k, {0.867, -0.0001454, 2.574e-7, 250}},
}};
// The project's material table set to kMaterialTable.
void ResetMaterials(state::ProjectState& p);

enum class Surface { kSideWall, kBottom, kLid };

std::string& LayerName(state::ProjectState& p, Surface surface, int layer);
const std::string& LayerName(const state::ProjectState& p, Surface surface, int layer);
state::LiningLayer& LayerRecord(state::ProjectState& p, Surface surface, int layer);
const state::LiningLayer& LayerRecord(const state::ProjectState& p, Surface surface, int layer);

// Looks the layer's name up and copies the material's A, B, C and number
// into the layer; false when the name is not in the table.
bool TakeMaterial(state::ProjectState& p, Surface surface, int layer);
// Sets the layer's name to that of material k.
void NameLayer(state::ProjectState& p, Surface surface, int layer, int k);
// Clears name and thickness of the layers after the first `count`.
void ClearLayersAfter(state::ProjectState& p, Surface surface, int count);
// All six layers of the surface emptied.
void ClearLayers(state::ProjectState& p, Surface surface);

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
  Float6 losses = 0;                        // [kW], the surface's losses when kDone
  Float6 lidConduction = 0, radiation = 0;  // lid only [kW]
  Float6 g = 0, d1v = 0;                    // side walls only [m]: from the layer thicknesses, in every case
};

// The lid's slag lies 100 °C below the melt; the time the lid is open is a
// share within (0, 100); slag radiates with the emissivity the hint offers.
void SlagOfMelt(state::ProjectState& p);
bool OpeningTimeAccepted(Float6 percent);
inline constexpr Float6 kSlagEmissivity = 0.5;

SurfaceResult ComputeSideWall(const state::ProjectState& p);
SurfaceResult ComputeBottom(const state::ProjectState& p);
SurfaceResult ComputeLid(const state::ProjectState& p);

// How a surface's losses are found: through its layers or entered, as its
// mode holds it and as the mode pick list shows it.
enum class LossMode { kComputed, kEntered };
inline constexpr state::ChoiceTable<LossMode, 2> kLossModes = {{{
    {LossMode::kComputed, "Výpočtem"_k, "     Výpočtem"_k},
    {LossMode::kEntered, "Zadané"_k, "     Zadané"_k},
}}};
static_assert(state::InEnumOrder(kLossModes));

// What the record holds of one surface's losses.
struct SurfaceRecord {
  std::string& mode;
  Float6& share;  // [%] of the supply power, when entered
  Float6& losses;  // [kW]
  int16_t& layerCount;
};
SurfaceRecord RecordOf(state::ProjectState& p, Surface surface);
bool SupplyPowerGiven(const state::ProjectState& p);
bool MeltingRateGiven(const state::ProjectState& p);

// Losses as a share of the supply power [%], none without a supply power,
// and back [kW]. Here and below, a result beyond the program's reals is none.
std::optional<Float6> LossShare(Float6 losses, Float6 supplyPower);
Float6 LossesOfShare(Float6 share, Float6 supplyPower);

// The estimate of the whole: a thermal efficiency is accepted within
// (0, 100), and then gives the losses of the supply power, when there is
// one; typed losses give the efficiency back, when there is one.
bool EfficiencyAccepted(Float6 efficiency);
std::optional<Float6> LossesOfEfficiency(Float6 efficiency, Float6 supplyPower);
std::optional<Float6> EfficiencyOfLosses(Float6 totalHeatLosses, Float6 supplyPower);

struct SurfaceLosses {
  Float6 sideWalls, bottom, lidAndSurface;  // [kW]
};
// 75 % side walls, 10 % bottom, 15 % lid and surface.
SurfaceLosses SplitEstimate(Float6 totalHeatLosses);
// The sum of the three surfaces [kW].
Float6 TotalLosses(const state::ProjectState& p);

}  // namespace thermal
