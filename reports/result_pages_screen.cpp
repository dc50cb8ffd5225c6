/*
 * Shows one result page: the check comes first and may end the visit, then the placed texts are
 * drawn, then the warnings appear over the finished page, and a key clears it.
 */
#include "platform/codepage.h"
#include "reports/pages.h"
#include "reports/reports_screen.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace reports {

void ShowResultPage(const state::ProjectState& p, Page page) {
  ui::SetTitle(ScreenTitle(page));
  ui::ClearWindow();
  if (const auto message = FailedCheck(page, p, Medium::kScreen)) {
    ui::MessageBox(*message);
    return;
  }
  for (const PlacedText& t : ScreenPage(page, p)) {
    // Values take the window's value colour, captions its ordinary one.
    if (t.value)
      ui::WriteColoured(t.column, t.row, t.text, ui::topWindow->background, ui::topWindow->valueColour);
    else
      ui::WriteAt(t.column, t.row, t.text);
  }
  for (const std::string_view w : Warnings(page, p)) ui::MessageBox(WarningLine(w));
  ui::ReadKeyCode();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace reports
