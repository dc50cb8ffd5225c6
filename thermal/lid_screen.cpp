/*
 * Fills in the lid part of the common surface screen: its texts, its fields and how its results
 * are shown. CreateFields makes the fields hidden, OpenComputed reveals them with the slag
 * temperature derived from the melt, and BlankComputed hides them again and wipes their rows.
 * Edits lead through the validators to a new computation, whose outcome ShowResults draws.
 */
#include "platform/codepage.h"
#include "platform/keys.h"
#include "state/project_state.h"
#include "thermal/screens.h"
#include "thermal/surface_screen.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace thermal {

namespace {

// Field numbers after the common ones, in creation order; two per layer.
enum LidField : int {
  // CreateFields has to create the fields in this very order. OpenComputed and BlankComputed also
  // loop from the layer count to the opening time, so these numbers must stay without gaps.
  kAmbientTemperatureField = kLayerCountField + 1,
  kEmissivityField,
  kOpeningTimeField,
  kFirstLayerField,
};

// The fixed texts beside the computed rows.
constexpr ui::Label kComputedLabels[] = {
    {5, 3, "Celkový počet vrstev      =                "_k},
    {5, 4, "Teplota okolí         [°C]=                "_k},
    {5, 5, "Teplota taveniny      [°C]="_k},
    {5, 6, "Teplota strusky       [°C]="_k},
    {5, 7, "Emisivita              [-]="_k},
    {5, 8, "Poměrná doba otevření  [%]="_k},
};

constexpr SurfaceTexts kTexts = {
    .title = " Tepelné ztráty víkem a povrchem taveniny "_k,
    .lossesLabel = "Ztráty víkem a povrchem   [kW]="_k,
    .restriction = "Zadané ztráty dovoleny jen při známém výkonu zdroje! "_k,
    .outerName = "okolí"_k,
    .materialTitle = " Konstanty žáruvzdorných a izolačních materiálů "_k,
    .materialHint = "Editace tepelných parametrů materiálů"_k,
    .notConvergedMessage = "Výsledek zatížený chybou-špatné materiálové konstanty"_k,
    .overheatedPrefix = "Teplote vrstvy ",
};

class LidScreen : public SurfaceScreen {
 public:
  explicit LidScreen(state::ProjectState& p) : SurfaceScreen(p, Surface::kLid, kTexts, {kFirstLayerField, 2, false}) {}

 private:
  void ShowResults(const SurfaceResult& r) override {
    // The chart spans slag to ambient temperature, the same two ends ComputeLid uses for the
    // layers, not the melt temperature.
    ShowChart(r, p_.losses.slagTemperature, p_.losses.ambientTemperature);
    ui::WriteAt(5, 9, "Tepelné ztráty víkem pece            [kW]="_k);
    ui::ShowReal(47, 9, r.lidConduction, 9, 3);
    ui::WriteAt(5, 10, "Tepelné ztráty zářením               [kW]="_k);
    ui::ShowReal(47, 10, r.radiation, 9, 3);
    ui::WriteAt(5, 11, "Celkové ztráty víkem a zářením       [kW]="_k);
    // The total comes from the project state, while the two parts above come from the result
    // passed in.
    ui::ShowReal(47, 11, p_.losses.lidSurfaceLosses, 9, 3);
  }

  void OpenComputed() override {
    for (int field = kLayerCountField; field <= kOpeningTimeField; ++field) ui::SetFieldState(field, ui::kEditable);
    ui::WriteLabels(kComputedLabels);
    ui::ShowReal(32, 5, p_.input.tk, 9, 3);
    // Must run before the next line shows the slag temperature: a melt at 1600 °C gives slag at
    // 1500 °C.
    SlagOfMelt(p_);
    ui::ShowReal(32, 6, p_.losses.slagTemperature, 9, 3);
    WriteChartScale("Nr   název   tloušťka[m]   tepl.[°C]  0         500      1000      1500 [°C]"_k);
    ui::WriteAt(3, 14, "struska");
    // Called directly with its result dropped, so opening the computed part treats the stored
    // count like a typed one.
    LayerCountValidator();
  }

  void BlankComputed() override {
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
    // Both 0 and 100 are refused, and a refused value returns before Compute, so nothing is
    // recomputed from it.
    if (!OpeningTimeAccepted(p_.losses.openingTime))
      return ui::Refuse(kOpeningTimeField, "Doba otevření musí ležet mezi 0 a 100 %"_k);
    Compute();
    return 0;
  }

  // F1 on the emissivity: Enter takes the value recommended for slag.
  int EmissivityHint() {
    ui::OpenWindow(43, 2, 77, 6, " Emisivita "_k, ui::listColours);
    ui::WriteAt(1, 1, "Doporučená emisivita strusky:0.5"_k);
    // Another key closes the window and leaves the emissivity as it was.
    if (ui::ReadKeyCode() == platform::kEnter) p_.losses.emissivity = kSlagEmissivity;
    ui::CloseWindow();
    return 0;
  }

  void CreateFields() override {
    ui::InInt(35, 3, p_.losses.lidLayerCount, 2, Act(&LidScreen::LayerCountValidator), ui::NoAction, ui::kHidden);
    ui::InReal(32, 4, p_.losses.ambientTemperature, 9, 3, Act(&LidScreen::RecomputeValidator), ui::NoAction,
               ui::kHidden);
    ui::InReal(32, 7, p_.losses.emissivity, 9, 3, Act(&LidScreen::RecomputeValidator),
               [this] { return EmissivityHint(); }, ui::kHidden);
    ui::InReal(32, 8, p_.losses.openingTime, 9, 3, [this] { return OpeningTimeValidator(); }, ui::NoAction,
               ui::kHidden);
    // The layer fields come last and in layer order: with two per layer, layer i starts at
    // kFirstLayerField + 2·(i - 1), so layer 3 starts 4 numbers after layer 1.
    for (int i = 1; i <= kMaxLayers; ++i) CreateLayerFields(i, 19);
  }
};

}  // namespace

void LidLossesScreen(state::ProjectState& p) { LidScreen(p).Run(); }

}  // namespace thermal
