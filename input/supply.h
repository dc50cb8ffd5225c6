// The supply catalogue and the fixed choices of the supply and conductor.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/numbers.h"

namespace input {

using platform::Float6;

// One industrial power supply; 0 stands for an empty column.
struct SupplyRow {
  std::string_view maker, type;
  Float6 frequency;   // [Hz]; the list shows it in kHz
  Float6 power;       // [kW]
  Float6 voltage;     // [V]
  Float6 current;     // [A], shown only
  Float6 efficiency;  // [%]
};

extern const std::array<SupplyRow, 76> kSupplyCatalogue;

inline constexpr std::string_view kSupplyCatalogueTitle =
    " Výrobce     Typ           f [kHz]   P [kW]   U [V]   I [A]  Spr.[%] "_k;

// The row as the list shows it: 67 characters, maker from the first, type
// from the twelfth, the numbers right-aligned under the title's heads.
std::string SupplyRowText(const SupplyRow& row);

// Construction types as stored, and as the pick list shows them.
inline constexpr std::array<std::string_view, 3> kConstructionTypes = {" Otevřená"_k, " Stíněná"_k, " Uzavřená"_k};
inline constexpr std::array<std::string_view, 3> kConstructionTypeTexts = {
    " Otevřená"_k, " Stíněná - s elektromagnetickým stíněním"_k, " Uzavřená - s magnetickými bočníky"_k};
bool IsConstructionType(std::string_view text);

// Standard wall thicknesses of the conductor [m].
inline constexpr std::array<Float6, 12> kWallThicknesses = {0.0010, 0.0015, 0.0020, 0.0025, 0.0030, 0.0040,
                                                            0.0050, 0.0060, 0.0080, 0.0100, 0.0120, 0.0150};
// The header lines above them in the list.
inline constexpr std::array<std::string_view, 3> kWallThicknessHeader = {" "_k, "Norma BN 80/0826-01"_k, " "_k};
// "      0.0010 m"
std::string WallThicknessText(Float6 thickness);

}  // namespace input
