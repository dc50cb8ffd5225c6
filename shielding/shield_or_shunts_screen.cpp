/*
 * Chooses the screen by the construction type held as text in the design: shielded leads to the
 * shield, closed to the shunts, while open or an unknown text gets only a message. The window is
 * emptied afterwards in each case.
 */
#include "input/supply.h"
#include "platform/codepage.h"
#include "shielding/shielding_screen.h"
#include "ui/screen.h"

namespace shielding {

void ShowShieldOrShunts(state::ProjectState& p) {
  using input::Construction;
  if (const std::optional<Construction> type = input::kConstructions.Of(p.input.constructionType)) {
    switch (*type) {
      case Construction::kOpen:
        ui::MessageBox("Pec je otevřené konstrukce !"_k);
        break;
      case Construction::kShielded:
        ShowShieldingScreen(p);
        break;
      case Construction::kClosed:
        ShowShuntScreen(p);
        break;
    }
  } else {
    ui::MessageBox("Nekorektní druh konstrukce !"_k);
  }
  ui::ClearWindow();
}

}  // namespace shielding
