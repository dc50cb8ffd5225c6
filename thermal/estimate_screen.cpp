#include <optional>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/losses.h"
#include "thermal/screens.h"
#include "ui/form.h"
#include "ui/main_menu.h"

namespace thermal {

namespace {

using state::project;

// Field numbers, in creation order.
enum EstimateField : int { kEfficiencyField = 1, kTotalLossesField };

int EfficiencyValidator() {
  if (!EfficiencyAccepted(project.losses.thermalEfficiency)) return kEfficiencyField;
  if (const auto losses = LossesOfEfficiency(project.losses.thermalEfficiency, project.input.supplyPower))
    project.losses.totalHeatLosses = *losses;
  return 0;
}

int TotalLossesValidator() {
  if (const auto efficiency = EfficiencyOfLosses(project.losses.totalHeatLosses, project.input.supplyPower))
    project.losses.thermalEfficiency = *efficiency;
  return 0;
}

}  // namespace

void HeatLossEstimateScreen() {
  ui::SetTitle(" Odhad celkových tepelných ztrát "_k);
  ui::ClearWindow();
  const Float6 efficiency = project.losses.thermalEfficiency;
  const Float6 total = project.losses.totalHeatLosses;
  ui::WriteAt(18, 4, "Tepelná účinnost pece      [%]= "_k);
  ui::WriteAt(18, 5, "Celkové tepelné ztráty    [kW]= "_k);
  ui::InReal(50, 4, project.losses.thermalEfficiency, 9, 2, EfficiencyValidator, ui::NoAction, ui::kEditable);
  ui::InReal(50, 5, project.losses.totalHeatLosses, 9, 2, TotalLossesValidator, ui::NoAction, ui::kEditable);
  ui::EditForm();
  // A mere visit keeps the losses the surface screens computed.
  if (project.losses.thermalEfficiency != efficiency || project.losses.totalHeatLosses != total) {
    const SurfaceLosses split = SplitEstimate(project.losses.totalHeatLosses);
    project.losses.sideWallLosses = split.sideWalls;
    project.losses.bottomLosses = split.bottom;
    project.losses.lidSurfaceLosses = split.lidAndSurface;
  }
  if (project.losses.totalHeatLosses != 0) {
    ui::EnableMainItem(ui::MainItem::kTotalHeatLosses, true);
    ui::EnableMainItem(ui::MainItem::kElectrical, true);
  }
  ui::SetTitle("");
  ui::ClearWindow();
}

void TotalHeatLossesScreen() {
  struct Row {
    int row;
    std::string_view text;
    const Float6& value;
  };
  ui::SetTitle(" Celkové tepelné ztráty "_k);
  ui::ClearWindow();
  project.losses.totalHeatLosses = TotalLosses(project);
  const Row rows[] = {
      {4, "Tepelné ztráty stěnami pece     [kW]="_k, project.losses.sideWallLosses},
      {5, "Tepelné ztráty dnem pece        [kW]="_k, project.losses.bottomLosses},
      {6, "Tepelné ztráty víkem a povrchem [kW]="_k, project.losses.lidSurfaceLosses},
      {8, "Celkové tepelné ztráty          [kW]="_k, project.losses.totalHeatLosses},
  };
  for (const Row& r : rows) {
    ui::WriteAt(16, r.row, r.text);
    ui::ShowReal(53, r.row, r.value, 9, 2);
  }
  ui::WriteAt(16, 7, "----------------------------------------------");
  if (SupplyPowerGiven(project)) {
    ui::WriteAt(16, 9, "Podíl ztrát z výkonu zdroje      [%]="_k);
    // Without a supply power the share has no value: a dash in its place.
    const std::optional<Float6> share = LossShare(project.losses.totalHeatLosses, project.input.supplyPower);
    project.losses.totalLossShare = share.value_or(0);
    if (share)
      ui::ShowReal(53, 9, *share, 9, 2);
    else
      ui::WriteAt(53, 9, "        -");
  }
  ui::ReadKeyCode();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace thermal
