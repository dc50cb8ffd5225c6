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

// Field numbers, in creation order.
enum DimensionField : int {
  kWallThicknessField = 1,
  kOdsField,
  kRatioD2L2Field,
  kRatioL1L2Field,
  kDiameterD2Field,
  kHeightL2Field,
  kDiameterD1vField,
  kHeightL1Field,
  kDepthField,
};

// Which field to go back to when a check refuses the value; the messages
// say why where a zero alone would not.
int Verdict(DimensionCheck check, DimensionField field) {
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
    case DimensionCheck::kUndefined:
      ui::MessageBox("Rozměry z těchto hodnot nelze určit!"_k);
      return field;
    case DimensionCheck::kZero:
    case DimensionCheck::kNotLarger:
      break;
  }
  return field;
}

// The edit applied to the dimensions as they stand, and stored.
int Edit(DimensionEdit (*edited)(Crucible), DimensionField field) {
  const DimensionEdit e = edited(CrucibleOf(project));
  StoreCrucible(e.crucible, project);
  return Verdict(e.check, field);
}

int WallThicknessValidator() { return Edit(WallThicknessEdited, kWallThicknessField); }
int RatioD2L2Validator() { return Edit(RatioD2L2Edited, kRatioD2L2Field); }
int RatioL1L2Validator() { return Edit(RatioL1L2Edited, kRatioL1L2Field); }
int DiameterD2Validator() { return Edit(DiameterD2Edited, kDiameterD2Field); }
int HeightL2Validator() { return Edit(HeightL2Edited, kHeightL2Field); }
int DiameterD1vValidator() { return Edit(DiameterD1vEdited, kDiameterD1vField); }
int HeightL1Validator() { return Edit(HeightL1Edited, kHeightL1Field); }
int DepthValidator() { return Edit(DepthEdited, kDepthField); }

int ProportionsHelp() {
  const auto rows = ProportionsFor(project.input.metalName);
  std::vector<std::string> texts = {" ", std::string(kProportionsHeading), " "};
  for (const ProportionsRow& row : rows) texts.emplace_back(row.text);
  const int choice = ui::Pick(44, 2, 77, 12, " Geometrické rozměry pece "_k, texts, kProportionsHeaders);
  if (choice > kProportionsHeaders) {
    const ProportionsRow& chosen = rows[static_cast<size_t>(choice - kProportionsHeaders - 1)];
    project.dimensions.l1l2Ratio = chosen.l1l2;
    project.dimensions.d2l2Ratio = chosen.d2l2;
    project.dimensions.g = chosen.g;
  }
  return 0;
}

struct FieldRow {
  DimensionField field;
  int row, column;
  std::string_view text;
  Float6* variable;
  int (*validator)(), (*help)();
};

constexpr std::array<FieldRow, 9> kFields = {{
    {kWallThicknessField, 5, 38, "g    [m]= ", &project.dimensions.g, WallThicknessValidator, ProportionsHelp},
    {kOdsField, 6, 38, "ods  [m]=", &project.dimensions.ods, ui::NoAction, ui::NoAction},
    {kRatioD2L2Field, 7, 38, "d2/l2[-]=", &project.dimensions.d2l2Ratio, RatioD2L2Validator, ProportionsHelp},
    {kRatioL1L2Field, 8, 38, "l1/l2[-]=", &project.dimensions.l1l2Ratio, RatioL1L2Validator, ProportionsHelp},
    {kDiameterD2Field, 9, 38, "d2   [m]=", &project.dimensions.d2, DiameterD2Validator, ui::NoAction},
    {kHeightL2Field, 10, 38, "l2   [m]=", &project.dimensions.l2, HeightL2Validator, ui::NoAction},
    {kDiameterD1vField, 11, 38, "d1v  [m]=", &project.dimensions.d1v, DiameterD1vValidator, ui::NoAction},
    {kHeightL1Field, 12, 38, "l1   [m]=", &project.dimensions.l1, HeightL1Validator, ui::NoAction},
    {kDepthField, 17, 26, "Hloubka kelímku  [m]="_k, &project.dimensions.crucibleDepth, DepthValidator, ui::NoAction},
}};

static_assert(ui::NumberedInOrder(kFields, &FieldRow::field));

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
  const ColumnCheck column = CheckMetalColumn(CrucibleOf(project));
  project.dimensions.metalColumnVolume = column.volume;
  switch (column.fit) {
    case VolumeFit::kTooSmall:
      ui::MessageBox("Kelímek je příliš malý!"_k);
      break;
    case VolumeFit::kTooLarge:
      ui::MessageBox("Kelímek je příliš velký!"_k);
      break;
    case VolumeFit::kFits:
      break;
  }
  if (DimensionsComplete(CrucibleOf(project))) {
    if (SupplyPowerGiven(project)) ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, true);
    if (MeltingRateGiven(project)) ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, false);
    for (const ui::MainItem item :
         {ui::MainItem::kSideWallLosses, ui::MainItem::kBottomLosses, ui::MainItem::kLidLosses})
      ui::EnableMainItem(item, true);
  }
}

}  // namespace

void BasicDimensionsScreen() {
  project.input.metalVolume = DimensionsVolume(project);
  ui::SetTitle(" Základní rozměry kelímku a induktoru "_k);
  ui::ClearWindow();
  if (project.input.metalConductivity != 0) {
    ui::WriteAt(5, 2, "Množství kovu    [m3]= "_k);
    // The content over the density, as refreshed above; never a division by 0.
    ui::ShowReal(27, 2, project.input.metalVolume, 8, 3);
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
