// Main-menu items 11 and 12: the capacitor compensation, and the powers and
// currents after it.
#pragma once

namespace compensation {

void CompensationScreen();
void AfterCompensationScreen();

}  // namespace compensation
