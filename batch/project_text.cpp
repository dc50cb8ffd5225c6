#include "batch/project_text.h"

#include "batch/constants.h"
#include "platform/files.h"

namespace batch {

state::ProjectState NewProjectState() {
  state::ProjectState p;
  FillConstants(p);
  p.compensation.cosPhiRequired = 1;
  return p;
}

std::string ProjectFileText(const state::ProjectState& p, const state::MenuFlags& flags) {
  return platform::TextFileBytes(state::ProjectFileLines(p, flags));
}

}  // namespace batch
