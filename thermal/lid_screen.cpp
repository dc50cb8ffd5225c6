#include "platform/codepage.h"
#include "platform/keys.h"
#include "state/project_state.h"
#include "thermal/screens.h"
#include "thermal/surface_screen.h"
#include "ui/form.h"

namespace thermal {

namespace {

using state::project;

// Field numbers after the common ones, in creation order; two per layer.
enum LidField : int {
  kAmbientTemperatureField = kLayerCountField + 1,
  kEmissivityField,
  kOpeningTimeField,
  kFirstLayerField,
};

void ShowLid() {
  const SurfaceResult r = ComputeLid(project);
  if (r.outcome == Outcome::kDone) project.losses.lidSurfaceLosses = r.losses;
  if (!AnnounceOutcome(r)) return;
  ShowChart(r, project.losses.slagTemperature, project.losses.ambientTemperature);
  ui::WriteAt(5, 9, "Tepelné ztráty víkem pece            [kW]="_k);
  ui::ShowReal(47, 9, r.lidConduction, 9, 3);
  ui::WriteAt(5, 10, "Tepelné ztráty zářením               [kW]="_k);
  ui::ShowReal(47, 10, r.radiation, 9, 3);
  ui::WriteAt(5, 11, "Celkové ztráty víkem a zářením       [kW]="_k);
  ui::ShowReal(47, 11, project.losses.lidSurfaceLosses, 9, 3);
  WarnOverheated(r);
}

void OpenComputed() {
  for (int field = kLayerCountField; field <= kOpeningTimeField; ++field) ui::SetFieldState(field, ui::kEditable);
  ui::WriteAt(5, 3, "Celkový počet vrstev      =                "_k);
  ui::WriteAt(5, 4, "Teplota okolí         [°C]=                "_k);
  ui::WriteAt(5, 5, "Teplota taveniny      [°C]="_k);
  ui::ShowReal(32, 5, project.input.tk, 9, 3);
  ui::WriteAt(5, 6, "Teplota strusky       [°C]="_k);
  project.losses.slagTemperature = project.input.tk - 100;
  ui::ShowReal(32, 6, project.losses.slagTemperature, 9, 3);
  ui::WriteAt(5, 7, "Emisivita              [-]="_k);
  ui::WriteAt(5, 8, "Poměrná doba otevření  [%]="_k);
  WriteChartScale("Nr   název   tloušťka[m]   tepl.[°C]  0         500      1000      1500 [°C]"_k);
  ui::WriteAt(3, 14, "struska");
  LayerCountValidator();
}

void BlankComputed() {
  for (int field = kLayerCountField; field <= kOpeningTimeField; ++field) ui::SetFieldState(field, ui::kHidden);
  Blank({{5, 5, 40},
         {6, 5, 40},
         {7, 5, 40},
         {8, 5, 40},
         {9, 5, 51},
         {10, 5, 51},
         {11, 5, 51},
         {12, 1, 76},
         {13, 1, 76},
         {14, 1, 76}});
  BlankLayerRows();
}

int OpeningTimeValidator() {
  if (!(project.losses.openingTime > 0 && project.losses.openingTime < 100)) return kOpeningTimeField;
  ShowLid();
  return 0;
}

// F1 on the emissivity: Enter takes the value recommended for slag.
int EmissivityHint() {
  ui::OpenWindow(43, 2, 77, 6, " Emisivita "_k, ui::listColours);
  ui::WriteAt(1, 1, "Doporučená emisivita strusky:0.5"_k);
  if (ui::ReadKeyCode() == platform::kEnter) project.losses.emissivity = 0.5;
  ui::CloseWindow();
  return 0;
}

void CreateFields() {
  ui::InInt(35, 3, project.losses.lidLayerCount, 2, LayerCountValidator, ui::NoAction, ui::kHidden);
  ui::InReal(32, 4, project.losses.ambientTemperature, 9, 3, RecomputeValidator, ui::NoAction, ui::kHidden);
  ui::InReal(32, 7, project.losses.emissivity, 9, 3, RecomputeValidator, EmissivityHint, ui::kHidden);
  ui::InReal(32, 8, project.losses.openingTime, 9, 3, OpeningTimeValidator, ui::NoAction, ui::kHidden);
  for (int i = 1; i <= kMaxLayers; ++i) {
    ui::InStr(3, 14 + i, LayerName(project, Surface::kLid, i), 13, LayerNameValidator, LayerMaterialHelp, ui::kHidden);
    ui::InReal(19, 14 + i, LayerRecord(project, Surface::kLid, i).thickness, 6, 3, LayerThicknessValidator,
               ui::NoAction, ui::kHidden);
  }
}

}  // namespace

void LidLossesScreen() {
  RunSurfaceScreen({
      .surface = Surface::kLid,
      .title = " Tepelné ztráty víkem a povrchem taveniny "_k,
      .mode = &project.losses.lidLossMode,
      .share = &project.losses.lidLossShare,
      .losses = &project.losses.lidSurfaceLosses,
      .lossesLabel = "Ztráty víkem a povrchem   [kW]="_k,
      .restriction = "Zadané ztráty dovoleny jen při známém výkonu zdroje! "_k,
      .layerCount = &project.losses.lidLayerCount,
      .firstLayerField = kFirstLayerField,
      .fieldsPerLayer = 2,
      .countClearsLayers = false,
      .outerName = "okolí"_k,
      .materialTitle = " Konstanty žáruvzdorných a izolačních materiálů "_k,
      .materialHint = "Editace tepelných parametrů materiálů"_k,
      .notConvergedMessage = "Výsledek zatížený chybou-špatné materiálové konstanty"_k,
      .overheatedPrefix = "Teplote vrstvy ",
      .openComputed = OpenComputed,
      .blankComputed = BlankComputed,
      .compute = ShowLid,
      .createFields = CreateFields,
  });
}

}  // namespace thermal
