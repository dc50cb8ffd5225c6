#include "batch/project_text.h"

#include <vector>

#include "batch/constants.h"

namespace batch {

state::ProjectState NewProjectState() {
  state::ProjectState p;
  FillConstants(p);
  p.compensation.cosPhiRequired = 1;
  return p;
}

std::string ProjectFileText(const state::ProjectState& p, const state::MenuFlags& flags) {
  std::string bytes;
  for (const std::string& line : state::ProjectFileLines(p, flags)) bytes += line + "\r\n";
  return bytes;
}

}  // namespace batch
