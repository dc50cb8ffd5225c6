/*
 * Switches main menu items on or off by name.
 */
#include "ui/main_menu.h"

namespace ui {

void EnableMainItem(MainItem item, bool enabled) { EnableMenuItem(mainMenu, static_cast<int>(item), enabled); }

}  // namespace ui
