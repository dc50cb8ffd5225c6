/*
 * Resolves a charge metal's name and evaluates its conductivity and enthalpy at a given
 * temperature. Both name lookups go through kChargeMetals; FindMetal then uses the enumerator as
 * the index into kMetals.
 */
#include "input/metals.h"

#include <optional>

namespace input {

// Without this order, FindMetal would hand back another metal's constants, since it never compares
// the row's own metal field.
static_assert([] {
  for (size_t k = 0; k < kMetals.size(); ++k)
    if (static_cast<size_t>(kMetals[k].metal) != k) return false;
  return true;
}());

const Metal* FindMetal(std::string_view name) {
  const std::optional<ChargeMetal> metal = kChargeMetals.Of(name);
  if (!metal || *metal == ChargeMetal::kOther) return nullptr;
  return &kMetals[static_cast<size_t>(*metal)];
}

bool SteelOrCastIron(std::string_view metalName) {
  const std::optional<ChargeMetal> metal = kChargeMetals.Of(metalName);
  return metal == ChargeMetal::kSteel || metal == ChargeMetal::kCastIron;
}

Float6 ConductivityAt(const Metal& metal, Float6 tk) {
  if (metal.fixedConductivity != 0) return metal.fixedConductivity;
  const Float6 resistivity = metal.a + metal.b * (tk - metal.tm);
  return resistivity > 0 ? 1 / (resistivity * 1e-6) : 0;
}

Float6 EnthalpyAt(const Metal& metal, Float6 tk) { return metal.h0 + metal.c * (tk - metal.t0); }

}  // namespace input
