/*
 * Sets the shared `project` to its starting state, and marks key hints as changed only when one
 * held text.
 */
#include "app/initial_values.h"

#include "app/record.h"
#include "batch/constants.h"
#include "batch/project_text.h"
#include "ui/screen.h"

namespace app {

void InitConstants() { batch::FillConstants(project); }

void NewProject() {
  batch::ClearDesign(project);
  for (std::string& hint : ui::keyHints) {
    if (hint.empty()) continue;
    hint.clear();
    ui::keyHintsChanged = true;
  }
}

}  // namespace app
