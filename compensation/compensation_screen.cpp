#include "compensation/compensation_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "compensation/capacitors.h"
#include "compensation/compensation.h"
#include "electrical/method_choice_screen.h"
#include "electrical/results.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace compensation {

namespace {

using state::project;

// Field numbers, in creation order.
enum FieldNo : int {
  kMethodField = 1,
  kTransformerField,
  kPrimaryVoltageField,
  kSecondaryVoltageField,
  kEfficiencyField,
  kSideField,
  kRatedPowerField,
  kRatedVoltageField,
  kRatedFrequencyField,
  kTanDeltaField,
  kCosPhiField,
  kLoadCharacterField,
};

// A text of the screen and how many cells blank it out again.
struct Label {
  int column, row;
  std::string_view text;
  int blank;
};

constexpr std::array<Label, 9> kLabels = {{
    {15, 1, "Metoda"_k, 0},
    {15, 2, "Přizpůsobovací transformátor"_k, 0},
    {15, 3, "Napětí na svorkách induktoru      [V]="_k, 0},
    {12, 11, "Jmenovitá hodnoty kondenzátorové baterie"_k, 0},
    {15, 12, "Jmenovitý výkon kondenzátorů   [kvar]="_k, 0},
    {15, 13, "Jmenovité napětí kondenzátorů     [V]="_k, 0},
    {15, 14, "Jmenovitý kmitočet kondenzátorů  [Hz]="_k, 0},
    {15, 15, "Tan(δ) kondenzátorů               [-]="_k, 0},
    {15, 16, "Účinik po kompenzaci              [-]="_k, 0},
}};

// Shown with a matching transformer; the blanks cover the fields beside them
// too. The heading's blank covers all of it.
constexpr std::array<Label, 5> kTransformerLabels = {{
    {12, 5, "Konstanty přizpůsobovacího transformátoru"_k, 41},
    {15, 6, "Primární napětí                   [V]="_k, 49},
    {15, 7, "Sekundární napětí                 [V]="_k, 49},
    {15, 8, "Účinnost                          [%]="_k, 49},
    {15, 9, "Kompenzace na straně "_k, 49},
}};

constexpr Label kLoadCharacterLabel = {15, 17, "Charakter zatížení            "_k, 33};

void Write(const Label& label) { ui::WriteAt(label.column, label.row, label.text); }
void Blank(const Label& label) {
  ui::WriteAt(label.column, label.row, std::string(static_cast<size_t>(label.blank), ' '));
}

int RefuseInBox(int field, std::string_view message) {
  ui::MessageBox(message);
  return field;
}

// Every accepted field runs the calculation.
int Accept() {
  CompensationCalculation(project);
  return 0;
}

// --- Pick lists --------------------------------------------------------------

// A pick list of a choice's first `offered` entries, where it opens, and its title.
struct Choice {
  int x1, y1, x2, y2;
  std::string_view title;
  size_t offered;
};

constexpr Choice kTransformerChoice = {55, 2, 77, 5, " Transformátor "_k, 2};
constexpr Choice kSideChoice = {40, 2, 77, 5, " Kompenzace "_k, 2};
constexpr Choice kLoadCharacterChoice = {55, 2, 77, 5, " Charakter zatížení "_k, 2};

template <class E, size_t N>
void Choose(const Choice& choice, const state::ChoiceTable<E, N>& table, std::string& variable) {
  std::vector<std::string> items;
  for (size_t k = 0; k < choice.offered; ++k) items.emplace_back(table.entries[k].shown);
  if (const int k = ui::Pick(choice.x1, choice.y1, choice.x2, choice.y2, choice.title, items))
    variable = table.entries[static_cast<size_t>(k - 1)].stored;
}

int ChooseMethod() {
  electrical::MethodChoice(project.compensation.methodName);
  return 0;
}
int ChooseTransformer() {
  Choose(kTransformerChoice, kTransformers, project.compensation.matchingTransformer);
  return 0;
}
int ChooseSide() {
  Choose(kSideChoice, kSides, project.compensation.compensationSide);
  return 0;
}
int ChooseLoadCharacter() {
  Choose(kLoadCharacterChoice, kLoadCharacters, project.compensation.loadCharacter);
  return 0;
}

// --- Checks --------------------------------------------------------------

// The voltage at the capacitors follows the side and the voltage of that side.
void FollowSide() {
  const std::optional<Side> side = kSides.Of(project.compensation.compensationSide);
  if (side == Side::kPrimary)
    project.compensation.capacitorVoltage = project.compensation.transformerPrimaryVoltage;
  else if (side == Side::kSecondary)
    project.compensation.capacitorVoltage = project.compensation.transformerSecondaryVoltage;
}

int MethodCheck() {
  if (!electrical::StoreTransfer(electrical::TransferMethod(project, project.compensation.methodName), project))
    return ui::Refuse(kMethodField, "Vyber metodu ze seznamu (F1)"_k);
  return Accept();
}

int TransformerCheck() {
  const std::optional<Transformer> transformer = kTransformers.Of(project.compensation.matchingTransformer);
  if (transformer == Transformer::kWith) {
    for (const Label& label : kTransformerLabels) Write(label);
    for (int n = kPrimaryVoltageField; n <= kSideField; ++n) ui::SetFieldState(n, ui::kEditable);
    return Accept();
  }
  if (transformer == Transformer::kWithout) {
    for (const Label& label : kTransformerLabels) Blank(label);
    for (int n = kPrimaryVoltageField; n <= kSideField; ++n) ui::SetFieldState(n, ui::kHidden);
    project.compensation.compensationSide = kSides.Text(Side::kSecondary);
    project.compensation.transformerSecondaryVoltage = project.compensation.inductorTerminalVoltage;
    project.compensation.capacitorVoltage = project.compensation.transformerSecondaryVoltage;
    project.compensation.transformerPrimaryVoltage = project.compensation.transformerSecondaryVoltage;
    project.compensation.transformerEfficiency = 100;
    return Accept();
  }
  return ui::Refuse(kTransformerField, "Napiš \"ano\" nebo \"ne\""_k);
}

int PrimaryVoltageCheck() {
  if (project.compensation.transformerPrimaryVoltage == 0) return ui::Refuse(kPrimaryVoltageField, ui::kValueNeeded);
  FollowSide();
  return Accept();
}

int SecondaryVoltageCheck() {
  if (project.compensation.transformerSecondaryVoltage == 0)
    return ui::Refuse(kSecondaryVoltageField, ui::kValueNeeded);
  FollowSide();
  return Accept();
}

int EfficiencyCheck() {
  if (!(project.compensation.transformerEfficiency > 0 && project.compensation.transformerEfficiency < 100))
    return ui::Refuse(kEfficiencyField, "Účinnost musí být větší než 0 a menší než 100 %"_k);
  return Accept();
}

int SideCheck() {
  if (!kSides.Of(project.compensation.compensationSide))
    return ui::Refuse(kSideField, "Napiš \"primární\" nebo \"sekundární\""_k);
  FollowSide();
  return Accept();
}

constexpr std::string_view kLowRatedVoltage = "Příliš nízké jmenovité napětí kondenzátoru"_k;
constexpr std::string_view kLowRatedFrequency = "Příliš nízký jmenovitý kmitočet kondenzátoru"_k;

bool RatedVoltageTooLow() { return project.compensation.capacitorVoltage > project.compensation.capacitorRatedVoltage; }
bool RatedFrequencyTooLow() { return project.input.supplyFrequency > project.compensation.capacitorRatedFrequency; }

int RatedVoltageCheck() { return RatedVoltageTooLow() ? RefuseInBox(kRatedVoltageField, kLowRatedVoltage) : Accept(); }

int RatedFrequencyCheck() {
  return RatedFrequencyTooLow() ? RefuseInBox(kRatedFrequencyField, kLowRatedFrequency) : Accept();
}

int TanDeltaCheck() {
  if (!(project.compensation.capacitorTanDelta > 0 && project.compensation.capacitorTanDelta <= 1))
    return ui::Refuse(kTanDeltaField, "Tan(δ) musí být větší než 0 a nejvýše 1"_k);
  return Accept();
}

void AimAt(const TargetAngle& target) {
  project.compensation.targetPhi = target.phi;
  project.compensation.targetTanPhi = target.tanPhi;
}

int CosPhiCheck() {
  if (!(project.compensation.cosPhiRequired > 0 && project.compensation.cosPhiRequired <= 1))
    return RefuseInBox(kCosPhiField, "Účiník po kompenzaci musí být >0 a <=1 !"_k);
  if (project.compensation.cosPhiRequired == 1) {
    ui::SetFieldState(kLoadCharacterField, ui::kHidden);
    Blank(kLoadCharacterLabel);
    project.compensation.loadCharacter = kLoadCharacters.Text(LoadCharacter::kUnityPowerFactor);
  } else {
    ui::SetFieldState(kLoadCharacterField, ui::kEditable);
    Write(kLoadCharacterLabel);
  }
  AimAt(TargetAngleOf(project.compensation.cosPhiRequired));
  return Accept();
}

// Any other character goes back to the power factor, whose check asks for
// the character again.
int LoadCharacterCheck() {
  // A letter typed in lower case stands for its entry.
  std::string& character = project.compensation.loadCharacter;
  if (character == "c") character = kLoadCharacters.Text(LoadCharacter::kCapacitive);
  if (character == "l") character = kLoadCharacters.Text(LoadCharacter::kInductive);
  const std::optional<LoadCharacter> load = kLoadCharacters.Of(character);
  if (load != LoadCharacter::kCapacitive && load != LoadCharacter::kInductive)
    return ui::Refuse(kCosPhiField, "Povaha zátěže je L nebo C"_k);
  AimAt(TargetAngleOf(project.compensation.cosPhiRequired));
  return Accept();
}

// F2 for the whole form. A capacitor that does not suit the supply is told
// at once, as typing it would be; one that does is counted.
int CapacitorCatalogue() {
  std::vector<std::string> texts;
  for (const CapacitorRow& row : kCapacitorCatalogue) texts.push_back(CapacitorRowText(row));
  const int k = ui::Pick(1, 15, 77, 22, kCapacitorCatalogueTitle, texts);
  if (k == 0) return 0;
  const CapacitorRow& row = kCapacitorCatalogue[static_cast<size_t>(k - 1)];
  project.compensation.capacitorRatedFrequency = row.frequency;
  project.compensation.capacitorRatedPower = row.power;
  project.compensation.capacitorRatedVoltage = row.voltage;
  project.compensation.capacitorTanDelta = row.tanDelta;
  if (RatedVoltageTooLow())
    ui::MessageBox(kLowRatedVoltage);
  else if (RatedFrequencyTooLow())
    ui::MessageBox(kLowRatedFrequency);
  else
    CompensationCalculation(project);
  return 0;
}

// --- Fields --------------------------------------------------------------

struct FieldRow {
  FieldNo number;
  int column, row;
  ui::Field::Variable variable;
  int width, decimals;
  int (*check)(), (*help)();
  int state;
};

constexpr std::array<FieldRow, 12> kFields = {{
    {kMethodField, 22, 1, &project.compensation.methodName, 27, 0, MethodCheck, ChooseMethod, ui::kEditable},
    {kTransformerField, 45, 2, &project.compensation.matchingTransformer, 4, 0, TransformerCheck, ChooseTransformer,
     ui::kEditable},
    {kPrimaryVoltageField, 53, 6, &project.compensation.transformerPrimaryVoltage, 9, 3, PrimaryVoltageCheck,
     ui::NoAction, ui::kHidden},
    {kSecondaryVoltageField, 53, 7, &project.compensation.transformerSecondaryVoltage, 9, 3, SecondaryVoltageCheck,
     ui::NoAction, ui::kHidden},
    {kEfficiencyField, 53, 8, &project.compensation.transformerEfficiency, 9, 3, EfficiencyCheck, ui::NoAction,
     ui::kHidden},
    {kSideField, 53, 9, &project.compensation.compensationSide, 10, 0, SideCheck, ChooseSide, ui::kHidden},
    {kRatedPowerField, 53, 12, &project.compensation.capacitorRatedPower, 9, 3, Accept, ui::NoAction, ui::kEditable},
    {kRatedVoltageField, 53, 13, &project.compensation.capacitorRatedVoltage, 9, 3, RatedVoltageCheck, ui::NoAction,
     ui::kEditable},
    {kRatedFrequencyField, 53, 14, &project.compensation.capacitorRatedFrequency, 9, 3, RatedFrequencyCheck,
     ui::NoAction, ui::kEditable},
    {kTanDeltaField, 53, 15, &project.compensation.capacitorTanDelta, 9, 3, TanDeltaCheck, ui::NoAction, ui::kEditable},
    {kCosPhiField, 53, 16, &project.compensation.cosPhiRequired, 9, 3, CosPhiCheck, ui::NoAction, ui::kEditable},
    {kLoadCharacterField, 46, 17, &project.compensation.loadCharacter, 1, 0, LoadCharacterCheck, ChooseLoadCharacter,
     ui::kHidden},
}};

// The checks send the cursor back by these numbers.
static_assert(ui::NumberedInOrder(kFields, &FieldRow::number));

void CreateField(const FieldRow& f) {
  ui::InField(f.column, f.row, f.variable, f.width, f.decimals, f.check, f.help, f.state);
}

}  // namespace

void CompensationScreen() {
  project.compensation.inductorTerminalVoltage = project.electrical.inductorVoltage;
  ui::SetTitle(" Kompenzace "_k);
  for (const Label& label : kLabels) Write(label);
  ui::ShowReal(53, 3, project.compensation.inductorTerminalVoltage, 9, 3);
  for (const FieldRow& field : kFields) CreateField(field);
  // They show the fields and texts their values call for, and compute when
  // everything is given.
  TransformerCheck();
  CosPhiCheck();
  ui::SetKeyHint(2, "Parametry kondenzátorů"_k);
  ui::fKeyHandler[2] = CapacitorCatalogue;
  ui::EditForm();
  ui::fKeyHandler[2] = ui::NoAction;
  ui::ClearKeyHint(2);
  if (project.compensation.capacitorRatedPower * project.compensation.capacitorRatedVoltage *
          project.compensation.capacitorRatedFrequency * project.compensation.capacitorTanDelta *
          project.compensation.cosPhiRequired !=
      0)
    ui::EnableMainItem(ui::MainItem::kAfterCompensation, true);
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace compensation
