#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "electrical/method_choice_screen.h"
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "shielding/shield.h"
#include "shielding/shielding_screen.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shielding {

namespace {

using state::project;

// Field numbers, in creation order.
enum FieldNo : int {
  kMethodField = 1,
  kMetalField,
  kConductivityField,
  kGekField,
  kLekField,
  kDekField,
  kLossesShown,
  kShareShown,
};

struct Text {
  int column, row;
  std::string_view text;
};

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

constexpr std::array<Fill, 5> kFills = {{
    {-10, 24, 14},  // inductor
    {105, 24, 14},
    {-32, 2, 13},  // shield wall
    {133, 2, 13},
    {-28, 2, 5},  // inside the shield
}};

struct Label {
  int x, y;
  std::string_view text;
};

constexpr std::array<Label, 5> kLabels = {{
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
  for (const Fill& f : kFills) {
    g.SetFillStyle(platform::kSolidFill, f.colour);
    g.FloodFill(kX + f.x, kY + f.y, ui::topWindow->textColour);
  }
  // After the fills, so that the pointer to gek does not cut the wall's band.
  for (const Label& l : kLabels) g.OutText(kX + l.x, kY + l.y, l.text);
  g.Line(kX - 61, kY + 15, kX - 25, kY + 15);
  ui::DrawHDimension(kX - 2, kY + 150, 105);
  ui::DrawHDimension(kX - 30, kY - 20, 161);
  ui::DrawVDimension(kX + 149, kY + 22, 90);
  ui::DrawVDimension(kX + 173, kY, 130);
}

// --- Calculation ------------------------------------------------------------

void Recompute() {
  const ShieldResult r = ComputeShieldLosses(ShieldInputOf(project));
  if (r.status == ShieldStatus::kUndefined) ui::MessageBox("S těmito hodnotami nelze ztráty ve stínění spočítat!"_k);
  StoreShield(project, r);
}

// --- Checks -----------------------------------------------------------------

int MethodCheck() {
  const std::optional<MethodPower> power = MethodPowerOf(project, project.shield.shieldLossMethod);
  if (power) {
    project.shield.shieldFurnacePower = power->furnacePower;
    project.shield.shieldInductorCurrent = power->inductorCurrent;
  }
  Recompute();
  return power ? 0 : kMethodField;
}

// Leaving the metal sets its conductivity, 0 for those to be typed.
int MetalCheck() {
  const ShieldMetal* metal = FindShieldMetal(project.shield.shieldMetal);
  if (metal) project.shield.shieldConductivity = metal->conductivity;
  Recompute();
  return metal ? 0 : kMetalField;
}

int DiameterCheck() {
  if (project.shield.dek <= 1.2 * project.dimensions.d1v) {
    ui::MessageBox("Chybný rozměr dek! viz. \"Pomoc\""_k);
    return kDekField;
  }
  Recompute();
  return 0;
}

// A negative conductivity has no penetration depth.
int ConductivityCheck() {
  if (project.shield.shieldConductivity < 0) {
    ui::MessageBox("Vodivost musí být kladná!"_k);
    return kConductivityField;
  }
  return DiameterCheck();
}

int HeightCheck() {
  if (project.shield.lek <= project.dimensions.l1) {
    ui::MessageBox("Chybný rozměr lek! viz \"Pomoc\""_k);
    return kLekField;
  }
  return 0;
}

// --- Helps ------------------------------------------------------------------

int MethodHelp() {
  static constexpr electrical::MethodList kLossMethods = {37, 14, 77, 19, " Metoda určení ztrát ve vinutí "_k};
  electrical::MethodChoice(project.shield.shieldLossMethod, kLossMethods);
  return 0;
}

int MetalHelp() {
  std::vector<std::string> items;
  for (const ShieldMetal& m : kShieldMetals) items.emplace_back(m.pickText);
  if (const int k = ui::Pick(60, 14, 77, 22, " Kov "_k, items))
    project.shield.shieldMetal = std::string(kShieldMetals[static_cast<size_t>(k - 1)].name);
  return 0;
}

// Enter takes the three minima; the thickness only once the conductivity
// tells the penetration depth.
int DimensionsHelp() {
  ui::OpenWindow(37, 14, 77, 19, " Dovolené parametry stínění "_k, ui::listColours);
  const ShieldMinimum m = MinimumShield(project);
  if (m.penetrationDepth) project.shield.shieldPenetrationDepth = *m.penetrationDepth;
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
    if (m.gek) project.shield.gek = *m.gek;
    project.shield.lek = m.lek;
    project.shield.dek = m.dek;
  }
  ui::CloseWindow();
  return 0;
}

// --- Fields -----------------------------------------------------------------

struct FieldRow {
  FieldNo no;
  int column, row;
  ui::Field::Variable variable;
  int width, decimals;
  int (*check)(), (*help)();  // display-only where there is no check
};

constexpr std::array<FieldRow, 8> kFields = {{
    {kMethodField, 40, 1, &project.shield.shieldLossMethod, 27, 0, MethodCheck, MethodHelp},
    {kMetalField, 66, 3, &project.shield.shieldMetal, 9, 0, MetalCheck, MetalHelp},
    {kConductivityField, 66, 4, &project.shield.shieldConductivity, 9, 0, ConductivityCheck, ui::NoAction},
    {kGekField, 66, 5, &project.shield.gek, 9, 3, DiameterCheck, DimensionsHelp},
    {kLekField, 66, 6, &project.shield.lek, 9, 3, HeightCheck, DimensionsHelp},
    {kDekField, 66, 7, &project.shield.dek, 9, 3, DiameterCheck, DimensionsHelp},
    {kLossesShown, 66, 8, &project.shield.shieldLosses, 9, 3, nullptr, nullptr},
    {kShareShown, 66, 9, &project.shield.shieldLossShare, 9, 3, nullptr, nullptr},
}};

static_assert(ui::NumberedInOrder(kFields, &FieldRow::no), "the checks name fields by their place in kFields");

}  // namespace

void ShowShieldingScreen() {
  ui::SetTitle(" Elektromagnetické stínění "_k);
  ui::ClearWindow();
  DrawSketch();
  // A shielded furnace has no shunts.
  project.shunts.shuntLosses = 0;
  for (const Text& t : kTexts) ui::WriteAt(t.column, t.row, t.text);
  for (const FieldRow& f : kFields)
    ui::InCheckedField(f.column, f.row, f.variable, f.width, f.decimals, f.check, f.help);
  ui::EditForm();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace shielding
