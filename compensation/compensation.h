// The capacitor compensation of the inductor, behind a matching transformer
// or without one, and the L-C symmetrisation of a single-phase furnace on the
// three-phase network. Functions of their inputs; nothing here draws.
#pragma once

#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "state/choice.h"
#include "state/project_state.h"

namespace compensation {

using state::Float6;

// A compensated design that cannot be right, told beside its values (which
// stay as computed): the whole capacitors leave the power factor below the
// one required, at the three decimals it is typed with; the method's active
// power at the inductor's voltage is more than the supply gives.
bool MissesPowerFactor(const state::ProjectState& p);
bool MethodAboveSupply(const state::ProjectState& p);
inline constexpr std::string_view kMissesPowerFactor = "celé kondenzátory nedosahují požadovaného účiníku"_k;
inline constexpr std::string_view kMethodAboveSupply = "činný výkon metody je větší než výkon zdroje"_k;

// Whether the furnace is fed through a matching transformer (matchingTransformer).
enum class Transformer { kWith, kWithout };
inline constexpr state::ChoiceTable<Transformer, 2> kTransformers = {{{
    {Transformer::kWith, "ano"_k, "     ano"_k},
    {Transformer::kWithout, "ne"_k, "     ne"_k},
}}};
static_assert(state::InEnumOrder(kTransformers));

// The transformer's side the capacitors are on (compensationSide).
enum class Side { kPrimary, kSecondary };
inline constexpr state::ChoiceTable<Side, 2> kSides = {{{
    {Side::kPrimary, "primární"_k, "Kompenzace na primární straně"_k},
    {Side::kSecondary, "sekundární"_k, "Kompenzace na sekundární straně"_k},
}}};
static_assert(state::InEnumOrder(kSides));

// The character of the load after compensation (loadCharacter); a power
// factor of 1 sets the last, which no list offers.
enum class LoadCharacter { kInductive, kCapacitive, kUnityPowerFactor };
inline constexpr state::ChoiceTable<LoadCharacter, 3> kLoadCharacters = {{{
    {LoadCharacter::kInductive, "L"_k, "   L  -  indukční"_k},
    {LoadCharacter::kCapacitive, "C"_k, "   C  -  kapacitní"_k},
    {LoadCharacter::kUnityPowerFactor, "1"_k, "1"_k},
}}};
static_assert(state::InEnumOrder(kLoadCharacters));

// The phase angle [rad] and its tangent for a required power factor
// 0 < cosPhi < 1; both 0 for a power factor of 1, and for one outside
// (0, 1], which the screen refuses.
struct TargetAngle {
  Float6 phi = 0;
  Float6 tanPhi = 0;
};
TargetAngle TargetAngleOf(Float6 cosPhi);

struct CompensationInput {
  std::optional<Side> compensationSide;          // none for a stored text that names no side
  std::optional<LoadCharacter> loadCharacter;    // none for a stored text that names no character
  Float6 transformerPrimaryVoltage = 0;    // [V] U1
  Float6 transformerSecondaryVoltage = 0;  // [V] U2, applied to the inductor
  Float6 transformerEfficiency = 0;        // [%]
  Float6 capacitorRatedPower = 0;          // [kvar] of one capacitor
  Float6 capacitorRatedVoltage = 0;        // [V]
  Float6 capacitorRatedFrequency = 0;      // [Hz]
  Float6 capacitorTanDelta = 0;
  Float6 cosPhiRequired = 0;
  Float6 capacitorVoltage = 0;  // [V] U1 or U2, by the side
  Float6 targetTanPhi = 0;
  Float6 inductorTerminalVoltage = 0;  // [V] at which the method's values hold
  Float6 supplyFrequency = 0;          // [Hz]
  Float6 supplyEfficiency = 0;         // [%]
  Float6 addLossShare = 0;             // [%]
  Float6 totalHeatLosses = 0;          // [kW]
  // The chosen method's values at inductorTerminalVoltage, as the method
  // transfer took them over.
  Float6 methodActivePower = 0;    // [kW]
  Float6 methodReactivePower = 0;  // [kvar]
  Float6 methodCurrent = 0;        // [A]
  Float6 methodCosPhi = 0;
  Float6 methodTanPhi = 0;
  // The bank's reactive power from before, kept for a load character that
  // is none of the three.
  Float6 requiredCompPower = 0;  // [kvar]
};

enum class CompensationStatus {
  kComputed,
  // A value the calculation needs is 0, or the side is neither of the two:
  // nothing is computed, and the results from before stand.
  kIncomplete,
  // A result left the number range (possible only with values no field
  // lets through): nothing is stored.
  kOutOfRange,
};

// A quotient whose divisor is 0 has no value; it is 0 here, and the page
// shows a mark in its place.
struct CompensationResult : state::CompensationValues {
  CompensationStatus status = CompensationStatus::kIncomplete;
  std::optional<Float6> primaryTanPhi;  // primary-side compensation only
};

// Counts the capacitors for the required power factor on the chosen side of
// the matching transformer and follows the powers to the network.
CompensationResult Compensate(const CompensationInput& in);

// The inputs from a project state. The reactive power and current are the
// ones the method transfer took over (takenReactivePower, takenCurrent), not
// their scaled values, so that the calculation repeated gives the same results.
CompensationInput CompensationInputOf(const state::ProjectState& p);
// Compensate on p's values, and store what it computed with the values it
// was scaled from; its status.
CompensationStatus CompensationCalculation(state::ProjectState& p);

// The L-C symmetrisation of a single-phase furnace on the three-phase
// network: the reactor and the symmetrising capacitor.
struct Symmetrisation {
  Float6 xl = 0;  // [Ω] reactance of the reactor
  Float6 xc = 0;  // [Ω] reactance of the capacitor, equal to xl
  Float6 l = 0;   // [H] inductance of the reactor
  Float6 c = 0;   // [F] capacitance of the capacitor
};
// From the network transformer's voltage [V], the active power drawn from
// the network [kW] and the supply frequency [Hz]; none unless all three are
// non-zero.
std::optional<Symmetrisation> SymmetrisationOf(Float6 networkTransformerVoltage, Float6 networkActivePower,
                                               Float6 supplyFrequency);

}  // namespace compensation
