#include "input/supply.h"
#include "platform/codepage.h"
#include "shielding/shielding_screen.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace shielding {

void ShowShieldOrShunts() {
  const std::string& type = state::project.input.constructionType;
  if (type == input::kConstructionTypes[0])
    ui::MessageBox("Pec je otevřené konstrukce !"_k);
  else if (type == input::kConstructionTypes[1])
    ShowShieldingScreen();
  else if (type == input::kConstructionTypes[2])
    ShowShuntScreen();
  else
    ui::MessageBox("Nekorektní druh konstrukce !"_k);
  ui::ClearWindow();
}

}  // namespace shielding
