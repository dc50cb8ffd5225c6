// The screens of main-menu item "Bočníky - stínění": the electromagnetic
// shield of a shielded furnace and the magnetic shunts of a closed one.
#pragma once

namespace shielding {

// Opens the shield or the shunts as the construction type asks.
void ShowShieldOrShunts();
void ShowShieldingScreen();
void ShowShuntScreen();

}  // namespace shielding
