/*
 * Fills in the side walls' part of the common surface screen: its texts, its fields and the
 * drawing and blanking of its computed branch. SurfaceScreen::Run drives it through the overrides:
 * CreateFields once, OpenComputed or BlankComputed as the loss mode is applied, and ShowResults
 * after a computation that has results.
 */
#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/screens.h"
#include "thermal/surface_screen.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace thermal {

namespace {

// Field numbers after the common ones, in creation order; two per layer.
enum SideWallField : int { kInductorTemperatureField = kLayerCountField + 1, kFirstLayerField };

// The fixed texts beside the computed rows.
constexpr ui::Label kComputedLabels[] = {
    {5, 3, "Celkový počet vrstev      =             "_k},
    {5, 4, "Teplota induktoru     [°C]=             "_k},
    {5, 5, "Teplota taveniny      [°C]="_k},
    {5, 7, "Síla kelímku                 [m]="_k},
};

constexpr SurfaceTexts kTexts = {
    .title = " Tepelné ztráty bočními stěnami pece "_k,
    .lossesLabel = "Ztr. bočními stěnami pece [kW]="_k,
    .restriction = "Zadané ztráty dovoleny jen při známém výkonu zdroje! "_k,
    .outerName = "Induktor",
    .materialTitle = " Parametry izolačních a ohnivzdorných materiálů "_k,
    .materialHint = "Editace tepelných parametrů materiálů"_k,
    .notConvergedMessage = "Výsledek zatížený chybou-špatné materiálové konstanty"_k,
    .overheatedPrefix = "Teplota vrstvy ",
};

class SideWallScreen : public SurfaceScreen {
 public:
  // Layer fields start at number 6, two per layer, so layer 3 has name field 10 and thickness
  // field 11.
  explicit SideWallScreen(state::ProjectState& p)
      : SurfaceScreen(p, Surface::kSideWall, kTexts, {kFirstLayerField, 2, true}) {}

 private:
  void ShowResults(const SurfaceResult& r) override {
    ShowChart(r, p_.input.tk, p_.losses.inductorTemperature);
    ui::WriteAt(5, 7, "Tloušťka kelímku             [m]="_k);
    ui::ShowReal(38, 7, p_.dimensions.g, 9, 3);
    // Also overwrites the missing-depth message, which AnnounceOutcome puts on this row.
    ui::WriteAt(5, 8, "Tepelné ztráty stěnami pece  [kW]="_k);
    ui::ShowReal(38, 8, p_.losses.sideWallLosses, 9, 3);
  }

  void OpenComputed() override {
    ui::SetFieldState(kLayerCountField, ui::kEditable);
    ui::SetFieldState(kInductorTemperatureField, ui::kEditable);
    // The first two labels end in blanks up to column 44 and so wipe the share and loss values
    // shown on rows 3 and 4.
    ui::WriteLabels(kComputedLabels);
    ui::ShowReal(32, 5, p_.input.tk, 9, 3);
    ui::ShowReal(38, 7, p_.dimensions.g, 9, 3);
    WriteChartScale("Nr   název      šířka[m] teplota[°C]  0         500      1000      1500 [°C]"_k);
    ui::WriteAt(3, 14, p_.input.metalName);
    // Comes last, since it draws the layer rows and computes. Its verdict is dropped: with a count
    // of 0 the layer rows just stay hidden.
    LayerCountValidator();
  }

  void BlankComputed() override {
    ui::SetFieldState(kLayerCountField, ui::kHidden);
    ui::SetFieldState(kInductorTemperatureField, ui::kHidden);
    // Rows 3 and 4 are left out: LossModeValidator has already written the labels of the entered
    // losses there.
    Blank({{5, 5, 40}, {7, 5, 42}, {8, 5, 42}, {12, 1, 76}, {13, 1, 76}, {14, 1, 76}});
    BlankLayerRows();
  }

  void CreateFields() override {
    ui::InInt(35, 3, p_.losses.sideLayerCount, 2, Act(&SideWallScreen::LayerCountValidator), ui::NoAction,
              ui::kHidden);
    ui::InReal(32, 4, p_.losses.inductorTemperature, 9, 3, Act(&SideWallScreen::RecomputeValidator), ui::NoAction,
               ui::kHidden);
    for (int i = 1; i <= kMaxLayers; ++i) CreateLayerFields(i, 19);
  }
};

}  // namespace

void SideWallLossesScreen(state::ProjectState& p) { SideWallScreen(p).Run(); }

}  // namespace thermal
