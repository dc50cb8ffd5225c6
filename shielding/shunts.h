// The magnetic shunts of a closed furnace: the share of the inductor's flux
// they carry (the flux table), the shunt dimensions it needs, the induction
// and the losses in the sheet, and the catalogue of electrical sheet. Pure
// functions; the screen stores what they return.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "state/project_state.h"

namespace shielding {

using state::Float6;

// The flux coefficient T, [row by r1 = (d1z + 2·shuntGap)/d1z][column by
// r2 = shuntHeight/l1].
inline constexpr std::array<Float6, 5> kShuntGapAxis = {1.0, 1.1, 1.2, 1.29999, 1.4};
inline constexpr std::array<Float6, 6> kShuntHeightAxis = {1.0, 1.1, 1.2, 1.29999, 1.4, 1.5};
inline constexpr std::array<std::array<Float6, 6>, 5> kShuntFlux = {{
    {14.5, 20.7, 24.0, 24.8, 25.0, 25.0},
    {11.3, 17.0, 20.1, 21.5, 21.9, 21.9},
    {8.6, 12.8, 16.0, 18.5, 19.3, 19.5},
    {5.19999, 8.7, 11.5, 13.5, 14.5, 14.6},
    {3.0, 5.1, 7.1, 8.7, 9.5, 9.5},
}};

// T at (r1, r2), interpolated in both; none outside the table.
std::optional<Float6> LookUpShuntFlux(Float6 r1, Float6 r2);

inline constexpr Float6 kSheetDensity = 7600;      // [kg/m³]
inline constexpr Float6 kHighestLossDensity = 750;  // [W/m²]

struct Sheet {
  std::string_view text;  // the catalogue's line; the thickness is shown only
  Float6 lossNumber;      // [W/kg]
  Float6 induction;       // [T] of the loss number
  Float6 frequency;       // [Hz] of the loss number
  Float6 maxInduction;    // [T]
};

inline constexpr std::string_view kSheetHeader =
    " Typ plechu        Tloušťka[mm] Ztráty[W/kg]  při B[T] f[Hz] Bmax Výrobce"_k;

inline constexpr std::array<Sheet, 8> kSheets = {{
    {"válcované za tepla 4Si               1.06         1.0   50    1.0        "_k, 1.06, 1.0, 50, 1.0},
    {"anizotropní  ET3         0.28        0.84         1.5   50    1.5 Bochnia"_k, 0.84, 1.5, 50, 1.5},
    {"anizotropní  ET4         0.30        0.89         1.5   50    1.5 Bochnia"_k, 0.89, 1.5, 50, 1.5},
    {"anizotropní  ET5         0.30        0.93         1.5   50    1.5 Bochnia"_k, 0.93, 1.5, 50, 1.5},
    {"anizotropní  ET6         0.30        1.00         1.5   50    1.5 Bochnia"_k, 1.00, 1.5, 50, 1.5},
    {"válcované za tepla 2.5Si             1.68         1.0   50    1.0        "_k, 1.68, 1.0, 50, 1.0},
    {"žíh. po valc. za stud. 3Si           0.20         1.0   50    1.0        "_k, 0.20, 1.0, 50, 1.0},
    {"válcované za tepla 1Si               1.90         1.0   50    1.0        "_k, 1.90, 1.0, 50, 1.0},
}};

// Copies a sheet's loss number, its reference induction and frequency and
// its highest induction into p.
void TakeSheet(state::ProjectState& p, const Sheet& sheet);

struct ShuntInput {
  Float6 d1z = 0;              // [m] outer diameter of the inductor
  Float6 l1 = 0;               // [m] inductor height
  Float6 supplyFrequency = 0;  // [Hz]
  Float6 inductorVoltage = 0;  // [V]
  int turnCount = 0;
  Float6 shuntHeight = 0, shuntGap = 0, mp = 0, mb = 0;  // [m]
  int shuntCount = 0;
  Float6 sheetLossNumber = 0;     // [W/kg]
  Float6 sheetLossFrequency = 0;  // [Hz]
  Float6 sheetLossInduction = 0;  // [T]
  Float6 sheetMaxInduction = 0;   // [T]
  Float6 shuntFillFactor = 0;
  Float6 dlb = 0, szb = 0;  // [m] chosen length and width of a shunt
};

enum class ShuntStatus : uint8_t {
  kNotComputed,   // a value needed is 0, or there is a single shunt: nothing changes
  kOutOfTable,    // r1 or r2 outside the flux table: only the flux factor, 0, changes
  kNoRoom,        // the gaps leave no length for the shunts: the flux factor and dlbCalc change
  kRequiredOnly,  // no chosen dimensions yet: the flux factor and the required ones change
  kComputed,
  kUndefined,     // the numbers left the range a result can hold: nothing changes
};

// The values as the record holds them, and what the calculation tells.
struct ShuntResult : state::ShuntValues {
  ShuntStatus status = ShuntStatus::kNotComputed;
  bool densityTooHigh = false;    // above kHighestLossDensity
  bool inductionTooHigh = false;  // the chosen iron section is smaller than the flux needs
};

// Starts from the previous results, so that what a stop leaves keeps its value.
ShuntResult ComputeShuntLosses(const ShuntInput& in, const ShuntResult& previous);

ShuntInput ShuntInputOf(const state::ProjectState& p);
ShuntResult ShuntResultOf(const state::ProjectState& p);
ShuntResult ComputeShuntLosses(const state::ProjectState& p);
void StoreShunts(state::ProjectState& p, const ShuntResult& r);

}  // namespace shielding
