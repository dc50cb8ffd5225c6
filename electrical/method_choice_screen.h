// The pick list of the four methods whose results later steps take over:
// the compensation's methodName, the cooling's coolingLossMethod and the
// shielding's shieldLossMethod.
#pragma once

#include <string>

namespace electrical {

// Runs the list in its window (column 37, row 2 to column 77, row 7) and
// stores the chosen method's name in `name`; returns the item's number, or 0
// after Esc, which leaves `name` as it was. With an axial offset (ods ≠ 0)
// only the air-transformer method is offered.
int MethodChoice(std::string& name);

}  // namespace electrical
