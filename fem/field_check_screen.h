// The field check of the design on screen, from the results page: a busy
// box with the progress (Esc cancels) while the solver runs beside, the
// coarse mesh's figures as soon as they are there, then a window with the
// table.
#pragma once

#include "state/project_state.h"

namespace fem {

void FieldCheckScreen(const state::ProjectState& p);

}  // namespace fem
