// The electromagnetic shield of a shielded furnace: the eddy-current losses
// in a metal cylinder around the inductor and the smallest dimensions it
// should have. Pure functions; the screen stores what they return.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "state/choice.h"
#include "state/project_state.h"

namespace shielding {

using state::Float6;

// The shield's metals, a list of their own beside the charge's.
enum class ShieldMetal { kCopper, kSteel, kAluminium, kOther };

// As shieldMetal holds them and as the metal list shows them.
inline constexpr state::ChoiceTable<ShieldMetal, 4> kShieldMetals = {{{
    {ShieldMetal::kCopper, "Měď"_k, "Měď       (Cu)"_k},
    {ShieldMetal::kSteel, "Ocel"_k, "Ocel      (St)"_k},
    {ShieldMetal::kAluminium, "Hliník"_k, "Hliník    (Al)"_k},
    {ShieldMetal::kOther, "Jiný kov"_k, "Jiný kov      "_k},
}}};
static_assert(state::InEnumOrder(kShieldMetals));

// [S/m]; 0 for a metal whose conductivity is typed.
Float6 ConductivityOf(ShieldMetal metal);

// The shield must stand clear of the inductor: wider than 1.2·d1v and
// higher than l1.
bool DiameterAccepted(Float6 dek, Float6 d1v);
bool HeightAccepted(Float6 lek, Float6 l1);

// (sinh x + sin x) / (cosh x − cos x), written so that it neither overflows
// for a thick wall nor cancels for a thin one; x > 0.
Float6 WallFactor(Float6 x);

struct ShieldInput {
  Float6 supplyFrequency = 0;  // [Hz]
  Float6 mu0 = 0;              // [H/m]
  Float6 shieldConductivity = 0;     // [S/m]
  Float6 shieldFurnacePower = 0;     // [kW]
  Float6 shieldInductorCurrent = 0;  // [A]
  int turnCount = 0;
  Float6 l1 = 0, d1v = 0, d2 = 0, d1z = 0;  // [m]
  Float6 gek = 0, dek = 0;                  // [m] shield wall and inner diameter
};

enum class ShieldStatus : uint8_t {
  kComputed,
  kNotComputed,  // a value the losses need is 0 (or no wall): they keep their values
  kUndefined,    // the numbers left the range a result can hold
};

// The values as the record holds them, and whether they were computed.
struct ShieldResult : state::ShieldValues {
  ShieldStatus status = ShieldStatus::kNotComputed;
};

ShieldResult ComputeShieldLosses(const ShieldInput& in);

ShieldInput ShieldInputOf(const state::ProjectState& p);
// Stores a computed result; any other leaves the design as it was.
void StoreShield(state::ProjectState& p, const ShieldResult& r);

// The furnace power and inductor current of the method named; none for a
// text that names no method.
struct MethodPower {
  Float6 furnacePower = 0;     // [kW] charge power + winding losses
  Float6 inductorCurrent = 0;  // [A]
};
std::optional<MethodPower> MethodPowerOf(const state::ProjectState& p, std::string_view method);

// The smallest shield advised: 1.6 penetration depths thick (none while the
// depth cannot be told), 1.2·l1 high and 2·d1v across.
struct ShieldMinimum {
  std::optional<Float6> penetrationDepth;  // [m]
  std::optional<Float6> gek;               // [m]
  Float6 lek = 0, dek = 0;                 // [m]
};
ShieldMinimum MinimumShield(const state::ProjectState& p);

}  // namespace shielding
