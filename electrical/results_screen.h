// Main-menu item 10, "Výsledky výpočtů parametrů pece": the three methods
// run again on the chosen turns and the real winding, and their results in
// four columns with the mean.
#pragma once

#include <functional>

#include "state/project_state.h"

namespace electrical {

// F5 on the page runs fieldCheck (the field check of the same design).
void ResultsScreen(state::ProjectState& p, const std::function<void()>& fieldCheck);

}  // namespace electrical
