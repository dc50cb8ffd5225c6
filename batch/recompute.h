// A stored design replayed through the calculations in the order of the
// main menu: the inputs and choices as they stand, every result computed
// again. Pure: a state in, a state out.
#pragma once

#include <string>
#include <vector>

#include "state/project_state.h"

namespace batch {

// Input values (depths, supply power, heat per melt), dimensions (metal and
// column volume), losses as each surface's mode says (or the estimate when
// no surface has a mode), their total, the design power and the numbers of
// turns (while no conductor has replaced the inductor height they were made
// with), the conductor and winding, the results page, the compensation of
// the chosen method, the cooling and the shield or the shunts of the
// construction type. A step without what it needs leaves its results as they
// were, as its screen would.
state::ProjectState Recompute(const state::ProjectState& stored);

struct Difference {
  std::string name;                // as exported: "currentAir", "sideLayers[2].thickness"
  std::string stored, recomputed;  // as the project file would hold them
  double relative = 0;             // |a − b| / max(|a|, |b|); 1 for texts and whole numbers that differ
};

// The saved variables whose values differ by more than `tolerance`, in file order.
std::vector<Difference> Differences(const state::ProjectState& stored, const state::ProjectState& recomputed,
                                    double tolerance);

}  // namespace batch
