/*
 * Finds a built-in metal by its exact name and evaluates its conductivity and enthalpy laws at a
 * temperature.
 */
#include "input/metals.h"

namespace input {

const Metal* FindMetal(std::string_view name) {
  for (const Metal& metal : kMetals)
    if (metal.name == name) return &metal;
  return nullptr;
}

bool IsKnownMetal(std::string_view name) { return FindMetal(name) || name == kOtherMetal; }

Float6 ConductivityAt(const Metal& metal, Float6 tk) {
  if (metal.fixedConductivity != 0) return metal.fixedConductivity;
  const Float6 resistivity = metal.a + metal.b * (tk - metal.tm);
  // The factor turns µΩ·m into Ω·m: copper at 1083 °C gives 1/0.22e-6, about 4.5e6 S/m.
  return resistivity > 0 ? 1 / (resistivity * 1e-6) : 0;
}

Float6 EnthalpyAt(const Metal& metal, Float6 tk) { return metal.h0 + metal.c * (tk - metal.t0); }

}  // namespace input
