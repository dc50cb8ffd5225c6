/*
 * Drives the screen of one lined surface from opening to leaving, for whatever subclass supplies
 * the computed branch. Run creates the form, applies the stored loss mode and edits until the form
 * ends; during editing the field validators do the work. They act on the project record, and those
 * of the layer fields call Compute, which runs the design step, reports its outcome and shows the
 * results. Field numbers tie it together: they follow creation order, and validators return them
 * to say where the cursor goes, 0 meaning accepted.
 */
#include "thermal/surface_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "design/steps.h"
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "state/project_state.h"
#include "thermal/materials_screen.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/menu.h"

namespace thermal {

namespace {

constexpr int kChartColumn = 40;
// 1500 °C is 30 cells, so its bar ends at column 70, where the last + of WriteChartScale's scale
// stands.
constexpr Float6 kDegreesPerCell = 50;

// A temperature at col 30 and its bar: 50 °C a cell from column 40.
void ShowChartRow(int row, Float6 t) {
  ui::ShowReal(30, row, t, 9, 3);
  // Wipes the old bar first, as a shorter new one would leave its end standing.
  ui::WriteAt(kChartColumn, row, std::string(40, ' '));
  // Far beyond the screen either way the bar is only clipped; keep the
  // column count within what an int holds.
  const int cells = static_cast<int>(std::clamp(std::trunc(t / kDegreesPerCell), -100.0, 100.0));
  const int y = row * ui::cellHeight + 8;
  platform::Gfx().Line(kChartColumn * ui::cellWidth, y, (kChartColumn + cells) * ui::cellWidth, y);
}

}  // namespace

SurfaceScreen::SurfaceScreen(state::ProjectState& p, Surface surface, const SurfaceTexts& texts, LayerFields layers)
    : p_(p), surface_(surface), record_(RecordOf(p, surface)), texts_(texts), layers_(layers) {}

void SurfaceScreen::Run() {
  // A given melting rate rules out entered losses, so a stored entered mode is switched before
  // anything reads it.
  if (MeltingRateGiven(p_)) record_.mode = kLossModes.Text(LossMode::kComputed);
  const bool computed = kLossModes.Holds(record_.mode, LossMode::kComputed);
  ui::SetTitle(texts_.title);
  ui::ClearWindow();
  if (record_.layerCount == 0)
    ClearLayers(p_, surface_);
  else if (computed)
    Compute();
  ui::WriteAt(5, 1, "Způsob stanovení ztrát:"_k);
  ui::InStr(31, 1, record_.mode, 10, Act(&SurfaceScreen::LossModeValidator), Act(&SurfaceScreen::LossModePickList),
            ui::kEditable);
  ui::InReal(36, 3, record_.share, 9, 3, Act(&SurfaceScreen::ShareValidator), ui::NoAction, ui::kHidden);
  ui::InReal(36, 4, record_.losses, 9, 3, Act(&SurfaceScreen::LossesValidator), ui::NoAction, ui::kHidden);
  CreateFields();
  // Run by hand once: the other fields were created hidden, and this opens the ones the stored
  // mode needs.
  LossModeValidator();
  if (computed) LayerCountValidator();
  ui::EditForm();
  UpdateTotal();
  ui::SetTitle("");
  ui::ClearWindow();
}

int SurfaceScreen::LossModePickList() {
  std::vector<std::string> texts = {std::string(kLossModes.Shown(LossMode::kComputed))};
  // Last in the list, so leaving it out does not shift the numbering: choice 1 is kComputed (0),
  // choice 2 kEntered (1), and 0 keeps the mode.
  if (SupplyPowerGiven(p_)) texts.emplace_back(kLossModes.Shown(LossMode::kEntered));
  if (const int choice = ui::Pick(47, 2, 77, 5, " Způsob stanovení ztrát "_k, texts))
    record_.mode = kLossModes.Text(static_cast<LossMode>(choice - 1));
  return 0;
}

int SurfaceScreen::LossModeValidator() {
  const std::optional<LossMode> mode = kLossModes.Of(record_.mode);
  if (mode == LossMode::kEntered) {
    if (MeltingRateGiven(p_)) {
      ui::MessageBox(texts_.restriction);
      return kLossModeField;
    }
    design::ShareOfSurface(p_, surface_);
    ui::SetFieldState(kShareField, ui::kEditable);
    ui::SetFieldState(kLossesField, ui::kEditable);
    ui::WriteAt(5, 3, "Podíl ztrát z výkonu zdroje[%]="_k);
    ui::WriteAt(5, 4, texts_.lossesLabel);
    BlankComputed();
    return 0;
  }
  if (mode == LossMode::kComputed) {
    ui::SetFieldState(kShareField, ui::kHidden);
    ui::SetFieldState(kLossesField, ui::kHidden);
    OpenComputed();
    return 0;
  }
  return ui::Refuse(kLossModeField, "Vyber způsob stanovení ztrát ze seznamu (F1)"_k);
}

int SurfaceScreen::ShareValidator() {
  return design::SurfaceOfShare(p_, surface_) ? 0 : ui::Refuse(kShareField, "Podíl musí ležet mezi 0 a 100 %"_k);
}

int SurfaceScreen::LossesValidator() {
  design::ShareOfSurface(p_, surface_);
  return 0;
}

// The layer count as it stands, cut to what the rows can hold.
int SurfaceScreen::LayersShown() const { return std::clamp<int>(record_.layerCount, 0, kMaxLayers); }

// Leaving: the total follows from the three surfaces once this one has losses.
void SurfaceScreen::UpdateTotal() {
  // Losses of 0 count as not yet found: the total and the menu stay as they are.
  if (record_.losses == 0) return;
  design::TotalOfSurfaces(p_);
  ui::EnableMainItem(ui::MainItem::kTotalHeatLosses, true);
  // Leaving the bottom screen first enables only the total; the electrical item waits for side
  // wall losses.
  if (surface_ == Surface::kSideWall || p_.losses.sideWallLosses != 0)
    ui::EnableMainItem(ui::MainItem::kElectrical, true);
}

int SurfaceScreen::LayerCountValidator() {
  const int n = record_.layerCount;
  if (n < 1 || n > kMaxLayers) return ui::Refuse(kLayerCountField, "Počet vrstev je 1 až 6"_k);
  // Goes through all six rows, so that cutting the count from 5 to 3 also hides and blanks what
  // layers 4 and 5 had shown.
  for (int i = 1; i <= kMaxLayers; ++i) {
    const int state = i <= n ? ui::kEditable : ui::kHidden;
    for (int f = 0; f < layers_.perLayer; ++f) ui::SetFieldState(layers_.first + (i - 1) * layers_.perLayer + f, state);
    if (i <= n) {
      ui::ShowInt(1, 14 + i, i, 1);
    } else {
      ui::WriteAt(0, 14 + i, std::string(76, ' '));
    }
  }
  if (layers_.countClears) ClearLayersAfter(p_, surface_, n);
  // Row 21 is where the outer row stands with six layers; the loop above reaches only row 20.
  ui::WriteAt(0, 21, std::string(76, ' '));
  ui::WriteAt(3, 15 + n, texts_.outerName);
  Compute();
  return 0;
}

int SurfaceScreen::LayerNameValidator(int layer, int field) {
  // Taken before computing, so that Compute sees the new material's constants.
  const bool found = TakeMaterial(p_, surface_, layer);
  Compute();
  return found ? 0 : ui::Refuse(field, "Materiál není v seznamu: vyber ho (F1)"_k);
}

int SurfaceScreen::LayerThicknessValidator(int layer, int field) {
  const bool given = LayerRecord(p_, surface_, layer).thickness != 0;
  Compute();
  return given ? 0 : ui::Refuse(field, ui::kValueNeeded);
}

int SurfaceScreen::LayerMaterialHelp(int layer) {
  // Only the name is set here; the constants follow when LayerNameValidator runs as the field is
  // left.
  if (const int k = PickMaterial(p_, texts_.materialTitle, texts_.materialHint)) NameLayer(p_, surface_, layer, k);
  return 0;
}

int SurfaceScreen::RecomputeValidator() {
  Compute();
  return 0;
}

void SurfaceScreen::CreateLayerFields(int layer, int thicknessColumn) {
  // The thickness field is created right after the name, hence name + 1 below; creation must go
  // layer by layer for the numbers to hold.
  const int name = layers_.first + (layer - 1) * layers_.perLayer;
  ui::InStr(3, 14 + layer, LayerName(p_, surface_, layer), 13,
            [this, layer, name] { return LayerNameValidator(layer, name); },
            [this, layer] { return LayerMaterialHelp(layer); }, ui::kHidden);
  ui::InReal(thicknessColumn, 14 + layer, LayerRecord(p_, surface_, layer).thickness, 6, 3,
             [this, layer, name] { return LayerThicknessValidator(layer, name + 1); }, ui::NoAction, ui::kHidden);
}

void SurfaceScreen::Compute() {
  const SurfaceResult r = design::SurfaceThroughLayers(p_, surface_);
  if (!AnnounceOutcome(r)) return;
  ShowResults(r);
  WarnOverheated(r);
}

void SurfaceScreen::Blank(std::initializer_list<BlankRun> runs) {
  for (const BlankRun& run : runs) ui::WriteAt(run.column, run.row, std::string(static_cast<size_t>(run.count), ' '));
}

void SurfaceScreen::BlankLayerRows() {
  const int n = LayersShown();
  for (int i = 1; i <= n; ++i) {
    Blank({{14 + i, 0, 76}});
    for (int f = 0; f < layers_.perLayer; ++f)
      ui::SetFieldState(layers_.first + (i - 1) * layers_.perLayer + f, ui::kHidden);
  }
  Blank({{15 + n, 1, 74}});
}

void SurfaceScreen::WriteChartScale(std::string_view heading) {
  ui::WriteAt(1, 12, heading);
  ui::WriteAt(1, 13, "--------------------------------------+----------+---------+---------+---->");
  const int y = 13 * ui::cellHeight + 6;
  platform::Gfx().Line(ui::cellWidth, y, 75 * ui::cellWidth + 5, y);
}

void SurfaceScreen::ShowChart(const SurfaceResult& r, Float6 inner, Float6 outer) {
  ShowChartRow(14, inner);
  // Layer i shows the mean of its two faces: t[0] = 1600 and t[1] = 1200 put 1400 on row 15.
  for (int i = 1; i <= r.layers; ++i) ShowChartRow(14 + i, r.wall.Mean(i - 1));
  ShowChartRow(15 + r.layers, outer);
}

// Each warning shows once while its outcome holds in a run of the form, so
// that leaving one field after another does not repeat it.
bool SurfaceScreen::AnnounceOutcome(const SurfaceResult& r) {
  // Every layer is passed, not just the failing one: a false condition makes Warn forget the text,
  // so a layer that was mended can be reported again.
  for (int i = 1; i <= kMaxLayers; ++i)
    ui::Warn(r.outcome == Outcome::kZeroConductivity && r.wall.zeroLayer == i,
             std::string("Nulová tepelná vodivost vrstvy "_k) + std::to_string(i) +
                 std::string(" - oprav materiál!"_k));
  ui::Warn(r.outcome == Outcome::kUndefined, "Výsledek nelze určit-špatné materiálové konstanty"_k);
  switch (r.outcome) {
    // Unfinished layers are normal while the form is being filled in, so kIncomplete says nothing.
    case Outcome::kIncomplete:
    case Outcome::kZeroConductivity:
    case Outcome::kUndefined:
      return false;
    case Outcome::kNoDepth:
      ui::WriteAt(5, 8, "Není zadána hloubka kelímku!              "_k);
      return false;
    case Outcome::kDone:
      break;
  }
  // An unconverged result is still shown, with this warning.
  ui::Warn(r.notConverged, texts_.notConvergedMessage);
  return true;
}

void SurfaceScreen::WarnOverheated(const SurfaceResult& r) {
  for (int i = 1; i <= kMaxLayers; ++i) {
    std::optional<Overheating>& shown = warned_[static_cast<size_t>(i - 1)];
    if (std::find(r.overheated.begin(), r.overheated.end(), i) == r.overheated.end()) {
      shown.reset();  // cooled down: heating up again is news
      continue;
    }
    const Overheating now = {MaterialNumber(LayerRecord(p_, surface_, i).material),
                             r.wall.t[static_cast<size_t>(i - 1)]};
    // Exact comparison suffices for a plain repeat: the same input gives the same temperature. If
    // a change in another layer moves this hot face, the warning comes again.
    if (shown == now) continue;
    shown = now;
    ui::Beep();
    ui::MessageBox(std::string(texts_.overheatedPrefix) + std::to_string(i) +
                   std::string(" je větší než dovolená! "_k));
  }
}

}  // namespace thermal
