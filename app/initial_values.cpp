#include "app/initial_values.h"

#include "app/record.h"
#include "batch/constants.h"
#include "state/project_state.h"
#include "state/saved_variables.h"
#include "ui/screen.h"

namespace app {

void InitConstants() { batch::FillConstants(project); }

void NewProject() {
  state::ForEachSaved(project, [](auto& value, const state::SavedVariable& variable) {
    if (variable.group == state::Saved::kDesign) value = {};
  });
  state::TakeOverFromSaved(project.compensation);
  project.compensation.cosPhiRequired = 1;
  project.projectFileName.clear();
  for (std::string& hint : ui::keyHints) {
    if (hint.empty()) continue;
    hint.clear();
    ui::keyHintsChanged = true;
  }
}

}  // namespace app
