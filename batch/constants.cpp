/*
 * Writes mu0 directly and leaves the materials to thermal::ResetMaterials.
 */
#include "batch/constants.h"

#include "input/calculations.h"
#include "thermal/losses.h"

namespace batch {

void FillConstants(state::ProjectState& p) {
  p.mu0 = input::kMu0;
  thermal::ResetMaterials(p);
}

}  // namespace batch
