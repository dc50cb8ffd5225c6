// What the field check compares with: the results page of the design as the
// results step computes it (the three methods and their mean on the chosen
// turns and the real winding, each at its own current at the inductor
// voltage), and the power the design's turns were chosen for.
#pragma once

#include <array>
#include <optional>
#include <variant>

#include "electrical/results.h"
#include "state/project_state.h"

namespace fem {

using state::Float6;
struct Problem;

// The figures the check compares, per column.
struct Figures {
  Float6 r = 0;            // [Ohm/turn²] equivalent resistance, winding and charge
  Float6 x = 0;            // [Ohm/turn²] equivalent reactance
  Float6 eta = 0;          // charge's share of the power
  Float6 cosPhi = 0;       // power factor
  Float6 chargePower = 0;  // [kW] at the column's current
  Float6 windingLoss = 0;  // [kW] at the column's current
  Float6 current = 0;      // [A] at the inductor voltage
};

struct DesignBasis {
  int turns = 0;
  Float6 voltage = 0;  // [V] at the inductor
  // [kW] The power the turns are chosen for: the active power at the
  // inductor, or with a required melting rate the power into the charge.
  Float6 designPower = 0;
  bool designPowerInCharge = false;
  // Per column; none where the method has no circuit, and for all but the
  // air-transformer method when the charge is offset.
  std::array<std::optional<Figures>, electrical::kMethodCount> methods{};
};

// None, with the reason, when the results page cannot be computed or the
// design has no inductor voltage.
std::variant<DesignBasis, Problem> DesignBasisOf(const state::ProjectState& p);

// The figures of a circuit of resistance r1 + rCharge and reactance x (per
// turn²) at the current.
Figures FiguresOf(Float6 r1, Float6 rCharge, Float6 x, int turns, Float6 current);

}  // namespace fem
