// What the field check compares with: the results page of the design as the
// results step computes it (the three methods and their mean on the chosen
// turns and the real winding), and the current the design is carried on.
#pragma once

#include <array>
#include <optional>
#include <variant>

#include "electrical/results.h"
#include "state/project_state.h"

namespace fem {

using state::Float6;
struct Problem;

// The four figures the check compares, per column.
struct Figures {
  Float6 r = 0;            // [Ohm/turn²] equivalent resistance, winding and charge
  Float6 x = 0;            // [Ohm/turn²] equivalent reactance
  Float6 eta = 0;          // charge's share of the power
  Float6 cosPhi = 0;       // power factor
  Float6 chargePower = 0;  // [kW] at the design's current
};

struct DesignBasis {
  int turns = 0;
  // [A] The current of the column the design is carried on: the method
  // chosen for the compensation, else the mean, or the air-transformer
  // method alone when the charge is offset (the others do not hold then).
  Float6 current = 0;
  electrical::Method carriedOn = electrical::Method::kMean;
  // [Ohm/turn²] The winding's resistance beside the field solution's charge,
  // which sees a stranded winding: the wall-factor resistance of the
  // introduced and magnetic methods.
  Float6 r1 = 0;
  // Per column; none where the method has no circuit, and for all but the
  // air-transformer method when the charge is offset.
  std::array<std::optional<Figures>, electrical::kMethodCount> methods{};
};

// None, with the reason, when the results page cannot be computed or the
// design's column has no current.
std::variant<DesignBasis, Problem> DesignBasisOf(const state::ProjectState& p);

// The figures of a circuit of resistance r1 + rCharge and reactance x at the current.
Figures FiguresOf(Float6 r1, Float6 rCharge, Float6 x, int turns, Float6 current);

}  // namespace fem
