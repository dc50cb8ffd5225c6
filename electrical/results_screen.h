// Main-menu item 10, "Výsledky výpočtů parametrů pece": the three methods
// run again on the chosen turns and the real winding, and their results in
// four columns with the mean.
#pragma once

namespace electrical {

void ResultsScreen();

}  // namespace electrical
