// The main program: start-up, title screen, the main menu and shutdown.
#pragma once

#include <string_view>

#include "platform/graphics.h"
#include "ui/menu.h"

namespace app {

extern int menuChoice;

// Main-menu items 2 to 14 follow the design's progress: screens enable them,
// a new project disables them, a project file restores them.
inline constexpr int kFirstProgressItem = 2;
inline constexpr int kLastProgressItem = 14;

// Shows the exit question; true when the user answers "A" or "a".
bool ConfirmExit();

// Runs the program on the current front end; returns the exit code. A
// project name (without ".par") is loaded from the current directory after
// the title screen.
int RunProgram(platform::Adapter adapter, std::string_view project = {});

}  // namespace app
