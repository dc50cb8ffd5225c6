// The program's one record of the design, which the main menu passes to
// every screen it opens. Nothing below app/ reaches it: calculations, steps
// and screens take the record they are given, the subcommands read their own.
#pragma once

#include "state/project_state.h"

namespace app {

extern state::ProjectState project;

}  // namespace app
