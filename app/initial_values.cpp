#include "app/initial_values.h"

#include "input/calculations.h"
#include "state/project_state.h"
#include "state/saved_variables.h"
#include "thermal/losses.h"
#include "ui/screen.h"

namespace app {

using state::project;

void InitConstants() {
  project.mu0 = input::kMu0;
  thermal::ResetMaterials(project);
}

void NewProject() {
  state::ForEachSaved(project, [](auto& value, state::Saved group) {
    if (group == state::Saved::kDesign) value = {};
  });
  project.cosPhiRequired = 1;
  project.projectFileName.clear();
  for (std::string& hint : ui::keyHints) {
    if (hint.empty()) continue;
    hint.clear();
    ui::keyHintsChanged = true;
  }
}

}  // namespace app
