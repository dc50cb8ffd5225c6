// The cooling-water screen of main-menu item "Chladicí soustava".
#pragma once

namespace cooling {

void ShowCoolingScreen();

}  // namespace cooling
