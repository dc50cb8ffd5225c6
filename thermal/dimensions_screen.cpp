#include <array>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"
#include "thermal/screens.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/menu.h"

namespace thermal {

namespace {

using state::project;

constexpr int kProportionsHeaders = 3;
constexpr int kFieldColumn = 48;

// Which field to go back to when a check refuses the value; the messages
// say why where a zero alone would not.
int Verdict(DimensionCheck check, int field) {
  switch (check) {
    case DimensionCheck::kAccepted:
      return 0;
    case DimensionCheck::kNoVolume:
      ui::MessageBox("Není zadáno množství kovu!"_k);
      return 0;
    case DimensionCheck::kNegative:
      ui::MessageBox("Rozměr musí být kladný!"_k);
      return field;
    case DimensionCheck::kTooShallow:
      ui::MessageBox("Malá hloubka kelímku!"_k);
      return field;
    case DimensionCheck::kZero:
    case DimensionCheck::kNotLarger:
      break;
  }
  return field;
}

int WallThicknessValidator() { return Verdict(WallThicknessEdited(), 1); }
int RatioD2L2Validator() { return Verdict(RatioD2L2Edited(), 3); }
int RatioL1L2Validator() { return Verdict(RatioL1L2Edited(), 4); }
int DiameterD2Validator() { return Verdict(DiameterD2Edited(), 5); }
int HeightL2Validator() { return Verdict(HeightL2Edited(), 6); }
int DiameterD1vValidator() { return Verdict(DiameterD1vEdited(), 7); }
int HeightL1Validator() { return Verdict(HeightL1Edited(), 8); }
int DepthValidator() { return Verdict(DepthEdited(), 9); }

int ProportionsHelp() {
  std::vector<std::string> texts = {" ", "obj[m3]  l1/l2   d2/l2   g[m]  ", " "};
  for (const std::string_view row : ProportionsTexts()) texts.emplace_back(row);
  const int choice = ui::Pick(44, 2, 77, 12, " Geometrické rozměry pece "_k, texts, kProportionsHeaders);
  if (choice > kProportionsHeaders) TakeProportions(choice - kProportionsHeaders);
  return 0;
}

struct FieldRow {
  int row, column;
  std::string_view text;
  Float6* variable;
  ui::Action validator, help;
};

const std::array<FieldRow, 9> kFields = {{
    {5, 38, "g    [m]= ", &project.g, WallThicknessValidator, ProportionsHelp},
    {6, 38, "ods  [m]=", &project.ods, ui::NoAction, ui::NoAction},
    {7, 38, "d2/l2[-]=", &project.d2l2Ratio, RatioD2L2Validator, ProportionsHelp},
    {8, 38, "l1/l2[-]=", &project.l1l2Ratio, RatioL1L2Validator, ProportionsHelp},
    {9, 38, "d2   [m]=", &project.d2, DiameterD2Validator, ui::NoAction},
    {10, 38, "l2   [m]=", &project.l2, HeightL2Validator, ui::NoAction},
    {11, 38, "d1v  [m]=", &project.d1v, DiameterD1vValidator, ui::NoAction},
    {12, 38, "l1   [m]=", &project.l1, HeightL1Validator, ui::NoAction},
    {17, 26, "Hloubka kelímku  [m]="_k, &project.crucibleDepth, DepthValidator, ui::NoAction},
}};

struct Symbol {
  int column, row;
  std::string_view text;
};

constexpr std::array<Symbol, 6> kSymbols = {{
    {14, 4, "d2"},
    {20, 4, "g"},
    {2, 13, "ods"},
    {26, 11, "l2"},
    {30, 11, "l1"},
    {13, 18, "d1v"},
}};

// Drawn after the texts, whose colour bounds the fills.
void DrawSketch() {
  ui::DrawCrucible(70, 95, 22, 27);
  ui::DrawMelt(70, 95, 22, 27);
  ui::DrawCoilBar(57, 117, 9, 100);
  ui::DrawCoilBar(184, 117, 9, 100);
  ui::DrawAxisAndLevel(70, 95, 22, 27);
  ui::DrawHDimension(70, 250, 110);
  ui::DrawHDimension(158, 70, 22);
  ui::DrawHDimension(92, 70, 66);
  ui::DrawVDimension(236, 117, 100);
  ui::DrawVDimension(206, 122, 81);
}

void Leave() {
  switch (CheckMetalColumn()) {
    case VolumeFit::kTooSmall:
      ui::MessageBox("Kelímek je příliš malý!"_k);
      break;
    case VolumeFit::kTooLarge:
      ui::MessageBox("Kelímek je příliš velký!"_k);
      break;
    case VolumeFit::kFits:
      break;
  }
  if (DimensionsComplete()) {
    if (SupplyPowerGiven()) ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, true);
    if (MeltingRateGiven()) ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, false);
    for (const ui::MainItem item : {ui::MainItem::kSideWallLosses, ui::MainItem::kBottomLosses, ui::MainItem::kLidLosses})
      ui::EnableMainItem(item, true);
  }
}

}  // namespace

void BasicDimensionsScreen() {
  RefreshMetalVolume();
  ui::SetTitle(" Základní rozměry kelímku a induktoru "_k);
  ui::ClearWindow();
  if (project.metalConductivity != 0) {
    ui::WriteAt(5, 2, "Množství kovu    [m3]= "_k);
    // The content over the density, as refreshed above; never a division by 0.
    ui::ShowReal(27, 2, project.metalVolume, 8, 3);
  }
  for (const FieldRow& f : kFields) ui::WriteAt(f.column, f.row, f.text);
  for (const Symbol& s : kSymbols) ui::WriteAt(s.column, s.row, s.text);
  DrawSketch();
  for (const FieldRow& f : kFields)
    ui::InReal(kFieldColumn, f.row, *f.variable, 7, 3, f.validator, f.help, ui::kEditable);
  ui::EditForm();
  Leave();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace thermal
