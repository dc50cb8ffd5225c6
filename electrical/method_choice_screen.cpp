/*
 * Offers the methods in a pick list, with all but the air transformer disabled when the charge is
 * offset, and hands back the chosen name.
 */
#include "electrical/method_choice_screen.h"

#include "electrical/results.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/menu.h"

namespace electrical {

int MethodChoice(const state::ProjectState& p, std::string& name, const MethodList& list) {
  // The other methods assume the charge centred in the inductor.
  const bool centred = p.dimensions.ods == 0;
  ui::MenuRef menu;
  ui::NewMenu(menu, list.x1, list.y1, list.x2, list.y2, list.title);
  for (const auto& method : kMethods.entries)
    ui::AddMenuItem(menu, method.shown, method.value == Method::kAirTransformer || centred);
  const int choice = ui::RunPickList(menu);
  ui::DisposeMenu(menu);
  // Items count from 1 and Method from 0, so item 2 is Method 1.
  if (choice >= 1 && choice <= kMethodCount) name = kMethods.Text(static_cast<Method>(choice - 1));
  return choice;
}

}  // namespace electrical
