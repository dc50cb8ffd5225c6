// The screens of main-menu item "Bočníky - stínění": the electromagnetic
// shield of a shielded furnace and the magnetic shunts of a closed one.
#pragma once

#include "state/project_state.h"

namespace shielding {

// Opens the shield or the shunts as the construction type asks.
void ShowShieldOrShunts(state::ProjectState& p);
void ShowShieldingScreen(state::ProjectState& p);
void ShowShuntScreen(state::ProjectState& p);

}  // namespace shielding
