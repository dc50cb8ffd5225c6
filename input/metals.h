// The built-in metals: melting point, density and the laws of conductivity
// and enthalpy over the final temperature.
#pragma once

#include <array>
#include <string_view>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "state/choice.h"

namespace input {

using platform::Float6;

// The charge's metals, in the order of the metal pick list.
enum class ChargeMetal { kCopper, kSteel, kCastIron, kAluminium, kLead, kTin, kOther };

// The metals as metalName holds them and as the metal pick list shows them.
inline constexpr state::ChoiceTable<ChargeMetal, 7> kChargeMetals = {{{
    {ChargeMetal::kCopper, "Měď"_k, " Měď      (Cu)"_k},
    {ChargeMetal::kSteel, "Ocel"_k, " Ocel     (St)"_k},
    {ChargeMetal::kCastIron, "Litina"_k, " Litina       "_k},
    {ChargeMetal::kAluminium, "Hliník"_k, " Hliník   (AL)"_k},
    {ChargeMetal::kLead, "Olovo"_k, " Olovo    (Pb)"_k},
    {ChargeMetal::kTin, "Cín"_k, " Cín      (Sn)"_k},
    {ChargeMetal::kOther, "Jiný kov"_k, " Jiný kov     "_k},
}}};
static_assert(state::InEnumOrder(kChargeMetals));

// The constants of a built-in metal; every metal but kOther has them.
struct Metal {
  ChargeMetal metal;
  Float6 tm;                  // melting point: default and lower limit of tk and tzb [°C]
  Float6 density;             // [t/m³]
  // Conductivity at tk: fixedConductivity when not 0, else 1/(resistivity·1e-6)
  // with the resistivity a + b·(tk − tm) in µΩ·m.
  Float6 fixedConductivity, a, b;
  // Enthalpy at tk: h0 + c·(tk − t0) [kWh/t].
  Float6 h0, c, t0;
  Float6 conductivity20;  // [S/m]
  std::string_view tkMessage, tzbMessage;
};

inline constexpr std::array<Metal, 6> kMetals = {{
    {ChargeMetal::kCopper, 1083, 8.4, 0, 0.22, 6.309e-5, 200, 0.13158, 1083, 5.6e7,
     "Příliš nízká koncová teplota (tk>=1083°C)!"_k, "Příliš nízká teplota zbytkové taveniny (tzb>=1083°C)!"_k},
    {ChargeMetal::kSteel, 1500, 7.2, 720000, 0, 0, 368, 0.16923, 1535, 0,
     "Příliš nízká koncová teplota  (tk>=1500°C)!"_k, "Příliš nízká teplota zbytkové taveniny (tzb>=1500°C)!"_k},
    {ChargeMetal::kCastIron, 1300, 7.2, 720000, 0, 0, 368, 0.16923, 1535, 0,
     "Příliš nízká koncová teplota  (tk>=1300°C)!"_k, "Příliš nízká teplota zbytkové taveniny (tzb>=1300°C)!"_k},
    {ChargeMetal::kAluminium, 658, 2.38, 0, 0.265, 1.6904e-4, 293, 0.32722, 658, 3.8e7,
     "Příliš nízká koncová teplota (tk>=658°C)!"_k, "Příliš nízká teplota zbytkové taveniny (tzb>=658°C)!"_k},
    {ChargeMetal::kLead, 327.4, 10.6, 0, 0.95, 4.504e-4, 18, 0.037803, 327.4, 2.0e7,
     "Příliš nízká koncová teplota (tk>=327.4°C)!"_k, "Příliš nízká teplota zbytkové taveniny (tzb>=327.4°C)!"_k},
    {ChargeMetal::kTin, 231.9, 7.15, 0, 0.477, 2.4398e-4, 33.5, 0.061638, 231.9, 2.5e7,
     "Příliš nízká koncová teplota (tk>=231.9°C)!"_k, "Příliš nízká teplota zbytkové taveniny (tzb>=231.9°C)!"_k},
}};

// The constants of the built-in metal of that exact name, or none (for
// another metal as for a text that names none).
const Metal* FindMetal(std::string_view name);
// Steel and cast iron follow rules of their own (proportions, frequency).
bool SteelOrCastIron(std::string_view metalName);

// 0 where the resistivity law reaches 0 or below, far under the melting
// point, so that no infinite or negative conductivity comes of it.
Float6 ConductivityAt(const Metal& metal, Float6 tk);
Float6 EnthalpyAt(const Metal& metal, Float6 tk);

}  // namespace input
