// The constant tables of a design, filled into a project state: the program
// fills its own at start-up, and every design computed without the screens
// starts from them too.
#pragma once

#include "state/project_state.h"

namespace batch {

// mu0 and the lining material table.
void FillConstants(state::ProjectState& p);

}  // namespace batch
