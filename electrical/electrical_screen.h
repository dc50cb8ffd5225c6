// Main-menu item 8, "Elektrické výpočty pece": the additional losses or the
// mean-to-maximum power, the supply voltage, and the numbers of turns by the
// three methods, from which the user chooses the turns and the branches.
#pragma once

#include "state/project_state.h"

namespace electrical {

void ElectricalCalculationScreen(state::ProjectState& p);

// Shows the message of Fr and Fx out of their charts.
void SayChartsOutOfRange();

}  // namespace electrical
