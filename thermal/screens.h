// The screens of the thermal design, one per main-menu item 2 to 7.
#pragma once

namespace thermal {

void BasicDimensionsScreen();
void HeatLossEstimateScreen();
void SideWallLossesScreen();
void BottomLossesScreen();
void LidLossesScreen();
void TotalHeatLossesScreen();

}  // namespace thermal
