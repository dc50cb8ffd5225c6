// The supply catalogue and the fixed choices of the supply and conductor.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "state/choice.h"

namespace input {

using platform::Float6;

// One industrial power supply; 0 stands for an empty column.
struct SupplyRow {
  // Views, so a row doesn't own its characters and must not outlive them. SupplyRowText gives
  // maker 11 columns and type 14, which "GT600-1.5-1200" fills completely. The figures inside a
  // type belong to its name and can differ from the ratings: "5/2/250" has a power of 258, so take
  // ratings from the fields below.
  std::string_view maker, type;
  // SupplyRowText divides by 1000 before printing, so 2500 shows as 2.5 and 400000 as 400. A new
  // row must be entered in Hz: 2.5 here would show as 0.0025.
  Float6 frequency;   // [Hz]; the list shows it in kHz
  // Filled in for every catalogue row. It is printed with %g, which keeps six significant digits,
  // so 2415 appears in full, right-aligned in nine columns.
  Float6 power;       // [kW]
  // 0 in the ELCAL rows, where the list prints a dash. It means that no voltage is given, so test
  // for it before dividing by this field.
  Float6 voltage;     // [V]
  // Given for the LAMINA rows alone; the others hold 0 and show a dash.
  Float6 current;     // [A], shown only
  // A percentage, not a fraction: 92 stands for 0.92. Outside the LAMINA rows it is 0, meaning not
  // given rather than no output, so a calculation needs a value from elsewhere there.
  Float6 efficiency;  // [%]
};

// Frequencies in Hz, so that the choice stores them without rounding.
inline constexpr std::array<SupplyRow, 76> kSupplyCatalogue = {{
    {"LAMINA"_k, "TPCG2-500/0.5"_k, 500, 500, 650, 1000, 92},
    {"LAMINA"_k, "TPCG2-750/0.5"_k, 500, 750, 850, 1100, 92},
    {"LAMINA"_k, "TPCG1-150/4"_k, 4000, 150, 650, 300, 92},
    {"LAMINA"_k, "TPCG1-200/3"_k, 3000, 200, 650, 400, 92},
    {"LAMINA"_k, "TPCG1-200/4"_k, 4000, 200, 850, 300, 92},
    {"LAMINA"_k, "TPCG1-250/2.5"_k, 2500, 250, 650, 600, 92},
    {"LAMINA"_k, "TPCG1-250/3"_k, 3000, 250, 850, 400, 92},
    {"LAMINA"_k, "TPCG1-350/2.5"_k, 2500, 350, 850, 600, 92},
    {"LAMINA"_k, "TPCG2-400/2"_k, 2000, 400, 650, 800, 92},
    {"LAMINA"_k, "TPCG2-450/1.5"_k, 1500, 450, 650, 900, 92},
    {"LAMINA"_k, "TPCG2-500/2"_k, 2000, 500, 850, 750, 92},
    {"LAMINA"_k, "TPCG2-550/1.5"_k, 1500, 550, 850, 850, 92},
    {"LAMINA"_k, "TPCG2-600/1"_k, 1000, 600, 850, 900, 92},
    {"ZEZ PRAHA"_k, "SMK 400/0.6"_k, 600, 400, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 630/0.15"_k, 150, 630, 750, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 630/0.3"_k, 300, 630, 750, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 630/0.6"_k, 600, 630, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 50/4"_k, 4000, 50, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 100/1.5"_k, 1500, 100, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 100/4"_k, 4000, 100, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 160/1.5"_k, 1500, 160, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 160/4"_k, 4000, 160, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 250/1.5"_k, 1500, 250, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 250/4"_k, 4000, 250, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 315/4"_k, 4000, 315, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 400/1"_k, 1000, 400, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 400/1.5"_k, 1500, 400, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 400/4"_k, 4000, 400, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 630/1"_k, 1000, 630, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 630/1.5"_k, 1500, 630, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 1200/1.5"_k, 1500, 1200, 600, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 50/1 0"_k, 10000, 50, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 100/6"_k, 6000, 100, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 100/10"_k, 10000, 100, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 160/6"_k, 6000, 160, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 160/10"_k, 10000, 160, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 250/6"_k, 6000, 250, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 250/10"_k, 10000, 250, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 315/6"_k, 6000, 315, 500, 0, 0},
    {"ZEZ PRAHA"_k, "SMK 315/8"_k, 8000, 315, 500, 0, 0},
    {"ZAM KETY"_k, "GT60-3-500"_k, 3000, 60, 500, 0, 0},
    {"ZAM KETY"_k, "GT100-2.5-500"_k, 2500, 100, 500, 0, 0},
    {"ZAM KETY"_k, "GT200-2-1000"_k, 2000, 200, 1000, 0, 0},
    {"ZAM KETY"_k, "GT400-2-1200"_k, 2000, 400, 1200, 0, 0},
    {"ZAM KETY"_k, "GT600-1.5-1200"_k, 1500, 600, 1200, 0, 0},
    {"ABB"_k, "11/0.5/400"_k, 500, 1400, 1100, 0, 0},
    {"ABB"_k, "11/0.5/1800"_k, 500, 1800, 1100, 0, 0},
    {"ABB"_k, "11/0.5/2000"_k, 500, 2000, 1100, 0, 0},
    {"ABB"_k, "11/0.5/2500"_k, 500, 2580, 1100, 0, 0},
    {"ABB"_k, "20/.55/2400"_k, 550, 2415, 2000, 0, 0},
    {"ABB"_k, "20/0.55/3050"_k, 550, 3050, 2000, 0, 0},
    {"ABB"_k, "25/0.25/3650"_k, 250, 3680, 2500, 0, 0},
    {"ABB"_k, "28/0.5/4250"_k, 550, 4265, 2800, 0, 0},
    {"ABB"_k, "27/0.25/4250"_k, 250, 4270, 2700, 0, 0},
    {"ABB"_k, "5/2/250"_k, 2000, 258, 500, 0, 0},
    {"ABB"_k, "5/1/340"_k, 1000, 347, 500, 0, 0},
    {"ABB"_k, "5/3/460"_k, 3000, 461, 500, 0, 0},
    {"ABB"_k, "5/2/500"_k, 2000, 506, 500, 0, 0},
    {"ABB"_k, "7/2/280"_k, 2000, 284, 700, 0, 0},
    {"ABB"_k, "7/1/490"_k, 1000, 496, 700, 0, 0},
    {"ABB"_k, "7/2/490"_k, 2000, 495, 700, 0, 0},
    {"ABB"_k, "7/1/920"_k, 1000, 925, 700, 0, 0},
    {"ABB"_k, "9/3/830"_k, 3000, 833, 900, 0, 0},
    {"ABB"_k, "9/2/910"_k, 2000, 914, 900, 0, 0},
    {"ABB"_k, "13.5/3/1250"_k, 3000, 1250, 1350, 0, 0},
    {"ABB"_k, "13.5/2/1350"_k, 2000, 1350, 1350, 0, 0},
    {"ABB"_k, "11/1/1400"_k, 1000, 1400, 1100, 0, 0},
    {"ABB"_k, "11/1/1700"_k, 1000, 1700, 1100, 0, 0},
    {"ABB"_k, "11/1/2200"_k, 1000, 2220, 1100, 0, 0},
    {"ABB"_k, "5/4/410"_k, 4000, 409, 500, 0, 0},
    {"ABB"_k, "9/4/740"_k, 4000, 740, 900, 0, 0},
    {"ABB"_k, "13.5/4/1100"_k, 4000, 1110, 1350, 0, 0},
    {"ELCAL"_k, "REL-15"_k, 400000, 15, 0, 0, 0},
    {"ELCAL"_k, "REL-30"_k, 400000, 30, 0, 0, 0},
    {"ELCAL"_k, "REL-60"_k, 300000, 60, 0, 0, 0},
    {"ELCAL"_k, "REL-100"_k, 250000, 100, 0, 0, 0},
}};

// The heads of the numbers follow the widths in SupplyRowText: with its leading blanks "   P [kW]"
// takes 9 characters and "   U [V]" takes 8, as their columns do. The title has 69 characters
// against a row's 67, one blank more at each end, so the numbers end under their heads when the
// row is shown one position in. Change a width there and this text must change with it.
inline constexpr std::string_view kSupplyCatalogueTitle =
    " Výrobce     Typ           f [kHz]   P [kW]   U [V]   I [A]  Spr.[%] "_k;

// The row as the list shows it: 67 characters, maker from the first, type
// from the twelfth, the numbers right-aligned under the title's heads.
std::string SupplyRowText(const SupplyRow& row);

// The construction types, as constructionType holds them and as the pick
// list shows them.
enum class Construction { kOpen, kShielded, kClosed };
// Each entry gives the enumerator, the text constructionType holds and the text of the pick list.
// The leading blank is part of the held text, unlike the names in kChargeMetals, so a comparison
// with the plain word would fail. Rewording the list text leaves the held value alone; rewording
// the middle one changes what constructionType holds.
inline constexpr state::ChoiceTable<Construction, 3> kConstructions = {{{
    {Construction::kOpen, " Otevřená"_k, " Otevřená"_k},
    {Construction::kShielded, " Stíněná"_k, " Stíněná - s elektromagnetickým stíněním"_k},
    {Construction::kClosed, " Uzavřená"_k, " Uzavřená - s magnetickými bočníky"_k},
}}};
// Keeps an entry's position equal to its enumerator's value: kOpen 0, kShielded 1, kClosed 2. A
// construction type added in the middle of the enum needs its entry at the same place, and the
// table's size of 3 raised, or the build stops here.
static_assert(state::InEnumOrder(kConstructions));

// Standard wall thicknesses of the conductor [m].
inline constexpr std::array<Float6, 12> kWallThicknesses = {0.0010, 0.0015, 0.0020, 0.0025, 0.0030, 0.0040,
                                                            0.0050, 0.0060, 0.0080, 0.0100, 0.0120, 0.0150};
// The header lines above them in the list.
inline constexpr std::array<std::string_view, 3> kWallThicknessHeader = {" "_k, "Norma BN 80/0826-01"_k, " "_k};
// "      0.0010 m"
std::string WallThicknessText(Float6 thickness);

}  // namespace input
