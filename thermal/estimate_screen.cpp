/*
 * Holds two screens for the total heat losses: one to estimate them, one to show the computed sum.
 * In the estimate, efficiency and total losses are two views of one quantity, so the check of each
 * field has the design step work out the other. On leaving, a changed estimate is split over the
 * surfaces; the second screen refreshes the totals before it reads them.
 */
#include <optional>

#include "design/steps.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/losses.h"
#include "thermal/screens.h"
#include "ui/form.h"
#include "ui/main_menu.h"

namespace thermal {

namespace {

// Field numbers, in creation order.
enum EstimateField : int { kEfficiencyField = 1, kTotalLossesField };

}  // namespace

void HeatLossEstimateScreen(state::ProjectState& p) {
  ui::SetTitle(" Odhad celkových tepelných ztrát "_k);
  ui::ClearWindow();
  // Copies taken before the form, because the fields write straight into the state. The comparison
  // after EditForm is exact, so even the smallest change counts as an edit.
  const Float6 efficiency = p.losses.thermalEfficiency;
  const Float6 total = p.losses.totalHeatLosses;
  ui::WriteAt(18, 4, "Tepelná účinnost pece      [%]= "_k);
  ui::WriteAt(18, 5, "Celkové tepelné ztráty    [kW]= "_k);
  const auto efficiencyCheck = [&p] {
    return design::EstimateOfEfficiency(p) ? 0 : ui::Refuse(kEfficiencyField, "Účinnost musí ležet mezi 0 a 100 %"_k);
  };
  // Created first, so it gets number 1, which kEfficiencyField relies on when the check sends the
  // user back.
  ui::InReal(50, 4, p.losses.thermalEfficiency, 9, 2, efficiencyCheck, ui::NoAction, ui::kEditable);
  ui::InReal(
      50, 5, p.losses.totalHeatLosses, 9, 2,
      [&p] {
        // The result is always 0, so no typed total is refused by this check.
        design::EfficiencyOfEstimate(p);
        return 0;
      },
      ui::NoAction, ui::kEditable);
  ui::EditForm();
  // A mere visit keeps the losses the surface screens computed.
  if (p.losses.thermalEfficiency != efficiency || p.losses.totalHeatLosses != total) design::SplitEstimate(p);
  // A zero total leaves both menu items as they were; they are not closed here.
  if (p.losses.totalHeatLosses != 0) {
    ui::EnableMainItem(ui::MainItem::kTotalHeatLosses, true);
    ui::EnableMainItem(ui::MainItem::kElectrical, true);
  }
  ui::SetTitle("");
  ui::ClearWindow();
}

void TotalHeatLossesScreen(state::ProjectState& p) {
  struct Row {
    int row;
    std::string_view text;
    // A reference into the project state, so the row shows the value held at drawing time.
    const Float6& value;
  };
  ui::SetTitle(" Celkové tepelné ztráty "_k);
  ui::ClearWindow();
  design::TotalLossesVisited(p);
  const Row rows[] = {
      {4, "Tepelné ztráty stěnami pece     [kW]="_k, p.losses.sideWallLosses},
      {5, "Tepelné ztráty dnem pece        [kW]="_k, p.losses.bottomLosses},
      {6, "Tepelné ztráty víkem a povrchem [kW]="_k, p.losses.lidSurfaceLosses},
      {8, "Celkové tepelné ztráty          [kW]="_k, p.losses.totalHeatLosses},
  };
  for (const Row& r : rows) {
    ui::WriteAt(16, r.row, r.text);
    ui::ShowReal(53, r.row, r.value, 9, 2);
  }
  ui::WriteAt(16, 7, "----------------------------------------------");
  // LossShare below serves only as the test whether a share exists; the number shown is the stored
  // totalLossShare.
  if (SupplyPowerGiven(p)) {
    ui::WriteAt(16, 9, "Podíl ztrát z výkonu zdroje      [%]="_k);
    // Without a supply power the share has no value: a dash in its place.
    if (LossShare(p.losses.totalHeatLosses, p.input.supplyPower))
      ui::ShowReal(53, 9, p.losses.totalLossShare, 9, 2);
    else
      ui::WriteAt(53, 9, "        -");
  }
  ui::ReadKeyCode();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace thermal
