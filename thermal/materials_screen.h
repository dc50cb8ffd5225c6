// The lining material pick list, from which a layer takes its material and
// in which F6 edits a row of the table in place.
#pragma once

#include <string>
#include <string_view>

#include "state/project_state.h"

namespace thermal {

// A row of the list: number, name, A, B·10⁴, C·10⁶ and tmax.
std::string MaterialRowText(const state::Lining& lining, int k);

// Runs the list under the title, with editHint in status-line slot 6 while it
// is open; the chosen material 1..6, or 0.
int PickMaterial(state::ProjectState& p, std::string_view title, std::string_view editHint);

}  // namespace thermal
