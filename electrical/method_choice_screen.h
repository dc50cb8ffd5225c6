// The pick list of the four methods whose results later steps take over:
// the compensation's methodName, the cooling's coolingLossMethod and the
// shielding's shieldLossMethod.
#pragma once

#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "state/project_state.h"

namespace electrical {

// Where a method list opens, in screen cells, and its title.
struct MethodList {
  int x1, y1, x2, y2;
  std::string_view title;
};

// The compensation's list; the cooling and the shield name their own.
inline constexpr MethodList kParameterMethods = {37, 2, 77, 7, " Metoda určení parametrů pece "_k};

// Runs the list and stores the chosen method's name in `name`; returns the
// item's number, or 0 after Esc, which leaves `name` as it was. With an
// axial offset (ods ≠ 0) only the air-transformer method is offered.
int MethodChoice(const state::ProjectState& p, std::string& name, const MethodList& list = kParameterMethods);

}  // namespace electrical
