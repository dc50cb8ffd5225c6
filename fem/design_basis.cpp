#include "fem/design_basis.h"

#include <cmath>

#include "design/steps.h"
#include "fem/model.h"
#include "platform/codepage.h"

namespace fem {

using electrical::Method;

Figures FiguresOf(Float6 r1, Float6 rCharge, Float6 x, int turns, Float6 current) {
  Figures f;
  f.r = r1 + rCharge;
  f.x = x;
  f.eta = f.r > 0 ? rCharge / f.r : 0;
  const Float6 z = std::hypot(f.r, x);
  f.cosPhi = z > 0 ? f.r / z : 0;
  f.chargePower = current * current * rCharge * turns * turns / 1000;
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

  DesignBasis b;
  b.turns = page.turns;
  b.r1 = q.introduced.r1Winding;
  if (const auto chosen = electrical::kMethods.Of(p.compensation.methodName))
    b.carriedOn = *chosen;
  else
    b.carriedOn = p.dimensions.ods == 0 ? Method::kMean : Method::kAirTransformer;
  const electrical::Column& carried = page.columns[static_cast<size_t>(b.carriedOn)];
  if (!carried.defined || !carried.current || !(*carried.current > 0))
    return Problem{"no inductor current from the electrical design (its impedance has no value)",
                   std::string("Návrh nedává proud induktoru (impedance bez hodnoty)"_k)};
  b.current = *carried.current;
  // With the charge offset only the air-transformer method holds, as on the results page.
  const size_t shown = p.dimensions.ods == 0 ? b.methods.size() : 1;
  for (size_t m = 0; m < shown; ++m) {
    const electrical::Column& c = page.columns[m];
    if (c.defined) b.methods[m] = FiguresOf(c.r1, c.rCharge, c.x, b.turns, b.current);
  }
  return b;
}

}  // namespace fem
