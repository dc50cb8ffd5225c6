#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/screens.h"
#include "thermal/surface_screen.h"
#include "ui/form.h"

namespace thermal {

namespace {

using state::project;

// Field numbers after the common ones, in creation order; two per layer.
enum SideWallField : int { kInductorTemperatureField = kLayerCountField + 1, kFirstLayerField };

void ShowSideWall() {
  const SurfaceResult r = ComputeSideWall(project);
  project.dimensions.g = r.g;
  project.dimensions.d1v = r.d1v;
  if (r.outcome == Outcome::kDone) project.losses.sideWallLosses = r.losses;
  if (!AnnounceOutcome(r)) return;
  ShowChart(r, project.input.tk, project.losses.inductorTemperature);
  ui::WriteAt(5, 7, "Tloušťka kelímku             [m]="_k);
  ui::ShowReal(38, 7, project.dimensions.g, 9, 3);
  ui::WriteAt(5, 8, "Tepelné ztráty stěnami pece  [kW]="_k);
  ui::ShowReal(38, 8, project.losses.sideWallLosses, 9, 3);
  WarnOverheated(r);
}

void OpenComputed() {
  ui::SetFieldState(kLayerCountField, ui::kEditable);
  ui::SetFieldState(kInductorTemperatureField, ui::kEditable);
  ui::WriteAt(5, 3, "Celkový počet vrstev      =             "_k);
  ui::WriteAt(5, 4, "Teplota induktoru     [°C]=             "_k);
  ui::WriteAt(5, 5, "Teplota taveniny      [°C]="_k);
  ui::ShowReal(32, 5, project.input.tk, 9, 3);
  ui::WriteAt(5, 7, "Síla kelímku                 [m]="_k);
  ui::ShowReal(38, 7, project.dimensions.g, 9, 3);
  WriteChartScale("Nr   název      šířka[m] teplota[°C]  0         500      1000      1500 [°C]"_k);
  ui::WriteAt(3, 14, project.input.metalName);
  LayerCountValidator();
}

void BlankComputed() {
  ui::SetFieldState(kLayerCountField, ui::kHidden);
  ui::SetFieldState(kInductorTemperatureField, ui::kHidden);
  Blank({{5, 5, 40}, {7, 5, 42}, {8, 5, 42}, {12, 1, 76}, {13, 1, 76}, {14, 1, 76}});
  BlankLayerRows();
}

void CreateFields() {
  ui::InInt(35, 3, project.losses.sideLayerCount, 2, LayerCountValidator, ui::NoAction, ui::kHidden);
  ui::InReal(32, 4, project.losses.inductorTemperature, 9, 3, RecomputeValidator, ui::NoAction, ui::kHidden);
  for (int i = 1; i <= kMaxLayers; ++i) {
    ui::InStr(3, 14 + i, LayerName(project, Surface::kSideWall, i), 13, LayerNameValidator, LayerMaterialHelp,
              ui::kHidden);
    ui::InReal(19, 14 + i, LayerRecord(project, Surface::kSideWall, i).thickness, 6, 3, LayerThicknessValidator,
               ui::NoAction, ui::kHidden);
  }
}

}  // namespace

void SideWallLossesScreen() {
  RunSurfaceScreen({
      .surface = Surface::kSideWall,
      .title = " Tepelné ztráty bočními stěnami pece "_k,
      .mode = &project.losses.sideWallLossMode,
      .share = &project.losses.sideWallLossShare,
      .losses = &project.losses.sideWallLosses,
      .lossesLabel = "Ztr. bočními stěnami pece [kW]="_k,
      .restriction = "Zadané ztráty dovoleny jen při známém výkonu zdroje! "_k,
      .layerCount = &project.losses.sideLayerCount,
      .firstLayerField = kFirstLayerField,
      .fieldsPerLayer = 2,
      .countClearsLayers = true,
      .outerName = "Induktor",
      .materialTitle = " Parametry izolačních a ohnivzdorných materiálů "_k,
      .materialHint = "Editace tepelných parametrů materiálů"_k,
      .notConvergedMessage = "Výsledek zatížený chybou-špatné materiálové konstanty"_k,
      .overheatedPrefix = "Teplota vrstvy ",
      .openComputed = OpenComputed,
      .blankComputed = BlankComputed,
      .compute = ShowSideWall,
      .createFields = CreateFields,
  });
}

}  // namespace thermal
