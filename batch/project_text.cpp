/*
 * Makes a blank design by emptying the saved design values in place, and turns a design with its
 * menu flags into a project file's bytes.
 */
#include "batch/project_text.h"

#include "batch/constants.h"
#include "platform/files.h"
#include "state/saved_variables.h"

namespace batch {

void ClearDesign(state::ProjectState& p) {
  state::ForEachSaved(p, [](auto& value, const state::SavedVariable& variable) {
    if (variable.group == state::Saved::kDesign) value = {};
  });
  state::TakeOverFromSaved(p.compensation);
  // Must follow the loop, which would set it back to 0.
  p.compensation.cosPhiRequired = 1;
  p.projectFileName.clear();
}

state::ProjectState NewProjectState() {
  state::ProjectState p;
  FillConstants(p);
  ClearDesign(p);
  return p;
}

std::string ProjectFileText(const state::ProjectState& p, const state::MenuFlags& flags) {
  return platform::TextFileBytes(state::ProjectFileLines(p, flags));
}

}  // namespace batch
