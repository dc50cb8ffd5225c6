#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/graphics.h"
#include "shielding/shielding_screen.h"
#include "shielding/shunts.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shielding {

namespace {

using state::project;

// Field numbers, in creation order.
enum FieldNo : int {
  kRatioField = 1,
  kHeightCalcShown,
  kHeightField,
  kGapField,
  kMpField,
  kMbField,
  kCountField,
  kLossNumberField,
  kLossFrequencyField,
  kLossInductionField,
  kMaxInductionField,
  kFillField,
  kDlbCalcShown,
  kSzbCalcShown,
  kDlbField,
  kSzbField,
  kMbActualShown,
  kInductionShown,
  kWorkingLossNumberField,
  kFrequencyShown,
  kWorkingInductionShown,
  kLossesShown,
  kDensityShown,
};

struct Text {
  int column, row;
  std::string_view text;
};

constexpr std::array<Text, 23> kTexts = {{
    {2, 1, "Výš.boč/výš.indukt. [-]="_k},
    {2, 2, "Vypoč. výš. bočníku [m]="_k},
    {2, 3, "Výška bočníku       [m]="_k},
    {2, 4, "Mezera ind.-bočník  [m]="_k},
    {2, 5, "Mezera na přívody mp[m]="_k},
    {2, 6, "Mezera mezi boč.  mb[m]="_k},
    {2, 7, "Počet bočníků       [-]="_k},
    {40, 1, "Ztrátové čislo      [W/kg]="_k},
    {40, 2, " - pro kmitočet       [Hz]="_k},
    {40, 3, " - pro indukci         [T]="_k},
    {40, 4, "Maximální indukce      [T]="_k},
    {40, 5, "Činitel plnění bočníků [-]="_k},
    {40, 6, "Vyp. délka bočníků  dlb[m]="_k},
    {40, 7, "Vyp. šířka bočníků  szb[m]="_k},
    {40, 8, "Délka bočníků       dlb[m]="_k},
    {40, 9, "Šířka bočníků       szb[m]="_k},
    {40, 10, "Skutečná mezera      mb[m]="_k},
    {40, 11, "Magnetická indukce     [T]="_k},
    {40, 12, "Ztrátové číslo      [W/kg]="_k},
    {40, 13, " - pro kmitočet       [Hz]="_k},
    {40, 14, " - pro indukci         [T]="_k},
    {40, 15, "Výkonové ztráty       [kW]="_k},
    {40, 16, "Hustota ztrát       [W/m²]="_k},
}};

// --- Sketch -----------------------------------------------------------------

// A plan view about the pixel origin (140, 270) of the client area. Every
// vertical coordinate is scaled by the adapter's aspect ratio, as circles
// are, so that the view is round on either adapter.
class PlanView {
 public:
  PlanView() : aspect_(platform::Gfx().AspectRatio()) {}

  int X(double x) const { return kOriginX + static_cast<int>(std::lround(x)); }
  int Y(double y) const { return static_cast<int>(std::lround((kOriginY + y) * aspect_)); }

  void Line(double x1, double y1, double x2, double y2) const { platform::Gfx().Line(X(x1), Y(y1), X(x2), Y(y2)); }
  void Circle(int radius) const { platform::Gfx().Circle(X(0), Y(0), radius); }
  void Fill(double x, double y, const platform::FillMask& mask, int colour) const {
    auto& g = platform::Gfx();
    g.SetFillStyle(mask, colour);
    g.FloodFill(X(x), Y(y), ui::topWindow->textColour);
  }
  // A w × h rectangle centred at (x, y), turned by `degrees`, filled solid.
  void Shunt(double x, double y, double w, double h, double degrees, int colour) const {
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const std::array<std::pair<double, double>, 4> corners = {{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2},
                                                               {-w / 2, h / 2}}};
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto [x1, y1] = corners[k];
      const auto [x2, y2] = corners[(k + 1) % corners.size()];
      Line(x + x1 * c - y1 * s, y + x1 * s + y1 * c, x + x2 * c - y2 * s, y + x2 * s + y2 * c);
    }
    Fill(x, y, platform::kSolidFill, colour);
  }
  void Text(double x, double y, std::string_view text) const { platform::Gfx().OutText(X(x), Y(y), text); }

 private:
  static constexpr int kOriginX = 140, kOriginY = 270;
  double aspect_;
};

// Light backslashes, the crucible's hatching in plan.
constexpr platform::FillMask kLightBackslashes = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

struct ShuntBox {
  double x, y, w, h, degrees;
};

// Where the sheet packs stand around the inductor; the turned ones are as
// large as the one beside the current leads.
constexpr std::array<ShuntBox, 8> kShuntBoxes = {{
    {0, -78, 40, 20, 0},
    {0, 78, 40, 20, 0},
    {-78, 0, 20, 40, 0},
    {70, 0, 20, 14, 0},
    {-63, -33, 20, 14, 45},
    {49, 76, 20, 14, 45},
    {-49, 76, 20, 14, 45},
    {63, -33, 20, 14, 45},
}};

struct Label {
  double x, y;
  std::string_view text;
};

constexpr std::array<Label, 5> kLabels = {{
    {-10, 108, "d1z"},
    {40, -100, "mb"},
    {100, -5, "mp"},
    {-118, -40, "szb"},
    {-131, -3, "dlb"},
}};

void DrawPlanView() {
  auto& g = platform::Gfx();
  g.SetColour(ui::topWindow->textColour);
  const PlanView v;
  v.Line(-5, 0, 5, 0);
  v.Line(0, -5, 0, 5);
  v.Circle(38);
  v.Fill(20, 0, platform::kSolidFill, 4);  // melt
  v.Circle(55);
  v.Fill(46, 0, kLightBackslashes, 6);  // crucible
  v.Circle(60);
  v.Circle(93);
  v.Fill(76, 0, platform::kSolidFill, 5);  // lining
  v.Circle(97);
  v.Fill(95, 0, platform::kSolidFill, 13);  // inductor
  for (const ShuntBox& b : kShuntBoxes) v.Shunt(b.x, b.y, b.w, b.h, b.degrees, 14);
  ui::DrawHDimension(v.X(-60), v.Y(120), 120);
  ui::DrawHDimension(v.X(-88), v.Y(-30), 20);
  ui::DrawVDimension(v.X(-105), v.Y(-20), v.Y(20) - v.Y(-20));
  v.Line(63, 0, 80, 0);
  for (const Label& l : kLabels) v.Text(l.x, l.y, l.text);
}

// --- Calculation ------------------------------------------------------------

void Recompute() {
  const ShuntResult r = ComputeShuntLosses(project);
  switch (r.status) {
    case ShuntStatus::kOutOfTable:
      ui::MessageBox("Bočníky-parametr mimo rozsah"_k);
      break;
    case ShuntStatus::kNoRoom:
      ui::MessageBox("Mezery nenechávají místo pro bočníky!"_k);
      break;
    case ShuntStatus::kUndefined:
      ui::MessageBox("S těmito hodnotami nelze bočníky spočítat!"_k);
      break;
    case ShuntStatus::kNotComputed:
    case ShuntStatus::kRequiredOnly:
    case ShuntStatus::kComputed:
      break;
  }
  StoreShunts(project, r);
  if (r.densityTooHigh) ui::MessageBox("Příliš velká hustota výkonu!"_k);
  if (r.inductionTooHigh) ui::MessageBox("Příliš vysoká magnetická indukce!"_k);
}

// --- Checks and helps ---------------------------------------------------------

// Only the height follows the ratio; the losses wait for another field.
int RatioCheck() {
  project.shunts.shuntHeightCalc = project.shunts.shuntHeightRatio * project.dimensions.l1;
  return 0;
}

int RunCalculation() {
  Recompute();
  return 0;
}

int RatioHelp() {
  ui::OpenWindow(27, 2, 77, 6, " Dovolené hodnoty parametru "_k, ui::listColours);
  ui::WriteAt(2, 1, "Výška bočníku/wýška induktoru = 1.1 - 1.2"_k);
  ui::ReadKeyCode();
  ui::CloseWindow();
  return 0;
}

// F2: the sheet's four values; the losses follow when a field is next left.
int ChooseSheet() {
  std::vector<std::string> items;
  for (const Sheet& s : kSheets) items.emplace_back(s.text);
  if (const int k = ui::Pick(1, 15, 77, 22, kSheetHeader, items))
    TakeSheet(project, kSheets[static_cast<size_t>(k - 1)]);
  return 0;
}

// --- Fields -------------------------------------------------------------------

struct FieldRow {
  FieldNo no;
  int column, row;
  ui::Field::Variable variable;
  int (*check)(), (*help)();  // display-only where there is no check
};

constexpr std::array<FieldRow, 23> kFields = {{
    {kRatioField, 26, 1, &project.shunts.shuntHeightRatio, RatioCheck, RatioHelp},
    {kHeightCalcShown, 26, 2, &project.shunts.shuntHeightCalc, nullptr, nullptr},
    {kHeightField, 26, 3, &project.shunts.shuntHeight, RunCalculation, ui::NoAction},
    {kGapField, 26, 4, &project.shunts.shuntGap, RunCalculation, ui::NoAction},
    {kMpField, 26, 5, &project.shunts.mp, RunCalculation, ui::NoAction},
    {kMbField, 26, 6, &project.shunts.mb, RunCalculation, ui::NoAction},
    {kCountField, 26, 7, &project.shunts.shuntCount, RunCalculation, ui::NoAction},
    {kLossNumberField, 66, 1, &project.shunts.sheetLossNumber, RunCalculation, ui::NoAction},
    {kLossFrequencyField, 66, 2, &project.shunts.sheetLossFrequency, RunCalculation, ui::NoAction},
    {kLossInductionField, 66, 3, &project.shunts.sheetLossInduction, RunCalculation, ui::NoAction},
    {kMaxInductionField, 66, 4, &project.shunts.sheetMaxInduction, RunCalculation, ui::NoAction},
    {kFillField, 66, 5, &project.shunts.shuntFillFactor, RunCalculation, ui::NoAction},
    {kDlbCalcShown, 66, 6, &project.shunts.dlbCalc, nullptr, nullptr},
    {kSzbCalcShown, 66, 7, &project.shunts.szbCalc, nullptr, nullptr},
    {kDlbField, 66, 8, &project.shunts.dlb, RunCalculation, ui::NoAction},
    {kSzbField, 66, 9, &project.shunts.szb, RunCalculation, ui::NoAction},
    {kMbActualShown, 66, 10, &project.shunts.mbActual, nullptr, nullptr},
    {kInductionShown, 66, 11, &project.shunts.shuntInduction, nullptr, nullptr},
    // Typed over by each calculation.
    {kWorkingLossNumberField, 66, 12, &project.shunts.shuntLossNumber, RunCalculation, ui::NoAction},
    {kFrequencyShown, 66, 13, &project.input.supplyFrequency, nullptr, nullptr},
    {kWorkingInductionShown, 66, 14, &project.shunts.shuntInduction, nullptr, nullptr},
    {kLossesShown, 66, 15, &project.shunts.shuntLosses, nullptr, nullptr},
    {kDensityShown, 66, 16, &project.shunts.shuntLossDensity, nullptr, nullptr},
}};

static_assert(ui::NumberedInOrder(kFields, &FieldRow::no), "the checks name fields by their place in kFields");

}  // namespace

void ShowShuntScreen() {
  ui::SetTitle(" Bočníky "_k);
  ui::ClearWindow();
  DrawPlanView();
  // A closed furnace has no shield.
  project.shield.shieldLosses = 0;
  for (const Text& t : kTexts) ui::WriteAt(t.column, t.row, t.text);
  for (const FieldRow& f : kFields)
    ui::InCheckedField(f.column, f.row, f.variable, 9, 3, f.check, f.help);
  ui::SetKeyHint(2, "Transformátorové plechy"_k);
  ui::fKeyHandler[2] = ChooseSheet;
  ui::EditForm();
  ui::fKeyHandler[2] = ui::NoAction;
  ui::ClearKeyHint(2);
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace shielding
