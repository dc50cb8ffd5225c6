// The screens of the thermal design, one per main-menu item 2 to 7.
#pragma once

#include "state/project_state.h"

namespace thermal {

void BasicDimensionsScreen(state::ProjectState& p);
void HeatLossEstimateScreen(state::ProjectState& p);
void SideWallLossesScreen(state::ProjectState& p);
void BottomLossesScreen(state::ProjectState& p);
void LidLossesScreen(state::ProjectState& p);
void TotalHeatLossesScreen(state::ProjectState& p);

}  // namespace thermal
