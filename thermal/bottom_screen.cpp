/*
 * Form screen that shows the heat lost through the furnace bottom, layer by layer, and lets the
 * user edit the data behind it. It hands the bottom's texts, field numbering and drawing to
 * SurfaceScreen and is started through Run(). Fields are created hidden, revealed together with
 * the sketch and labels, and hidden again when the computed part is blanked. Entries and results
 * are kept in the project state, not in the screen object.
 */
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "state/project_state.h"
#include "thermal/screens.h"
#include "thermal/surface_screen.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace thermal {

namespace {

// Light back-slashes for the two slabs under the crucible.
constexpr platform::FillMask kSlabFill = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// Field numbers after the common ones, in creation order; three per layer.
enum BottomField : int { kAmbientTemperatureField = kLayerCountField + 1, kFirstLayerField };
constexpr int kFieldsPerLayer = 3;

// The fixed texts beside the computed rows.
constexpr ui::Label kComputedLabels[] = {
    {5, 3, "Celkový počet vrstev   =                "_k},
    {5, 4, "Teplota okolí         [°C]=                "_k},
    {5, 5, "Teplota lázně         [°C]="_k},
    {5, 7, "Vnější průměr kelímku        [m]="_k},
};

constexpr SurfaceTexts kTexts = {
    .title = " Tepelné ztráty dnem pece "_k,
    .lossesLabel = "Ztráty dnem pece          [kW]="_k,
    .restriction = "Zadané ztráty dovoleny jen při známém výkonu zdroje!"_k,
    .outerName = "okolí"_k,
    .materialTitle = " Konstanty ohnivzdorných a izolačních materiálů "_k,
    .materialHint = "Editace tepelných parametrů materiálů "_k,
    .notConvergedMessage = "Výsldek zatížený chybou-špatné materiálové konstanty"_k,
    .overheatedPrefix = "Teplota vrstvy ",
};

// The fill spreads from (x, y) until it meets the window's text colour, so the outline must
// already be drawn, closed and in that colour, with the seed inside it. DrawSketch() seeds one
// pixel in from each box corner: box 405, 110 is filled from 406, 111.
void FillSlab(int x, int y, int colour) {
  auto& g = platform::Gfx();
  g.SetFillStyle(kSlabFill, colour);
  g.FloodFill(x, y, ui::topWindow->textColour);
}

// Drawn right after the legend, in its colour, which bounds the fills.
void DrawSketch() {
  ui::WriteAt(64, 5, "Průměr"_k);
  ui::WriteAt(64, 6, "vnější"_k);
  ui::WriteAt(64, 7, "vnitřní"_k);
  ui::DrawCrucible(410, 10, 15, 20);
  ui::DrawBox(405, 110, 85, 15);
  FillSlab(406, 111, 10);
  ui::DrawBox(400, 125, 95, 15);
  FillSlab(401, 126, 2);
  ui::DrawHDimension(405, 150, 85);
  ui::DrawHDimension(400, 160, 95);
}

class BottomScreen : public SurfaceScreen {
 public:
  explicit BottomScreen(state::ProjectState& p)
      : SurfaceScreen(p, Surface::kBottom, kTexts, {kFirstLayerField, kFieldsPerLayer, false}) {}

 private:
  void ShowResults(const SurfaceResult& r) override {
    ShowChart(r, p_.input.tk, p_.losses.ambientTemperature);
    ui::WriteAt(5, 8, "Tepelné ztráty dnem pece    [kW]="_k);
    // The total is read from the project state, not from r, so it must be stored there before this
    // is called.
    ui::ShowReal(38, 8, p_.losses.bottomLosses, 9, 3);
  }

  void OpenComputed() override {
    DrawSketch();
    ui::SetFieldState(kLayerCountField, ui::kEditable);
    ui::SetFieldState(kAmbientTemperatureField, ui::kEditable);
    ui::WriteLabels(kComputedLabels);
    // Bath temperature and outer crucible diameter are shown as plain values; this screen creates
    // no field for them.
    ui::ShowReal(32, 5, p_.input.tk, 9, 3);
    ui::ShowReal(38, 7, p_.dimensions.d1v, 9, 3);
    WriteChartScale("Nr   název    síla[m] prům[m] Tep[°C] 0         500      1000      1500 [°C]"_k);
    ui::WriteAt(3, 14, p_.input.metalName);
    // Run by hand as the last step, so that the layer count already stored is handled like one
    // just entered.
    LayerCountValidator();
  }

  void BlankComputed() override {
    ui::SetFieldState(kLayerCountField, ui::kHidden);
    ui::SetFieldState(kAmbientTemperatureField, ui::kHidden);
    auto& g = platform::Gfx();
    g.SetFillStyle(platform::kSolidFill, ui::topWindow->background);
    g.Bar(50 * ui::cellWidth, ui::cellHeight - 8, 78 * ui::cellWidth, 13 * ui::cellHeight);
    Blank({{5, 5, 42}, {6, 5, 42}, {7, 5, 42}, {8, 5, 42}, {12, 1, 76}, {13, 1, 76}, {14, 1, 76}, {15, 1, 76}});
    BlankLayerRows();
  }

  int DiameterValidator(int layer, int field) {
    // Read before Compute(), so the verdict rests on what was entered even if computing changes
    // the array. Layers count from 1, the array from 0.
    const bool given = p_.lining.bottomLayerDiameters[static_cast<size_t>(layer - 1)] != 0;
    Compute();
    return given ? 0 : ui::Refuse(field, ui::kValueNeeded);
  }

  void CreateFields() override {
    ui::InInt(35, 3, p_.losses.bottomLayerCount, 2, Act(&BottomScreen::LayerCountValidator), ui::NoAction,
              ui::kHidden);
    ui::InReal(32, 4, p_.losses.ambientTemperature, 9, 3, Act(&BottomScreen::RecomputeValidator), ui::NoAction,
               ui::kHidden);
    for (int i = 1; i <= kMaxLayers; ++i) {
      CreateLayerFields(i, 16);
      // The diameter is the last of a layer's three fields, after the two that CreateLayerFields()
      // has to add first. Layer 1 gives kFirstLayerField + 2, layer 2 gives kFirstLayerField + 5.
      const int field = kFirstLayerField + (i - 1) * kFieldsPerLayer + 2;
      ui::InReal(23, 14 + i, p_.lining.bottomLayerDiameters[static_cast<size_t>(i - 1)], 6, 3,
                 [this, i, field] { return DiameterValidator(i, field); }, ui::NoAction, ui::kHidden);
    }
  }
};

}  // namespace

void BottomLossesScreen(state::ProjectState& p) { BottomScreen(p).Run(); }

}  // namespace thermal
