/*
 * Runs the interactive form for the conductor's profile and dimensions, working directly on the
 * project state. Run writes the labels and stored values, installs the field table and F2 handler,
 * and hands control to the form editor. The field checks refuse impossible values and otherwise
 * recompute the winding, while the profile check also redraws the sketch and decides which field
 * row 15 shows. The F1 chooser and the F2 catalogue write to the same state members the fields
 * point at. When the form ends the winding is adopted, and only then are the dependent main-menu
 * items enabled.
 */
#include "electrical/conductor_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "design/steps.h"
#include "electrical/conductor.h"
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace electrical {

namespace {

// These numbers tie the rows of Fields() to the SetFieldState and Refuse calls, so a new field
// needs both an entry here and a row there.
enum FieldNo : int {
  kProfileField = 1,
  kDrgField,
  kLzField,
  kSpacingField,
  kDwField,
  kHField,
  kWindingHeightField,
  kKcuField,
};

// --- Sketches ----------------------------------------------------------------

constexpr int kOutline = 7;
constexpr int kHatch = 6;
constexpr int kCentreMark = 4;

// The height in pixels of a radius r drawn round on this adapter.
int Vertical(int r) { return static_cast<int>(std::lround(r * platform::Gfx().AspectRatio())); }

// Pixels relative to the client area, from a centre.
class Sketch {
 public:
  // Pattern and colour are set on the shared graphics object, so a sketch does not depend on what
  // was drawn before it.
  explicit Sketch(int cx, int cy) : cx_(cx), cy_(cy), g_(platform::Gfx()) {
    g_.SetLinePattern(platform::kSolidLine);
    g_.SetColour(kOutline);
  }
  void Line(int x1, int y1, int x2, int y2) { g_.Line(cx_ + x1, cy_ + y1, cx_ + x2, cy_ + y2); }
  void Box(int x1, int y1, int x2, int y2) { g_.Rectangle(cx_ + x1, cy_ + y1, cx_ + x2, cy_ + y2); }
  void Circle(int r) { g_.Circle(cx_, cy_, r); }
  // The upper half of a circle of radius r about the centre.
  void UpperArc(int r) {
    // Each chord spans 7.5 degrees. Neighbouring chords compute their common point from the same
    // step number, so the arc has no gaps through which a fill could leak.
    constexpr int kSteps = 24;
    for (int k = 0; k < kSteps; ++k) {
      const auto point = [&](int step) {
        const double a = std::numbers::pi * step / kSteps;
        // Only y takes the aspect ratio, and it is negated because pixel rows grow downwards.
        // Steps 0 and 24 give (r, 0) and (-r, 0), which is where the bar's vertical sides begin.
        return std::pair{static_cast<int>(std::lround(r * std::cos(a))),
                         -static_cast<int>(std::lround(r * g_.AspectRatio() * std::sin(a)))};
      };
      const auto [x1, y1] = point(k);
      const auto [x2, y2] = point(k + 1);
      Line(x1, y1, x2, y2);
    }
  }
  // The fill spreads until it meets kOutline, so the outline must already be closed and in that
  // colour, and (x, y) must lie inside the wall, not on a line or in the channel. The sketches
  // call this before adding the centre mark and dimensions.
  void Hatch(int x, int y) {
    g_.SetFillStyle(platform::kSlashFill, kHatch);
    g_.FloodFill(cx_ + x, cy_ + y, kOutline);
  }
  // The outline colour is restored at the end because the dimension lines that follow rely on it.
  void CentreMark() {
    g_.SetColour(kCentreMark);
    Line(-3, 0, 3, 0);
    Line(0, -3, 0, 3);
    g_.SetColour(kOutline);
  }
  // A dimension line from (x1, y1) to (x2, y2) with end ticks, and its label.
  void Dimension(int x1, int y1, int x2, int y2, std::string_view label, int lx, int ly) {
    Line(x1, y1, x2, y2);
    // A line that is not horizontal is taken as vertical and gets horizontal ticks.
    if (y1 == y2) {
      Line(x1, y1 - 3, x1, y1 + 3);
      Line(x2, y2 - 3, x2, y2 + 3);
    } else {
      Line(x1 - 3, y1, x1 + 3, y1);
      Line(x2 - 3, y2, x2 + 3, y2);
    }
    g_.OutText(cx_ + lx, cy_ + ly, label);
  }

 private:
  int cx_, cy_;
  platform::Graphics& g_;
};

// Each sketch is centred on (cx, cy); dimension lines above and beside it.

// A bar 70 pixels wide and high under a semicircle, with a round channel of
// 50 at the semicircle's centre.
void DrawBarProfile(int cx, int cy) {
  const int top = Vertical(35), hole = Vertical(25);
  // Moves the semicircle's centre up so that the whole shape is centred on cy. It reaches from
  // -top to 70 about that centre; with an aspect ratio of 1, top is 35 and the shift 17, giving cy
  // - 52 to cy + 53.
  Sketch s(cx, cy - (70 - top) / 2);
  s.UpperArc(35);
  s.Line(-35, 0, -35, 70);
  s.Line(-35, 70, 35, 70);
  s.Line(35, 70, 35, 0);
  s.Circle(25);
  s.Hatch(0, 50);
  s.CentreMark();
  s.Dimension(-35, -top - 10, 35, -top - 10, "lz", 40, -top - 14);
  s.Dimension(45, -top, 45, 70, "h", 50, 30);
  s.Dimension(-25, 0, -4, 0, "dv", -22, -10);
  // The wall is measured at the crown, from the top of the arc to the top of the channel, so both
  // ends need the vertical scaling.
  s.Dimension(-45, -top, -45, -hole, "drg", -72, -top - 2);
}

// A rectangle 80 by 40 with a channel inset by 8.
void DrawTubeProfile(int cx, int cy) {
  Sketch s(cx, cy);
  s.Box(-40, -20, 40, 20);
  s.Box(-32, -12, 32, 12);
  // The wall lies between x = -40 and -32, so -36 starts the fill midway in it.
  s.Hatch(-36, 0);
  s.Dimension(-40, -30, 40, -30, "lz", 45, -34);
  s.Dimension(-32, 0, 32, 0, "lzv", -10, 3);
  s.Dimension(52, -20, 52, 20, "h", 57, -3);
  s.Dimension(-50, -12, -50, 12, "hv", -70, -3);
}

// A circle of 70 pixels with a concentric channel of 50.
void DrawRoundTubeProfile(int cx, int cy) {
  Sketch s(cx, cy);
  s.Circle(35);
  s.Circle(25);
  s.Hatch(30, 0);
  s.CentreMark();
  const int top = Vertical(35);
  s.Dimension(-35, -top - 10, 35, -top - 10, "lz", 40, -top - 14);
  s.Dimension(-25, 0, -4, 0, "dv", -22, -10);
}

// A number outside 1 to 3 draws nothing.
void DrawProfile(int profile, int cx, int cy) {
  switch (profile) {
    case 1:
      DrawBarProfile(cx, cy);
      break;
    case 2:
      DrawTubeProfile(cx, cy);
      break;
    case 3:
      DrawRoundTubeProfile(cx, cy);
      break;
    default:
      break;
  }
}

// --- Profile chooser (F1 on the profile) -------------------------------------------

constexpr std::array<int, 3> kChooserSketchX = {89, 239, 400};
// Sketch centres are in pixels, label positions in text columns. Entry k of each chooser array
// belongs to profile k + 1, so the arrays must change together.
constexpr int kChooserSketchY = 109;
constexpr std::array<int, 3> kChooserLabelColumn = {10, 30, 50};
constexpr std::array<std::string_view, 3> kChooserLabels = {" Profil 1 ", " Profil 2 ", " Profil 3 "};

// Rewrites all three labels on each call, so the one selected before loses its swapped colours.
// The colours come from the top window, so the chooser's window must already be open.
void DrawChooserLabels(int selected) {
  const ui::Window& w = *ui::topWindow;
  for (int k = 1; k <= 3; ++k) {
    const bool on = k == selected;
    const size_t i = static_cast<size_t>(k - 1);
    ui::WriteColoured(kChooserLabelColumn[i], 11, kChooserLabels[i], on ? w.textColour : w.background,
                      on ? w.background : w.textColour);
  }
}

// --- Layout ------------------------------------------------------------------

constexpr std::array<ui::Label, 15> kLabels = {{
    {2, 1, "Číslo profilu:"_k},
    {2, 3, "Vstupní hodnoty:"_k},
    {4, 4, "Počet závitů  [-]="_k},
    {4, 5, "Poč.par.větví [-]="_k},
    {4, 6, "Výška vodiče  [m]~"_k},
    {4, 7, "Mez. mezi záv.[m]~"_k},
    {4, 8, "Výšk.vinutí l1[m]="_k},
    {2, 10, "Tloušťka vodiče ze strany vsázky :"_k},
    {4, 11, "drg optimální [m]="_k},
    {4, 12, "drg           [m]="},
    {4, 13, "lz            [m]="},
    {4, 14, "Vzdal.mezi zv.[m]="},
    {2, 18, "Vypočtené hodnoty:"_k},
    {4, 19, "Výšk.vinutí l1[m]="_k},
    {4, 20, "Čin.plnění Kcu[-]="_k},
}};

// The left column of each profile's pick list.
constexpr std::array<int, 3> kCatalogueLeft = {36, 30, 46};

// Label of row 15 by profile. The third entry is blank and longer than the others, so it wipes
// whatever profile 1 or 2 left there.
constexpr std::array<std::string_view, 3> kExtraLabels = {"dv            [m]="_k, "h             [m]="_k,
                                                          "                          "};

// Six characters, the width of the numbers in this column, so the dash ends where their last digit
// would.
constexpr std::string_view kNoValue = "     -";

void ShowOptional(int row, const std::optional<Float6>& v) {
  if (v)
    ui::ShowReal(23, row, *v, 6, 4);
  else
    ui::WriteAt(23, row, kNoValue);
}

// Keeps no copy of the values: fields, checks and catalogue all act on the referenced project
// state.
class Screen {
 public:
  explicit Screen(state::ProjectState& p) : p_(p) {}

  void Run() {
    ui::SetTitle(" Výběr vodiče "_k);
    ui::ClearWindow();
    ui::WriteLabels(kLabels);
    ui::ShowReal(23, 4, p_.conductor.turnCount, 6, 1);
    ui::ShowReal(23, 5, p_.conductor.parallelBranches, 6, 0);
    ShowOptional(6, ImpliedConductorHeight(p_));
    ShowOptional(7, ImpliedTurnGap(p_));
    ui::ShowReal(23, 8, p_.dimensions.l1, 6, 4);
    ui::ShowReal(23, 11, p_.input.drgOpt, 6, 4);
    // Draws the sketch and row 15 label for a profile stored earlier. Zero means none is chosen
    // yet, which the check would refuse.
    if (p_.conductor.profileNumber != 0) ProfileCheck();

    ui::InFields(Fields());
    // Fields() declares both row 15 fields hidden, so the one the stored profile uses is opened
    // after the table is installed. Profile 3 leaves both hidden.
    if (p_.conductor.profileNumber == 1) ui::SetFieldState(kDwField, ui::kEditable);
    if (p_.conductor.profileNumber == 2) ui::SetFieldState(kHField, ui::kEditable);
    ui::SetKeyHint(2, "Rozměry vodičů"_k);
    ui::fKeyHandler[2] = ui::Act(this, &Screen::ProfileCatalogue);

    ui::EditForm();
    // The handler is bound to this Screen, a temporary that is gone once the screen ends, so it
    // must not stay installed.
    ui::fKeyHandler[2] = ui::NoAction;
    ui::ClearKeyHint(2);

    design::AdoptWinding(p_);
    // The product is nonzero only if all six values are, so one missing value leaves the menu
    // items as they were; nothing is disabled here. The test comes after AdoptWinding and so reads
    // the state that call leaves.
    if (p_.conductor.profileNumber * p_.input.drg * p_.conductor.lz * p_.conductor.turnSpacing * p_.dimensions.l1 *
            p_.electrical.Kcu !=
        0)
      for (const ui::MainItem item : {ui::MainItem::kElectricalResults, ui::MainItem::kCompensation,
                                      ui::MainItem::kCooling, ui::MainItem::kShieldOrShunts, ui::MainItem::kPrint})
        ui::EnableMainItem(item, true);
    ui::SetTitle("");
    ui::ClearWindow();
  }

 private:
  // Enter stores the selected number and Esc leaves the old one. The sketch and the row 15 field
  // are not touched here; that is the work of ProfileCheck.
  int ProfileChooser() {
    ui::OpenWindow(10, 2, 77, 15, " Profily vodičů "_k, ui::listColours);
    for (size_t k = 0; k < kChooserSketchX.size(); ++k)
      DrawProfile(static_cast<int>(k) + 1, kChooserSketchX[k], kChooserSketchY);
    // The selection starts at profile 1 whatever profile is stored.
    int selected = 1;
    for (;;) {
      DrawChooserLabels(selected);
      const int key = ui::ReadKeyCode();
      if (key == platform::kHome) {
        selected = 1;
      } else if (key == platform::kEnd) {
        selected = 3;
      } else if (key == platform::kLeft) {
        // The arrows wrap round: left from 1 goes to 3, and right from 3 goes to 1.
        selected = selected == 1 ? 3 : selected - 1;
      } else if (key == platform::kRight) {
        selected = selected == 3 ? 1 : selected + 1;
      } else if (key == platform::kEnter) {
        p_.conductor.profileNumber = static_cast<int16_t>(selected);
        break;
      } else if (key == platform::kEsc) {
        break;
      } else {
        ui::Beep();
      }
    }
    ui::CloseWindow();
    return 0;
  }

  // --- Catalogue (F2) ------------------------------------------------------------

  int ProfileCatalogue() {
    const int profile = p_.conductor.profileNumber;
    // Without a valid profile there is no catalogue, and profile - 1 could not index
    // kCatalogueLeft.
    if (profile < 1 || profile > 3) return 0;
    const int choice =
        ui::Pick(kCatalogueLeft[static_cast<size_t>(profile - 1)], 15, 77, 22, "", CatalogueLines(profile), 1);
    if (const auto d = CatalogueRow(profile, choice - 1)) {
      p_.conductor.lz = d->lz;
      p_.input.drg = d->drg;
      // Only the dimension the profile uses is present: dw for profile 1, h for profile 2. The
      // other keeps its earlier value.
      if (d->dw) p_.conductor.dw = *d->dw;
      if (d->h) p_.conductor.h = *d->h;
    }
    return 0;
  }

  // --- Checks ----------------------------------------------------------------------

  void RunConductorGeometry() {
    design::Winding(p_);
    // Reads the height just computed by the call above. The message is only a warning: the calling
    // check still returns 0 and the entered value stays.
    if (WindingTooShort(p_.electrical.windingHeight, p_.dimensions.l2, p_.dimensions.d2))
      ui::MessageBox("Výška vinutí l1 je příliš malá, změň lz nebo mezizávitovou vzdálenost !"_k);
  }

  // Serves both as the field's check and as the drawing step when the screen opens with a stored
  // profile.
  int ProfileCheck() {
    const int profile = p_.conductor.profileNumber;
    if (profile < 1 || profile > 3) return ui::Refuse(kProfileField, "Číslo profilu je 1, 2 nebo 3"_k);
    auto& g = platform::Gfx();
    g.SetFillStyle(platform::kSolidFill, ui::topWindow->background);
    // Clears the previous sketch together with its labels. The new one is centred at x = 515,
    // midway between 400 and 630.
    g.Bar(400, 20, 630, 250);
    DrawProfile(profile, 515, 130);
    ui::WriteAt(4, 15, kExtraLabels[static_cast<size_t>(profile - 1)]);
    // Both fields occupy row 15, so at most one may be open. Profile 3 needs neither, as its
    // channel follows from lz and drg.
    ui::SetFieldState(kDwField, profile == 1 ? ui::kEditable : ui::kHidden);
    ui::SetFieldState(kHField, profile == 2 ? ui::kEditable : ui::kHidden);
    return 0;
  }

  // Written as a negated comparison, the test also refuses a value that is not a number.
  int DrgCheck() {
    // A negative wall can come from the input values' wider field.
    if (!(p_.input.drg > 0)) return ui::Refuse(kDrgField, "drg musí být větší než 0"_k);
    RunConductorGeometry();
    return 0;
  }

  int LzCheck() {
    if (p_.conductor.lz == 0) return ui::Refuse(kLzField, ui::kValueNeeded);
    // While dw is still 0 a positive lz passes, so lz can be entered before dv.
    if (p_.conductor.profileNumber == 1 && p_.conductor.lz <= p_.conductor.dw)
      return ui::Refuse(kLzField, "lz musí být větší než dv"_k);
    // Two walls must leave room for a channel: with drg = 0.002, an lz of 0.004 is refused, while
    // 0.005 leaves 0.001.
    if (p_.conductor.profileNumber != 1 && p_.conductor.lz <= 2 * p_.input.drg)
      return ui::Refuse(kLzField, "lz musí být větší než 2·drg"_k);
    RunConductorGeometry();
    return 0;
  }

  // Zero counts as not entered, and no geometry is computed from it.
  int SpacingCheck() {
    if (p_.conductor.turnSpacing == 0) return ui::Refuse(kSpacingField, ui::kValueNeeded);
    RunConductorGeometry();
    return 0;
  }

  // Repeats the lz and dv comparison from the other side, since either field may be the last one
  // changed. While lz is 0 no positive dv is accepted.
  int DwCheck() {
    if (p_.conductor.dw == 0) return ui::Refuse(kDwField, ui::kValueNeeded);
    if (p_.conductor.lz <= p_.conductor.dw) return ui::Refuse(kDwField, "dv musí být menší než lz"_k);
    RunConductorGeometry();
    return 0;
  }

  int HCheck() {
    if (p_.conductor.h == 0) return ui::Refuse(kHField, ui::kValueNeeded);
    // The upper and lower walls take 2·drg of the height, so an equal h would leave a channel of
    // height 0.
    if (p_.conductor.h <= 2 * p_.input.drg) return ui::Refuse(kHField, "h musí být větší než 2·drg"_k);
    RunConductorGeometry();
    return 0;
  }

  // Each row points straight at a state member, so whatever changes that member changes what the
  // field refers to. The rows for dw and h share one position and start hidden. The last two hold
  // computed results and have no check.
  std::array<ui::FieldRow, 8> Fields() {
    const auto act = [this](int (Screen::*f)()) { return ui::Act(this, f); };
    return {{
        {kProfileField, 21, 1, &p_.conductor.profileNumber, 1, 0, act(&Screen::ProfileCheck),
         act(&Screen::ProfileChooser)},
        {kDrgField, 23, 12, &p_.input.drg, 6, 4, act(&Screen::DrgCheck)},
        {kLzField, 23, 13, &p_.conductor.lz, 6, 4, act(&Screen::LzCheck)},
        {kSpacingField, 23, 14, &p_.conductor.turnSpacing, 6, 4, act(&Screen::SpacingCheck)},
        {kDwField, 23, 15, &p_.conductor.dw, 6, 4, act(&Screen::DwCheck), {}, ui::kHidden},
        {kHField, 23, 15, &p_.conductor.h, 6, 4, act(&Screen::HCheck), {}, ui::kHidden},
        {kWindingHeightField, 23, 19, &p_.electrical.windingHeight, 6, 4},
        {kKcuField, 23, 20, &p_.electrical.KcuComputed, 6, 4},
    }};
  }

  state::ProjectState& p_;
};

}  // namespace

void ConductorChoiceScreen(state::ProjectState& p) { Screen(p).Run(); }

}  // namespace electrical
