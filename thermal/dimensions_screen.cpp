/*
 * Runs the form for nine crucible and inductor dimensions beside a fixed sketch. Fields builds one
 * row for each kFields entry, pointing into the project state. When an entry names an Edited
 * function, its check goes through Edit and design::DimensionTyped, and Verdict turns the outcome
 * into 0 to go on or a field number to return to. F1 on the proportions writes a recommended set
 * instead. After the form closes, Leave compares the metal column with the volume and opens the
 * menu items for the loss steps.
 */
#include <array>
#include <string>
#include <vector>

#include "design/steps.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"
#include "thermal/screens.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/main_menu.h"
#include "ui/menu.h"

namespace thermal {

namespace {

// The blank line, the heading and the second blank line that ProportionsHelp puts above the rows;
// Pick counts them in its result.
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
    // The value has been accepted here, so the message only informs and the form goes on.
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
      return ui::Refuse(field, ui::kValueNeeded);
    case DimensionCheck::kNotLarger:
      return ui::Refuse(field, "d1v musí být větší než d2"_k);
  }
  return field;
}

// The edit applied to the dimensions as they stand, and stored.
int Edit(state::ProjectState& p, DimensionEdit (*edited)(Crucible), DimensionField field) {
  return Verdict(design::DimensionTyped(p, edited), field);
}

int ProportionsHelp(state::ProjectState& p) {
  const auto rows = ProportionsFor(p.input.metalName);
  std::vector<std::string> texts = {" ", std::string(kProportionsHeading), " "};
  for (const ProportionsRow& row : rows) texts.emplace_back(row.text);
  const int choice = ui::Pick(44, 2, 77, 12, " Geometrické rozměry pece "_k, texts, kProportionsHeaders);
  // Choices up to 3 are heading lines or no choice and write nothing. Choice 4 gives index 4 - 3 -
  // 1 = 0, the first row, and choice 9 gives index 5, the last of the six.
  if (choice > kProportionsHeaders) {
    const ProportionsRow& chosen = rows[static_cast<size_t>(choice - kProportionsHeaders - 1)];
    // Only these three proportions are written; no Edited function runs in this call.
    p.dimensions.l1l2Ratio = chosen.l1l2;
    p.dimensions.d2l2Ratio = chosen.d2l2;
    p.dimensions.g = chosen.g;
  }
  return 0;
}

// The texts beside the fields, at col 38 (the depth's at col 26).
struct FieldText {
  DimensionField field;
  ui::Label label;
  DimensionEdit (*edited)(Crucible);  // none: any value accepted
  bool proportions;                   // F1 offers the proportions table
};

// Fields pairs these entries with its variables by position, so a new or moved entry needs the
// same change there.
constexpr std::array<FieldText, 9> kFields = {{
    {kWallThicknessField, {38, 5, "g    [m]= "}, WallThicknessEdited, true},
    {kOdsField, {38, 6, "ods  [m]="}, nullptr, false},
    {kRatioD2L2Field, {38, 7, "d2/l2[-]="}, RatioD2L2Edited, true},
    {kRatioL1L2Field, {38, 8, "l1/l2[-]="}, RatioL1L2Edited, true},
    {kDiameterD2Field, {38, 9, "d2   [m]="}, DiameterD2Edited, false},
    {kHeightL2Field, {38, 10, "l2   [m]="}, HeightL2Edited, false},
    {kDiameterD1vField, {38, 11, "d1v  [m]="}, DiameterD1vEdited, false},
    {kHeightL1Field, {38, 12, "l1   [m]="}, HeightL1Edited, false},
    {kDepthField, {26, 17, "Hloubka kelímku  [m]="_k}, DepthEdited, false},
}};

static_assert(ui::NumberedInOrder(kFields, &FieldText::field));

// Each field 7 wide with 3 decimals at col 48, on its text's row.
std::array<ui::FieldRow, 9> Fields(state::ProjectState& p) {
  state::Dimensions& d = p.dimensions;
  // In the order of kFields. The static_assert covers the numbering of that table, not this list,
  // so a swap here would tie a field to another dimension. The pointers and the captured p mean
  // the rows must not outlive the project state.
  const std::array<Float6*, 9> variables = {&d.g,  &d.ods, &d.d2l2Ratio, &d.l1l2Ratio,     &d.d2,
                                            &d.l2, &d.d1v, &d.l1,        &d.crucibleDepth};
  std::array<ui::FieldRow, 9> rows{};
  for (size_t k = 0; k < kFields.size(); ++k) {
    const FieldText& f = kFields[k];
    ui::Action check = ui::NoAction;
    // The entry is captured by copy and the state by reference, so the check works on the
    // dimensions as they are when it runs. The ods entry has no Edited function and keeps
    // NoAction.
    if (f.edited) check = [&p, f] { return Edit(p, f.edited, f.field); };
    ui::Action help = ui::NoAction;
    if (f.proportions) help = [&p] { return ProportionsHelp(p); };
    rows[k] = {f.field, kFieldColumn, f.label.row, variables[k], 7, 3, check, help, ui::kEditable};
  }
  return rows;
}

constexpr std::array<ui::Label, 6> kSymbols = {{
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
  // The horizontal figures depend on each other: 70 + 22 = 92, 92 + 66 = 158 and 158 + 22 = 180,
  // which is also 70 + 110. A change of the wall 22 or the width 110 has to reach all three calls
  // and the crucible above.
  ui::DrawHDimension(70, 250, 110);
  ui::DrawHDimension(158, 70, 22);
  ui::DrawHDimension(92, 70, 66);
  ui::DrawVDimension(236, 117, 100);
  ui::DrawVDimension(206, 122, 81);
}

void Leave(state::ProjectState& p) {
  // A column that does not fit only brings a message; the menu items below are still decided by
  // completeness alone.
  switch (design::MetalColumn(p)) {
    case VolumeFit::kTooSmall:
      ui::MessageBox("Kelímek je příliš malý!"_k);
      break;
    case VolumeFit::kTooLarge:
      ui::MessageBox("Kelímek je příliš velký!"_k);
      break;
    case VolumeFit::kFits:
      break;
  }
  if (DimensionsComplete(CrucibleOf(p))) {
    // The estimate is opened for a given supply power and closed for a given melting rate; in
    // another mode the item stays as it was.
    if (SupplyPowerGiven(p)) ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, true);
    if (MeltingRateGiven(p)) ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, false);
    for (const ui::MainItem item :
         {ui::MainItem::kSideWallLosses, ui::MainItem::kBottomLosses, ui::MainItem::kLidLosses})
      ui::EnableMainItem(item, true);
  }
}

}  // namespace

void BasicDimensionsScreen(state::ProjectState& p) {
  // Comes first because the metal volume shown below is refreshed here.
  design::OpenDimensions(p);
  ui::SetTitle(" Základní rozměry kelímku a induktoru "_k);
  ui::ClearWindow();
  if (p.input.metalConductivity != 0) {
    ui::WriteAt(5, 2, "Množství kovu    [m3]= "_k);
    // The content over the density, as refreshed above; never a division by 0.
    ui::ShowReal(27, 2, p.input.metalVolume, 8, 3);
  }
  for (const FieldText& f : kFields) ui::WriteLabels({&f.label, 1});
  ui::WriteLabels(kSymbols);
  DrawSketch();
  ui::InFields(Fields(p));
  ui::EditForm();
  Leave(p);
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace thermal
