// A design as a new project starts it, and as a save writes it.
#pragma once

#include <string>

#include "state/project_file.h"
#include "state/project_state.h"

namespace batch {

// Empties the design as a new project does: every saved value of the design
// 0 or empty except the required power factor, which is 1, and no project
// file name; the constants and the lining material table stay.
void ClearDesign(state::ProjectState& p);

// A design with the constant tables filled, as a new project has it.
state::ProjectState NewProjectState();

// The file's bytes, CRLF-ended lines.
std::string ProjectFileText(const state::ProjectState& p, const state::MenuFlags& flags);

}  // namespace batch
