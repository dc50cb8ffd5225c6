/*
 * Runs the form for the magnetic shunts beside a plan view of the furnace. As the fields point
 * into the design's record, leaving one with the common check recomputes everything from what is
 * stored there, and the outcome is reported by warnings that never hold the user in a field. The
 * ratio has a check of its own, and F2 offers the transformer sheets for as long as this form is
 * open. The sketch is drawn from fixed measures and does not follow the values typed.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "design/steps.h"
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "shielding/shielding_screen.h"
#include "shielding/shunts.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shielding {

namespace {

// Field numbers, in creation order.
enum FieldNo : int {
  // These run from 1 to 23 in the order of the rows in Fields, which must be kept in step.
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

// The first seven stand in the left column and the rest in the right one. Each shares its line
// with the field that Fields places there, so moving a label means moving its row as well.
constexpr std::array<ui::Label, 23> kTexts = {{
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
  // The origin is scaled together with the offset, and rounding comes last: at a ratio of 0.5, y =
  // 20 lands on (270 + 20) · 0.5 = 145.
  int Y(double y) const { return static_cast<int>(std::lround((kOriginY + y) * aspect_)); }

  void Line(double x1, double y1, double x2, double y2) const { platform::Gfx().Line(X(x1), Y(y1), X(x2), Y(y2)); }
  // The radius is passed unscaled, because the graphics layer applies the aspect ratio to circles
  // itself.
  void Circle(int radius) const { platform::Gfx().Circle(X(0), Y(0), radius); }
  void Fill(double x, double y, const platform::FillMask& mask, int colour) const {
    auto& g = platform::Gfx();
    g.SetFillStyle(mask, colour);
    // The fill spreads until it meets the text colour, so the outline around the seed must already
    // be drawn in it.
    g.FloodFill(X(x), Y(y), ui::topWindow->textColour);
  }
  // A w × h rectangle centred at (x, y), turned by `degrees`, filled solid.
  void Shunt(double x, double y, double w, double h, double degrees, int colour) const {
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    // The corners go round the rectangle in order, so that joining neighbours draws its sides and
    // not its diagonals.
    const std::array<std::pair<double, double>, 4> corners = {{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2},
                                                               {-w / 2, h / 2}}};
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto [x1, y1] = corners[k];
      // The remainder leads from the last corner back to the first and closes the outline, which
      // the fill relies on.
      const auto [x2, y2] = corners[(k + 1) % corners.size()];
      // Turned about the centre, then shifted. For 20 × 14 at 45° the corner (-10, -7) moves to
      // about (-2.1, -12.0). As y grows downwards, a positive angle turns clockwise on the screen.
      Line(x + x1 * c - y1 * s, y + x1 * s + y1 * c, x + x2 * c - y2 * s, y + x2 * s + y2 * c);
    }
    // The centre is inside the rectangle at every angle, so it can serve as the seed.
    Fill(x, y, platform::kSolidFill, colour);
  }
  void Text(double x, double y, std::string_view text) const { platform::Gfx().OutText(X(x), Y(y), text); }

 private:
  static constexpr int kOriginX = 140, kOriginY = 270;
  double aspect_;
};

// Light backslashes, the crucible's hatching in plan.
constexpr platform::FillMask kLightBackslashes = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// x and y give the centre, measured from the middle of the furnace; w and h are the sides before
// turning.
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

struct SketchLabel {
  double x, y;
  std::string_view text;
};

constexpr std::array<SketchLabel, 5> kLabels = {{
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
  // The rings grow outwards, and each seed lies between two radii already drawn: 46 between 38 and
  // 55, 76 between 60 and 93, 95 between 93 and 97. A changed radius may need its seed moved.
  v.Circle(38);
  v.Fill(20, 0, platform::kSolidFill, 4);  // melt
  v.Circle(55);
  v.Fill(46, 0, kLightBackslashes, 6);  // crucible
  v.Circle(60);
  v.Circle(93);
  v.Fill(76, 0, platform::kSolidFill, 5);  // lining
  v.Circle(97);
  v.Fill(95, 0, platform::kSolidFill, 13);  // inductor
  // The packs must follow the ring fills. The one at (70, 0) covers x from 60 to 80, so if it were
  // drawn earlier the lining's seed at 76 would fall inside it and colour only that box.
  for (const ShuntBox& b : kShuntBoxes) v.Shunt(b.x, b.y, b.w, b.h, b.degrees, 14);
  // 120 is the diameter of the circle of radius 60.
  ui::DrawHDimension(v.X(-60), v.Y(120), 120);
  // This line and the next measure the pack at (-78, 0), 20 wide and 40 high.
  ui::DrawHDimension(v.X(-88), v.Y(-30), 20);
  // The length is taken as a difference of two scaled positions, because the pack's height shrinks
  // with the aspect ratio: at 0.5 its 40 units become 145 - 125 = 20 pixels.
  ui::DrawVDimension(v.X(-105), v.Y(-20), v.Y(20) - v.Y(-20));
  v.Line(63, 0, 80, 0);
  for (const SketchLabel& l : kLabels) v.Text(l.x, l.y, l.text);
}

class Screen {
 public:
  explicit Screen(state::ProjectState& p) : p_(p), shunts_(p.shunts) {}

  void Run() {
    ui::SetTitle(" Bočníky "_k);
    ui::ClearWindow();
    DrawPlanView();
    // Must come before the fields are set up, so that the form starts from the record as this step
    // leaves it.
    design::OpenShunts(p_);
    ui::WriteLabels(kTexts);
    ui::InFields(Fields());
    ui::SetKeyHint(2, "Transformátorové plechy"_k);
    // The handler holds a pointer to this object, which is gone once Run has returned; it is
    // therefore taken back right after the form closes, together with its hint.
    ui::fKeyHandler[2] = [this] { return ChooseSheet(); };
    ui::EditForm();
    ui::fKeyHandler[2] = ui::NoAction;
    ui::ClearKeyHint(2);
    ui::SetTitle("");
    ui::ClearWindow();
  }

 private:
  // Each warning shows once while its condition holds in this visit.
  int Recompute() {
    // The result carries one status, so at most one of the first three warnings applies; the
    // density and induction flags are tested separately and may both hold. Returning 0 accepts the
    // field in every case.
    const ShuntResult r = design::ShuntLosses(p_);
    ui::Warn(r.status == ShuntStatus::kOutOfTable, "Bočníky-parametr mimo rozsah"_k);
    ui::Warn(r.status == ShuntStatus::kNoRoom, "Mezery nenechávají místo pro bočníky!"_k);
    ui::Warn(r.status == ShuntStatus::kUndefined, "S těmito hodnotami nelze bočníky spočítat!"_k);
    ui::Warn(r.densityTooHigh, "Příliš velká hustota výkonu!"_k);
    ui::Warn(r.inductionTooHigh, "Příliš vysoká magnetická indukce!"_k);
    return 0;
  }

  // Only the height follows the ratio; the losses wait for another field.
  int RatioCheck() {
    design::ShuntHeight(p_);
    return 0;
  }

  // Advice only: a key closes the window and no value is taken over.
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
    if (const int k = ui::Pick(1, 15, 77, 22, kSheetHeader, items)) TakeSheet(p_, kSheets[static_cast<size_t>(k - 1)]);
    return 0;
  }

  // Every field 9 wide with 3 decimals; display-only where there is no check.
  std::array<ui::FieldRow, 23> Fields() {
    const ui::Action compute = [this] { return Recompute(); };
    const auto row = [](int number, int column, int line, ui::Field::Variable v, ui::Action check = {},
                        ui::Action help = {}) {
      // A row given no check gets an empty action, and that is what makes it display-only.
      return ui::FieldRow{number, column, line, v, 9, 3, std::move(check), std::move(help)};
    };
    // shuntInduction is shown twice, once as a result and once beside the loss number it belongs
    // to. The supply frequency comes from the input data and can only be read here.
    return {{
        row(kRatioField, 26, 1, &shunts_.shuntHeightRatio, [this] { return RatioCheck(); },
            [this] { return RatioHelp(); }),
        row(kHeightCalcShown, 26, 2, &shunts_.shuntHeightCalc),
        row(kHeightField, 26, 3, &shunts_.shuntHeight, compute),
        row(kGapField, 26, 4, &shunts_.shuntGap, compute),
        row(kMpField, 26, 5, &shunts_.mp, compute),
        row(kMbField, 26, 6, &shunts_.mb, compute),
        row(kCountField, 26, 7, &shunts_.shuntCount, compute),
        row(kLossNumberField, 66, 1, &shunts_.sheetLossNumber, compute),
        row(kLossFrequencyField, 66, 2, &shunts_.sheetLossFrequency, compute),
        row(kLossInductionField, 66, 3, &shunts_.sheetLossInduction, compute),
        row(kMaxInductionField, 66, 4, &shunts_.sheetMaxInduction, compute),
        row(kFillField, 66, 5, &shunts_.shuntFillFactor, compute),
        row(kDlbCalcShown, 66, 6, &shunts_.dlbCalc),
        row(kSzbCalcShown, 66, 7, &shunts_.szbCalc),
        row(kDlbField, 66, 8, &shunts_.dlb, compute),
        row(kSzbField, 66, 9, &shunts_.szb, compute),
        row(kMbActualShown, 66, 10, &shunts_.mbActual),
        row(kInductionShown, 66, 11, &shunts_.shuntInduction),
        // Typed over by each calculation.
        row(kWorkingLossNumberField, 66, 12, &shunts_.shuntLossNumber, compute),
        row(kFrequencyShown, 66, 13, &p_.input.supplyFrequency),
        row(kWorkingInductionShown, 66, 14, &shunts_.shuntInduction),
        row(kLossesShown, 66, 15, &shunts_.shuntLosses),
        row(kDensityShown, 66, 16, &shunts_.shuntLossDensity),
    }};
  }

  state::ProjectState& p_;
  // Refers to p_.shunts itself, so what is typed is at once what the design steps work with.
  state::Shunts& shunts_;
};

}  // namespace

void ShowShuntScreen(state::ProjectState& p) { Screen(p).Run(); }

}  // namespace shielding
