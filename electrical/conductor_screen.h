// Main-menu item 9, "Volba vodiče a jeho rozměrů": the conductor profile,
// its dimensions from a catalogue or typed, the distance between turns, and
// the winding height and fill factor they give.
#pragma once

#include "state/project_state.h"

namespace electrical {

void ConductorChoiceScreen(state::ProjectState& p);

}  // namespace electrical
