#include "app/record.h"

namespace app {

state::ProjectState project;

}  // namespace app
