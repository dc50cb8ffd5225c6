#include "state/project_state.h"

namespace state {

ProjectState project;

}  // namespace state
