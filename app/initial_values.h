// The project state's first values: the constant tables, filled once per
// run, and the empty design of a new project.
#pragma once

namespace app {

// Fills the constants, the tables the calculations look up and the lining
// material table. Called once, after the title screen, so that the user's
// edits of the material table last for the whole run.
void InitConstants();

// Empties the record's design as batch::ClearDesign does, and the
// status-line texts (the status line is not redrawn). The main menu is left
// as it is.
void NewProject();

}  // namespace app
