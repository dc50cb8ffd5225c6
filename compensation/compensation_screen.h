// Main-menu items 11 and 12: the capacitor compensation, and the powers and
// currents after it.
#pragma once

#include "state/project_state.h"

namespace compensation {

void CompensationScreen(state::ProjectState& p);
void AfterCompensationScreen(const state::ProjectState& p);

}  // namespace compensation
