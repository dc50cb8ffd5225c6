// Main-menu item 1: the calculation mode, the charge and the metal, the
// supply and the inductor conductor.
#pragma once

#include "state/project_state.h"

namespace input {

void InputValues(state::ProjectState& p);

}  // namespace input
