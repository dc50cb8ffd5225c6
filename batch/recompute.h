// A stored design replayed through the calculations in the order of the
// main menu: the inputs and choices as they stand, every result computed
// again. Pure: a state in, a state out.
#pragma once

#include <string>
#include <vector>

#include "state/project_state.h"

namespace batch {

// The steps of the design chain (design::kChain) on a copy of the design.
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
