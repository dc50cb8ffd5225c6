// The main program: start-up, title screen, the main menu and shutdown.
#pragma once

#include <string_view>

#include "platform/graphics.h"
#include "ui/menu.h"

namespace app {

extern int menuChoice;

// Shows the exit question; true when the user answers "A" or "a".
bool ConfirmExit();

// Runs the program on the current front end; returns the exit code. A
// project name (without ".par") is loaded from the current directory after
// the title screen.
int RunProgram(platform::Adapter adapter, std::string_view project = {});

}  // namespace app
