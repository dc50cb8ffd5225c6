// The cooling water of the inductor: the water-property and entry-length
// tables with their look-ups, the flow, the sections, the pressure drop and
// the heat the water can take up. Pure functions; the screen stores what
// they return.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "state/project_state.h"

namespace cooling {

using state::Float6;

using state::WaterProperties;

struct WaterRow {
  Float6 temperature;  // [°C]
  WaterProperties properties;
};

// Water from 0 to 50 °C, ascending.
inline constexpr std::array<WaterRow, 6> kWaterProperties = {{
    {0, {999.9, 4212, 0.551, 1.78899, 13.67}},
    {10, {999.7, 4191, 0.574, 1.306, 9.51999}},
    {20, {998.2, 4183, 0.599, 1.00599, 7.01999}},
    {30, {995.7, 4174, 0.617999, 0.805, 5.42}},
    {40, {992.2, 4174, 0.635, 0.659, 4.31}},
    {50, {988.1, 4174, 0.648, 0.556, 3.54}},
}};

// Entry-length factor of the flow, [row by Reynolds number][column by l/d].
// The rows for 2300 and 10000 are equal.
inline constexpr std::array<Float6, 6> kReynoldsAxis = {2300, 10000, 20000, 50000, 100000, 1000000};
inline constexpr std::array<Float6, 9> kLengthRatioAxis = {1, 2, 5, 10, 15, 20, 30, 40, 50};
inline constexpr std::array<std::array<Float6, 9>, 6> kEntryFactors = {{
    {1.65, 1.50, 1.33999, 1.23, 1.16999, 1.13, 1.06999, 1.03, 1.00},
    {1.65, 1.50, 1.33999, 1.23, 1.16999, 1.13, 1.06999, 1.03, 1.00},
    {1.51, 1.40, 1.27, 1.18, 1.13, 1.10, 1.04999, 1.02, 1.00},
    {1.33999, 1.24, 1.18, 1.13, 1.10, 1.08, 1.04, 1.02, 1.00},
    {1.28, 1.22, 1.15, 1.10, 1.08, 1.06, 1.03, 1.02, 1.00},
    {1.14, 1.11, 1.08, 1.04999, 1.04, 1.03, 1.02, 1.01, 1.00},
}};

inline constexpr Float6 kLowestWaterTemp = 0;   // [°C]
inline constexpr Float6 kHighestWaterTemp = 90;  // [°C] linear beyond the table's 50 °C
inline constexpr Float6 kLaminarReynolds = 2300;
// One section is planned for at most this pressure drop [N/m²].
inline constexpr Float6 kSectionPressureDrop = 200000;

// The properties at t °C, interpolated between the rows around it (from
// the last two rows above 40 °C); none outside 0 to 90 °C.
std::optional<WaterProperties> LookUpWaterProperties(Float6 t);

// The entry-length factor at a Reynolds number and a length ratio l/d:
// 1 from l/d = 50 on; none when l/d < 1 or Re lies outside the table (the
// factor is then 1 too).
std::optional<Float6> LookUpEntryFactor(Float6 reynolds, Float6 lengthRatio);

// What a calculation tells the user, in the order it happened.
enum class CoolingNote : uint8_t {
  kWaterTempOutOfRange,  // a property look-up outside 0 to 90 °C; its values were kept
  kReynoldsOutOfRange,   // the entry-length look-up left its table; factor 1
  kReynoldsTooSmall,     // laminar flow; the results stand
};

enum class CoolingStatus : uint8_t {
  kComputed,
  kTemperatureMissing,  // a temperature is 0: nothing changes
  kConductorMissing,    // no channel, no turns or no branches to put the water through
  kOutletNotAboveInlet,  // the water would not warm up, whatever the flow
  kUndefined,            // the numbers left the range a result can hold
};

struct CoolingInput {
  Float6 waterInletTemp = 0;       // [°C]
  Float6 waterOutletTemp = 0;      // [°C]
  Float6 allowedInductorTemp = 0;  // [°C]
  Float6 waterFlow = 0;            // [m³/h] 0: from the heat load
  int coolingSections = 0;         // per branch; 0: chosen by the pressure drop
  Float6 coolingHeatLoad = 0;      // [W]
  int profileNumber = 0;           // 1 and 3 round channel, 2 rectangular
  Float6 dw = 0;                   // [m] channel diameter
  Float6 lz = 0, h = 0, drg = 0;   // [m] rectangular conductor: height, width, wall
  Float6 turnMeanDiameter = 0;     // [m]
  Float6 turnMeanRadius = 0;       // [m]
  Float6 cooledSurface = 0;        // [m²]
  int turnCount = 0;
  int parallelBranches = 0;
};

// Every value the calculation sets, as the record holds them, and what it
// tells. A calculation starts from the previous results, so that what it
// cannot work out keeps its value.
struct CoolingResult : state::CoolingValues {
  CoolingStatus status = CoolingStatus::kComputed;
  std::array<CoolingNote, 5> notes{};
  int noteCount = 0;

  void Note(CoolingNote note) {
    if (noteCount < static_cast<int>(notes.size())) notes[static_cast<size_t>(noteCount++)] = note;
  }
};

// The number of sections that keeps each below kSectionPressureDrop, for a
// drop of dp over the whole winding; none past a 16-bit count.
std::optional<int16_t> SectionsFor(Float6 dp);

// A cooling that cannot be right, told beside its values: it removes less
// heat than the losses it is to carry away; its branches are outside the
// 5 to 10 m a branch is made.
inline constexpr Float6 kShortestBranch = 5, kLongestBranch = 10;  // [m]
bool RemovesTooLittle(const state::Cooling& c);
bool BranchOutOfRange(const state::Cooling& c);
inline constexpr std::string_view kRemovesTooLittle = "chlazení odvede méně tepla, než jsou celkové ztráty"_k;
inline constexpr std::string_view kBranchOutOfRange = "délka větve chlazení je mimo 5 až 10 m"_k;

// Water that carries the winding's heat away leaves warmer than it came.
inline bool WaterWarmsUp(Float6 inletTemp, Float6 outletTemp) { return outletTemp > inletTemp; }

CoolingResult ComputeCooling(const CoolingInput& in, const CoolingResult& previous);

// The cooling of a design: its inputs and last results, and their update.
CoolingInput CoolingInputOf(const state::ProjectState& p);
CoolingResult CoolingResultOf(const state::ProjectState& p);
CoolingResult ComputeCooling(const state::ProjectState& p);
// Stores a computed result; one that stopped leaves the design as it was.
void StoreCooling(state::ProjectState& p, const CoolingResult& r);

// The flow and number of sections advised for the design's heat load and
// water temperatures; none while they cannot be told.
struct Recommendation {
  bool waterTempOutOfRange = false;  // no water properties at the mean temperature
  std::optional<Float6> waterFlow;  // [m³/h]
  std::optional<int16_t> sections;
};
Recommendation Recommend(const CoolingInput& in);

// The winding losses the water carries away, by the method named; the loss
// is scaled by the square of the voltage ratio when the terminal voltage is
// known, and otherwise kept.
struct HeatLoad {
  bool methodKnown = false;
  Float6 windingLosses = 0;       // [kW]
  Float6 coolingTotalLosses = 0;  // [kW]
  Float6 coolingHeatLoad = 0;     // [W]
};
HeatLoad HeatLoadOf(const state::ProjectState& p, std::string_view method);

// The heat load the design holds. The project file keeps the total losses
// but neither the heat load nor the winding share of it: when they do not
// belong to the total (after a load, over whatever design was in memory),
// the heat load is made of the total again and the winding losses are the
// method's, or, without a terminal voltage to scale them, the total less
// the side walls' share.
HeatLoad HeatLoadKept(const state::ProjectState& p);

}  // namespace cooling
