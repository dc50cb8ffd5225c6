// The cooling-water screen of main-menu item "Chladicí soustava".
#pragma once

#include "state/project_state.h"

namespace cooling {

void ShowCoolingScreen(state::ProjectState& p);

}  // namespace cooling
