/*
 * Shows the result pages on the screen. The public functions differ just in page and title and
 * pass through ShowResultPage, which asks FailedCheck first and then writes the placed texts of
 * ScreenPage, values in the window's value colour and the rest through plain WriteAt.
 */
#include "platform/codepage.h"
#include "reports/pages.h"
#include "reports/reports_screen.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace reports {

namespace {

// A page whose check fails shows its message and leaves its title standing.
void ShowResultPage(Page page, std::string_view title) {
  ui::SetTitle(title);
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
  // Holds the page until a key is pressed; without it the window would be emptied at once.
  ui::ReadKeyCode();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace

void ShowElectricalResults() { ShowResultPage(Page::kElectrical, " Elektrické a provozní parametry "_k); }
void ShowGeometryResults() { ShowResultPage(Page::kGeometry, " Geometrické rozměry pece "_k); }
void ShowCompensationResults() { ShowResultPage(Page::kCompensation, " Parametry pece po kompenzaci "_k); }
void ShowCoolingResults() { ShowResultPage(Page::kCooling, " Parametry chladícího systému "_k); }
void ShowPowerBalance() { ShowResultPage(Page::kPowerBalance, " Bilance výkonů "_k); }

}  // namespace reports
