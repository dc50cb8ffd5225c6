/*
 * Turns the design's results page into the basis the field check compares with. DesignBasisOf
 * recomputes the page, turns a missing number of turns, supply efficiency or inductor voltage into
 * a Problem, and passes each usable column's circuit to FiguresOf, which derives the efficiency,
 * power factor and powers.
 */
#include "fem/design_basis.h"

#include <cmath>

#include "design/steps.h"
#include "fem/model.h"
#include "input/calculations.h"
#include "platform/codepage.h"

namespace fem {

// Per-turn² resistances become ohms through turns². With r1 = 1, rCharge = 3 and x = 3, r is 4,
// eta 0.75 and cosPhi 4/5 = 0.8; a zero resistance or impedance gives 0 instead of a division by
// zero.
Figures FiguresOf(Float6 r1, Float6 rCharge, Float6 x, int turns, Float6 current) {
  Figures f;
  f.r = r1 + rCharge;
  f.x = x;
  f.eta = f.r > 0 ? rCharge / f.r : 0;
  const Float6 z = std::hypot(f.r, x);
  f.cosPhi = z > 0 ? f.r / z : 0;
  const Float6 n2 = Float6(turns) * turns;
  f.chargePower = current * current * rCharge * n2 / 1000;
  f.windingLoss = current * current * r1 * n2 / 1000;
  f.current = current;
  return f;
}

std::variant<DesignBasis, Problem> DesignBasisOf(const state::ProjectState& p) {
  // The results step's own path: the methods again on the real winding, then its page.
  state::ProjectState q = p;
  const electrical::ResultsPage page = design::Results(q).page;
  if (page.status == electrical::ResultsStatus::kNoTurns)
    return Problem{"no number of turns chosen", std::string("Není zvolen počet závitů"_k)};
  if (page.status == electrical::ResultsStatus::kNoSupplyEfficiency)
    return Problem{"no supply efficiency, so no results of the electrical design", std::string("Chybí účinnost zdroje ezr"_k)};
  // Written as a negation so that a NaN voltage is refused along with zero and negative ones.
  if (!(p.electrical.inductorVoltage > 0))
    return Problem{"no inductor voltage from the electrical design", std::string("Návrh nedává napětí induktoru"_k)};

  DesignBasis b;
  b.turns = page.turns;
  b.voltage = p.electrical.inductorVoltage;
  b.designPower = p.electrical.designPower;
  b.designPowerInCharge = input::CalcModeOf(p.input.calcMode) == input::CalcMode::kMeltingRate;
  // With the charge offset only the air-transformer method holds, as on the results page.
  const size_t shown = p.dimensions.ods == 0 ? b.methods.size() : 1;
  for (size_t m = 0; m < shown; ++m) {
    const electrical::Column& c = page.columns[m];
    if (c.defined && c.current) b.methods[m] = FiguresOf(c.r1, c.rCharge, c.x, b.turns, *c.current);
  }
  return b;
}

}  // namespace fem
