/*
 * Runs the form for the shield beside a sketch of its cross-section. The fields point straight
 * into the design's shield record, so an edit is at once visible to the design steps that the
 * checks call, and the results those steps store are what the display-only fields point to. A
 * check returns 0 to accept or the number of the field at fault. The helps fill in fields from
 * lists or from the advised minimum and leave the losses to the checks.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "design/steps.h"
#include "electrical/method_choice_screen.h"
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "shielding/shield.h"
#include "shielding/shielding_screen.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shielding {

namespace {

// Field numbers, in creation order.
enum FieldNo : int {
  // Numbering starts at 1 because a check's 0 means accepted. The rows in Fields carry these
  // numbers in the same order.
  kMethodField = 1,
  kMetalField,
  kConductivityField,
  kGekField,
  kLekField,
  kDekField,
  kLossesShown,
  kShareShown,
};

using Text = ui::Label;

constexpr std::array<Text, 8> kTexts = {{
    {3, 1, "Metoda určení ztrát ve vinutí"_k},
    {37, 3, "Materiál                   ="_k},
    {37, 4, "Vodivost stínění     [S/m] ="_k},
    {37, 5, "Rozměr gek             [m] ="_k},
    {37, 6, "Rozměr lek             [m] ="_k},
    {37, 7, "Rozměr dek             [m] ="_k},
    {37, 8, "Ztráty ve stínění     [kW] ="_k},
    {37, 9, "Ztr.ve sť./ výkon pece [%] ="_k},
}};

// --- Sketch -----------------------------------------------------------------

// The cross-section's origin in the client area, in pixels.
constexpr int kX = 90, kY = 95;

struct Fill {
  int x, y, colour;  // seed relative to the origin
};

// Each seed must lie strictly between drawn outlines. The shield's boxes run from -34 to 135 and
// from -30 to 131, so the wall is 4 pixels wide and its seeds sit in the middle, at -32 and 133.
constexpr std::array<Fill, 5> kFills = {{
    {-10, 24, 14},  // inductor
    {105, 24, 14},
    {-32, 2, 13},  // shield wall
    {133, 2, 13},
    {-28, 2, 5},  // inside the shield
}};

struct SketchLabel {
  int x, y;
  std::string_view text;
};

constexpr std::array<SketchLabel, 5> kLabels = {{
    {-60, 5, "gek"},
    {151, 60, "l1"},
    {175, 60, "lek"},
    {40, 140, "d1v"},
    {40, -30, "dek"},
}};

// Fills stop at the window's text colour, in which everything is drawn.
void DrawSketch() {
  auto& g = platform::Gfx();
  g.SetColour(ui::topWindow->textColour);
  ui::DrawCrucible(kX, kY, 20, 25);
  ui::DrawBox(kX - 3, kY, 2, 125);
  ui::DrawBox(kX + 101, kY, 2, 125);
  ui::DrawBox(kX - 12, kY + 22, 9, 90);
  ui::DrawBox(kX + 103, kY + 22, 9, 90);
  ui::DrawBox(kX - 30, kY, 161, 130);
  ui::DrawBox(kX - 34, kY, 169, 130);
  // All outlines must be closed before the first fill, or the colour would run out into the
  // window.
  for (const Fill& f : kFills) {
    g.SetFillStyle(platform::kSolidFill, f.colour);
    g.FloodFill(kX + f.x, kY + f.y, ui::topWindow->textColour);
  }
  // After the fills, so that the pointer to gek does not cut the wall's band.
  for (const SketchLabel& l : kLabels) g.OutText(kX + l.x, kY + l.y, l.text);
  g.Line(kX - 61, kY + 15, kX - 25, kY + 15);
  // The spans repeat the measures of the boxes: 105 between the two inductor sections, 161 across
  // the inside of the shield, 90 for the inductor's height and 130 for the shield's. A box that is
  // moved or resized needs its dimension line changed too.
  ui::DrawHDimension(kX - 2, kY + 150, 105);
  ui::DrawHDimension(kX - 30, kY - 20, 161);
  ui::DrawVDimension(kX + 149, kY + 22, 90);
  ui::DrawVDimension(kX + 173, kY, 130);
}

class Screen {
 public:
  explicit Screen(state::ProjectState& p) : p_(p), shield_(p.shield) {}

  void Run() {
    ui::SetTitle(" Elektromagnetické stínění "_k);
    ui::ClearWindow();
    DrawSketch();
    // Comes before the fields are set up, so that the form starts from the record as this step
    // leaves it.
    design::OpenShield(p_);
    for (const Text& t : kTexts) ui::WriteAt(t.column, t.row, t.text);
    ui::InFields(Fields());
    ui::EditForm();
    ui::SetTitle("");
    ui::ClearWindow();
  }

 private:
  void Recompute() {
    // Only kUndefined gives a warning. kNotComputed stays silent, because a value still at 0 is
    // normal while the form is being filled in.
    ui::Warn(design::ShieldLosses(p_).status == ShieldStatus::kUndefined,
             "S těmito hodnotami nelze ztráty ve stínění spočítat!"_k);
  }

  // --- Checks ---------------------------------------------------------------

  int MethodCheck() {
    // The losses are recomputed even when the method is unknown; only then is the field refused.
    const bool known = design::ShieldMethodPower(p_);
    Recompute();
    return known ? 0 : ui::Refuse(kMethodField, "Vyber metodu ze seznamu (F1)"_k);
  }

  // Leaving the metal sets its conductivity, 0 for those to be typed.
  int MetalCheck() {
    const bool known = design::ShieldMetalConductivity(p_);
    Recompute();
    return known ? 0 : ui::Refuse(kMetalField, "Vyber kov ze seznamu (F1)"_k);
  }

  // Every dimension and the conductivity come here: the box shows once while
  // dek stays wrong, each refusal after it says why on the status line.
  int DiameterCheck() {
    // dek is tested whichever field was left, and a refusal names dek, not that field. With d1v =
    // 0.5 a dek of 0.55 is refused and 0.65 passes. While it is wrong the losses are not
    // recomputed.
    const bool wrong = !DiameterAccepted(shield_.dek, p_.dimensions.d1v);
    ui::Warn(wrong, "Chybný rozměr dek! viz. \"Pomoc\""_k);
    if (wrong) return ui::Refuse(kDekField, "dek musí být větší než 1,2·d1v"_k);
    Recompute();
    return 0;
  }

  // A negative conductivity has no penetration depth.
  int ConductivityCheck() {
    // Zero passes: it stands for a conductivity not yet given, and the losses are then left
    // uncomputed.
    if (shield_.shieldConductivity < 0) {
      ui::MessageBox("Vodivost musí být kladná!"_k);
      return kConductivityField;
    }
    return DiameterCheck();
  }

  // No recalculation follows, since lek is not among the values the losses are computed from.
  int HeightCheck() {
    if (!HeightAccepted(shield_.lek, p_.dimensions.l1)) {
      ui::MessageBox("Chybný rozměr lek! viz \"Pomoc\""_k);
      return kLekField;
    }
    return 0;
  }

  // --- Helps ----------------------------------------------------------------

  int MethodHelp() {
    static constexpr electrical::MethodList kLossMethods = {37, 14, 77, 19, " Metoda určení ztrát ve vinutí "_k};
    electrical::MethodChoice(p_, shield_.shieldLossMethod, kLossMethods);
    return 0;
  }

  int MetalHelp() {
    std::vector<std::string> items;
    for (const auto& m : kShieldMetals.entries) items.emplace_back(m.shown);
    // Pick counts from 1 and gives 0 when nothing is chosen. The table is kept in enum order, so
    // the third line gives 2, which is kAluminium. The stored text is the short one, not the one
    // with the chemical symbol; the conductivity follows in MetalCheck.
    if (const int k = ui::Pick(60, 14, 77, 22, " Kov "_k, items))
      shield_.shieldMetal = kShieldMetals.Text(static_cast<ShieldMetal>(k - 1));
    return 0;
  }

  // Enter takes the three minima; the thickness only once the conductivity
  // tells the penetration depth.
  int DimensionsHelp() {
    ui::OpenWindow(37, 14, 77, 19, " Dovolené parametry stínění "_k, ui::listColours);
    const ShieldMinimum m = MinimumShield(p_);
    // The depth is stored as soon as the window opens, whether or not Enter follows.
    if (m.penetrationDepth) shield_.shieldPenetrationDepth = *m.penetrationDepth;
    ui::WriteAt(3, 1, "gek >=         [m]");
    if (m.gek)
      ui::ShowReal(10, 1, *m.gek, 7, 3);
    else
      ui::WriteAt(10, 1, "neurčeno"_k);
    ui::WriteAt(3, 2, "lek >=         [m]");
    ui::ShowReal(10, 2, m.lek, 7, 3);
    ui::WriteAt(3, 3, "dek >=         [m]");
    ui::ShowReal(10, 3, m.dek, 7, 3);
    if (ui::ReadKeyCode() == platform::kEnter) {
      // Without a known depth gek keeps its value while lek and dek are still taken over. Any
      // other key changes none of the three.
      if (m.gek) shield_.gek = *m.gek;
      shield_.lek = m.lek;
      shield_.dek = m.dek;
    }
    ui::CloseWindow();
    return 0;
  }

  // --- Fields ---------------------------------------------------------------

  // The losses and their share are display-only: they have no check.
  std::array<ui::FieldRow, 8> Fields() {
    // The actions call back into this object, so it must live as long as the form uses them.
    const auto act = [this](int (Screen::*f)()) { return ui::Act(this, f); };
    const ui::Action dimensions = act(&Screen::DimensionsHelp);
    return {{
        {kMethodField, 40, 1, &shield_.shieldLossMethod, 27, 0, act(&Screen::MethodCheck), act(&Screen::MethodHelp)},
        {kMetalField, 66, 3, &shield_.shieldMetal, 9, 0, act(&Screen::MetalCheck), act(&Screen::MetalHelp)},
        {kConductivityField, 66, 4, &shield_.shieldConductivity, 9, 0, act(&Screen::ConductivityCheck)},
        {kGekField, 66, 5, &shield_.gek, 9, 3, act(&Screen::DiameterCheck), dimensions},
        {kLekField, 66, 6, &shield_.lek, 9, 3, act(&Screen::HeightCheck), dimensions},
        {kDekField, 66, 7, &shield_.dek, 9, 3, act(&Screen::DiameterCheck), dimensions},
        {kLossesShown, 66, 8, &shield_.shieldLosses, 9, 3},
        {kShareShown, 66, 9, &shield_.shieldLossShare, 9, 3},
    }};
  }

  state::ProjectState& p_;
  // The same record as p_.shield, not a copy: the fields write here and the design steps read it
  // through p_.
  state::Shield& shield_;
};

}  // namespace

// The temporary lives until Run returns, which covers the whole editing of the form.
void ShowShieldingScreen(state::ProjectState& p) { Screen(p).Run(); }

}  // namespace shielding
