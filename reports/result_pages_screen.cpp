#include "platform/codepage.h"
#include "reports/pages.h"
#include "reports/reports_screen.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace reports {

namespace {

// A page whose check fails shows its message and leaves its title standing.
void ShowResultPage(Page page) {
  ui::SetTitle(ScreenTitle(page));
  ui::ClearWindow();
  if (const auto message = FailedCheck(page, state::project, Medium::kScreen)) {
    ui::MessageBox(*message);
    return;
  }
  for (const PlacedText& t : ScreenPage(page, state::project)) {
    if (t.value)
      ui::WriteColoured(t.column, t.row, t.text, ui::topWindow->background, ui::topWindow->valueColour);
    else
      ui::WriteAt(t.column, t.row, t.text);
  }
  ui::ReadKeyCode();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace

void ShowElectricalResults() { ShowResultPage(Page::kElectrical); }
void ShowGeometryResults() { ShowResultPage(Page::kGeometry); }
void ShowCompensationResults() { ShowResultPage(Page::kCompensation); }
void ShowCoolingResults() { ShowResultPage(Page::kCooling); }
void ShowPowerBalance() { ShowResultPage(Page::kPowerBalance); }

}  // namespace reports
