// The main program: start-up, title screen, the main menu and shutdown.
#pragma once

#include <string_view>

#include "platform/graphics.h"
#include "ui/main_menu.h"
#include "ui/menu.h"

namespace app {

extern int menuChoice;

// The main-menu items from the basic dimensions to the shield follow the
// design's progress: screens enable them, a new project disables them, a
// project file restores them.
inline constexpr int kFirstProgressItem = static_cast<int>(ui::MainItem::kBasicDimensions);
inline constexpr int kLastProgressItem = static_cast<int>(ui::MainItem::kShieldOrShunts);

// Shows the exit question; true when the user answers "A" or "a".
bool ConfirmExit();

// Opens a main-menu item's screen on the program's record, as choosing it
// in the menu would; the new project (handled by the menu loop) opens nothing.
void OpenItem(ui::MainItem item);

// Runs the program on the current front end; returns the exit code. A
// project name (without ".par") is loaded from the current directory after
// the title screen.
int RunProgram(platform::Adapter adapter, std::string_view project = {});

}  // namespace app
