#include "thermal/surface_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/graphics.h"
#include "state/project_state.h"
#include "thermal/materials_screen.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/menu.h"

namespace thermal {

namespace {

using state::project;

const SurfaceScreen* active = nullptr;

// A permitted-temperature warning as shown: for which material and at which
// hot-face temperature. A visit shows each once; the computation runs again
// on opening and on every field left, and a box repeated for the same
// result would take the key meant for the form.
struct Overheating {
  int material;
  Float6 temperature;
  bool operator==(const Overheating&) const = default;
};
std::array<std::optional<Overheating>, kMaxLayers> warned;

constexpr int kChartColumn = 40;
constexpr Float6 kDegreesPerCell = 50;

int CurrentFieldNumber() { return ui::FieldNumber(ui::CurrentField()); }

// The layer a layer field belongs to.
int LayerOfField(int field) { return (field - active->firstLayerField) / active->fieldsPerLayer + 1; }

int LossModePickList() {
  std::vector<std::string> texts = {std::string("     Výpočtem"_k)};
  if (SupplyPowerGiven(project)) texts.emplace_back("     Zadané"_k);
  const int choice = ui::Pick(47, 2, 77, 5, " Způsob stanovení ztrát "_k, texts);
  if (choice == 1) *active->mode = kComputedMode;
  if (choice == 2) *active->mode = kEnteredMode;
  return 0;
}

int LossModeValidator() {
  const SurfaceScreen& s = *active;
  if (*s.mode == kEnteredMode) {
    if (MeltingRateGiven(project)) {
      ui::MessageBox(s.restriction);
      return kLossModeField;
    }
    if (const auto share = LossShare(*s.losses, project.input.supplyPower)) *s.share = *share;
    ui::SetFieldState(kShareField, ui::kEditable);
    ui::SetFieldState(kLossesField, ui::kEditable);
    ui::WriteAt(5, 3, "Podíl ztrát z výkonu zdroje[%]="_k);
    ui::WriteAt(5, 4, s.lossesLabel);
    s.blankComputed();
    return 0;
  }
  if (*s.mode == kComputedMode) {
    ui::SetFieldState(kShareField, ui::kHidden);
    ui::SetFieldState(kLossesField, ui::kHidden);
    s.openComputed();
    return 0;
  }
  return kLossModeField;
}

int ShareValidator() {
  const SurfaceScreen& s = *active;
  if (!(*s.share > 0 && *s.share < 100)) return kShareField;
  *s.losses = LossesOfShare(*s.share, project.input.supplyPower);
  return 0;
}

int LossesValidator() {
  const SurfaceScreen& s = *active;
  if (const auto share = LossShare(*s.losses, project.input.supplyPower)) *s.share = *share;
  return 0;
}

// The layer count as it stands, cut to what the rows can hold.
int LayersShown() { return std::clamp<int>(*active->layerCount, 0, kMaxLayers); }

// A temperature at col 30 and its bar: 50 °C a cell from column 40.
void ShowChartRow(int row, Float6 t) {
  ui::ShowReal(30, row, t, 9, 3);
  ui::WriteAt(kChartColumn, row, std::string(40, ' '));
  // Far beyond the screen either way the bar is only clipped; keep the
  // column count within what an int holds.
  const int cells = static_cast<int>(std::clamp(std::trunc(t / kDegreesPerCell), -100.0, 100.0));
  const int y = row * ui::cellHeight + 8;
  platform::Gfx().Line(kChartColumn * ui::cellWidth, y, (kChartColumn + cells) * ui::cellWidth, y);
}

// Leaving: the total follows from the three surfaces once this one has losses.
void UpdateTotal(const SurfaceScreen& s) {
  if (*s.losses == 0) return;
  project.losses.totalHeatLosses = TotalLosses(project);
  ui::EnableMainItem(ui::MainItem::kTotalHeatLosses, true);
  if (s.surface == Surface::kSideWall || project.losses.sideWallLosses != 0)
    ui::EnableMainItem(ui::MainItem::kElectrical, true);
}

}  // namespace

void RunSurfaceScreen(const SurfaceScreen& screen) {
  active = &screen;
  warned = {};
  if (MeltingRateGiven(project)) *screen.mode = kComputedMode;
  ui::SetTitle(screen.title);
  ui::ClearWindow();
  if (*screen.layerCount == 0)
    ClearLayers(project, screen.surface);
  else if (*screen.mode == kComputedMode)
    screen.compute();
  ui::WriteAt(5, 1, "Způsob stanovení ztrát:"_k);
  ui::InStr(31, 1, *screen.mode, 10, LossModeValidator, LossModePickList, ui::kEditable);
  ui::InReal(36, 3, *screen.share, 9, 3, ShareValidator, ui::NoAction, ui::kHidden);
  ui::InReal(36, 4, *screen.losses, 9, 3, LossesValidator, ui::NoAction, ui::kHidden);
  screen.createFields();
  LossModeValidator();
  if (*screen.mode == kComputedMode) LayerCountValidator();
  ui::EditForm();
  UpdateTotal(screen);
  ui::SetTitle("");
  ui::ClearWindow();
  active = nullptr;
}

int LayerCountValidator() {
  const SurfaceScreen& s = *active;
  const int n = *s.layerCount;
  if (n < 1 || n > kMaxLayers) return kLayerCountField;
  for (int i = 1; i <= kMaxLayers; ++i) {
    const int state = i <= n ? ui::kEditable : ui::kHidden;
    for (int f = 0; f < s.fieldsPerLayer; ++f)
      ui::SetFieldState(s.firstLayerField + (i - 1) * s.fieldsPerLayer + f, state);
    if (i <= n) {
      ui::ShowInt(1, 14 + i, i, 1);
    } else {
      ui::WriteAt(0, 14 + i, std::string(76, ' '));
    }
  }
  if (s.countClearsLayers) ClearLayersAfter(project, s.surface, n);
  ui::WriteAt(0, 21, std::string(76, ' '));
  ui::WriteAt(3, 15 + n, s.outerName);
  s.compute();
  return 0;
}

int LayerNameValidator() {
  const int field = CurrentFieldNumber();
  const bool found = TakeMaterial(project, active->surface, LayerOfField(field));
  active->compute();
  return found ? 0 : field;
}

int LayerThicknessValidator() {
  const int field = CurrentFieldNumber();
  const bool given = LayerRecord(project, active->surface, LayerOfField(field)).thickness != 0;
  active->compute();
  return given ? 0 : field;
}

int LayerMaterialHelp() {
  const int layer = LayerOfField(CurrentFieldNumber());
  if (const int k = PickMaterial(active->materialTitle, active->materialHint))
    NameLayer(project, active->surface, layer, k);
  return 0;
}

int RecomputeValidator() {
  active->compute();
  return 0;
}

void Blank(std::initializer_list<BlankRun> runs) {
  for (const BlankRun& run : runs) ui::WriteAt(run.column, run.row, std::string(static_cast<size_t>(run.count), ' '));
}

void BlankLayerRows() {
  const SurfaceScreen& s = *active;
  const int n = LayersShown();
  for (int i = 1; i <= n; ++i) {
    Blank({{14 + i, 0, 76}});
    for (int f = 0; f < s.fieldsPerLayer; ++f)
      ui::SetFieldState(s.firstLayerField + (i - 1) * s.fieldsPerLayer + f, ui::kHidden);
  }
  Blank({{15 + n, 1, 74}});
}

void WriteChartScale(std::string_view heading) {
  ui::WriteAt(1, 12, heading);
  ui::WriteAt(1, 13, "--------------------------------------+----------+---------+---------+---->");
  const int y = 13 * ui::cellHeight + 6;
  platform::Gfx().Line(ui::cellWidth, y, 75 * ui::cellWidth + 5, y);
}

void ShowChart(const SurfaceResult& r, Float6 inner, Float6 outer) {
  ShowChartRow(14, inner);
  for (int i = 1; i <= r.layers; ++i) ShowChartRow(14 + i, r.wall.Mean(i - 1));
  ShowChartRow(15 + r.layers, outer);
}

bool AnnounceOutcome(const SurfaceResult& r) {
  switch (r.outcome) {
    case Outcome::kIncomplete:
      return false;
    case Outcome::kNoDepth:
      ui::WriteAt(5, 8, "Není zadána hloubka kelímku!              "_k);
      return false;
    case Outcome::kZeroConductivity:
      ui::MessageBox(std::string("Nulová tepelná vodivost vrstvy "_k) + std::to_string(r.wall.zeroLayer) +
                     std::string(" - oprav materiál!"_k));
      return false;
    case Outcome::kUndefined:
      ui::MessageBox("Výsledek nelze určit-špatné materiálové konstanty"_k);
      return false;
    case Outcome::kDone:
      break;
  }
  if (r.notConverged) ui::MessageBox(active->notConvergedMessage);
  return true;
}

void WarnOverheated(const SurfaceResult& r) {
  for (int i = 1; i <= kMaxLayers; ++i) {
    std::optional<Overheating>& shown = warned[static_cast<size_t>(i - 1)];
    if (std::find(r.overheated.begin(), r.overheated.end(), i) == r.overheated.end()) {
      shown.reset();  // cooled down: heating up again is news
      continue;
    }
    const Overheating now = {MaterialNumber(LayerRecord(project, active->surface, i).material),
                             r.wall.t[static_cast<size_t>(i - 1)]};
    if (shown == now) continue;
    shown = now;
    ui::Beep();
    ui::MessageBox(std::string(active->overheatedPrefix) + std::to_string(i) +
                   std::string(" je větší než dovolená! "_k));
  }
}

}  // namespace thermal
