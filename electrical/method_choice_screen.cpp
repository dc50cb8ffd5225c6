#include "electrical/method_choice_screen.h"

#include <array>
#include <string_view>

#include "electrical/results.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/menu.h"

namespace electrical {

namespace {

constexpr std::array<std::string_view, kMethodCount> kMethodItems = {
    "  Metoda vzduchového transformátoru"_k, "  Metoda vnesených odporů"_k, "  Metoda magnetických odporů"_k,
    "  Střední hodnoty"_k};

}  // namespace

int MethodChoice(std::string& name, const MethodList& list) {
  // The other methods assume the charge centred in the inductor.
  const bool centred = state::project.dimensions.ods == 0;
  ui::MenuRef menu;
  ui::NewMenu(menu, list.x1, list.y1, list.x2, list.y2, list.title);
  for (size_t k = 0; k < kMethodItems.size(); ++k) ui::AddMenuItem(menu, kMethodItems[k], k == 0 || centred);
  const int choice = ui::RunPickList(menu);
  ui::DisposeMenu(menu);
  if (choice >= 1 && choice <= kMethodCount) name = std::string(kMethodNames[static_cast<size_t>(choice - 1)]);
  return choice;
}

}  // namespace electrical
