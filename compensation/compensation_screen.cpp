/*
 * Runs the form in which the user enters the matching transformer, the capacitor's ratings and the
 * power factor wanted. The fields write straight into the project state, and each field's check
 * either sends the user back with a message or accepts and runs the calculation, so the stored
 * results follow the typing. The checks also show or hide the fields that depend on an earlier
 * answer, and update derived values before calculating. F1 offers lists for the text fields, and
 * F2 fills in a capacitor from the catalogue. The results themselves appear on another page, whose
 * menu item is enabled when the form closes.
 */
#include "compensation/compensation_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "compensation/capacitors.h"
#include "compensation/compensation.h"
#include "design/steps.h"
#include "electrical/method_choice_screen.h"
#include "electrical/results.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace compensation {

namespace {

// Field numbers, in creation order.
enum FieldNo : int {
  // The four transformer fields from kPrimaryVoltageField to kSideField must stay next to each
  // other, as TransformerCheck switches them in one loop. The rows in Fields follow the same
  // order.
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

// These stay for as long as the form is open, so their blank width is 0.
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

// 33 cells from column 15 reach column 47 and so cover the one-letter field at 46 as well.
constexpr Label kLoadCharacterLabel = {15, 17, "Charakter zatížení            "_k, 33};

void Write(const Label& label) { ui::WriteAt(label.column, label.row, label.text); }
void Blank(const Label& label) {
  ui::WriteAt(label.column, label.row, std::string(static_cast<size_t>(label.blank), ' '));
}

// For use as a check's result: the box is shown first, then the number of the field to return to.
int RefuseInBox(int field, std::string_view message) {
  ui::MessageBox(message);
  return field;
}

// --- Pick lists --------------------------------------------------------------

// A pick list of a choice's first `offered` entries, where it opens, and its title.
struct Choice {
  // Two opposite corners of the list's window.
  int x1, y1, x2, y2;
  std::string_view title;
  size_t offered;
};

constexpr Choice kTransformerChoice = {55, 2, 77, 5, " Transformátor "_k, 2};
constexpr Choice kSideChoice = {40, 2, 77, 5, " Kompenzace "_k, 2};
// The table has a third entry, for a power factor of 1; offering only two keeps it out of the
// list.
constexpr Choice kLoadCharacterChoice = {55, 2, 77, 5, " Charakter zatížení "_k, 2};

// The list shows each entry's long text, but the variable receives the short stored one, which is
// what the checks compare. Pick counts from 1 and gives 0 for no choice, which leaves the variable
// alone.
template <class E, size_t N>
void Choose(const Choice& choice, const state::ChoiceTable<E, N>& table, std::string& variable) {
  std::vector<std::string> items;
  for (size_t k = 0; k < choice.offered; ++k) items.emplace_back(table.entries[k].shown);
  if (const int k = ui::Pick(choice.x1, choice.y1, choice.x2, choice.y2, choice.title, items))
    variable = table.entries[static_cast<size_t>(k - 1)].stored;
}

// Shared by the checks of typed values and by the catalogue, so both say the same.
constexpr std::string_view kLowRatedVoltage = "Příliš nízké jmenovité napětí kondenzátoru"_k;
constexpr std::string_view kLowRatedFrequency = "Příliš nízký jmenovitý kmitočet kondenzátoru"_k;

// The field and key actions are bound to this object, so it has to exist for as long as the form
// can call them.
class Screen {
 public:
  explicit Screen(state::ProjectState& p) : p_(p) {}

  void Run() {
    // Taken afresh at every opening, since the electrical calculation may have changed it. It is
    // shown as text and has no field.
    p_.compensation.inductorTerminalVoltage = p_.electrical.inductorVoltage;
    ui::SetTitle(" Kompenzace "_k);
    for (const Label& label : kLabels) Write(label);
    ui::ShowReal(53, 3, p_.compensation.inductorTerminalVoltage, 9, 3);
    // Comes before the two checks, because they set the state of fields that must already exist.
    ui::InFields(Fields());
    // They show the fields and texts their values call for, and compute when
    // everything is given.
    TransformerCheck();
    CosPhiCheck();
    ui::SetKeyHint(2, "Parametry kondenzátorů"_k);
    ui::fKeyHandler[2] = ui::Act(this, &Screen::CapacitorCatalogue);
    ui::EditForm();
    // Unbound before Run returns: the handler refers to this object, which is gone once the screen
    // closes.
    ui::fKeyHandler[2] = ui::NoAction;
    ui::ClearKeyHint(2);
    // The product is 0 as soon as one of the five values is, so a single test stands for all of
    // them.
    if (p_.compensation.capacitorRatedPower * p_.compensation.capacitorRatedVoltage *
            p_.compensation.capacitorRatedFrequency * p_.compensation.capacitorTanDelta *
            p_.compensation.cosPhiRequired !=
        0)
      ui::EnableMainItem(ui::MainItem::kAfterCompensation, true);
    ui::SetTitle("");
    ui::ClearWindow();
  }

 private:
  // Every accepted field runs the calculation.
  int Accept() {
    // The status is not looked at: a form only partly filled in gives kIncomplete, which is normal
    // here and no reason to stop the user.
    CompensationCalculation(p_);
    return 0;
  }

  // Each of these F1 actions changes only the text; taking the choice over is the work of the
  // field's check.
  int ChooseMethod() {
    electrical::MethodChoice(p_, p_.compensation.methodName);
    return 0;
  }
  int ChooseTransformer() {
    Choose(kTransformerChoice, kTransformers, p_.compensation.matchingTransformer);
    return 0;
  }
  int ChooseSide() {
    Choose(kSideChoice, kSides, p_.compensation.compensationSide);
    return 0;
  }
  int ChooseLoadCharacter() {
    Choose(kLoadCharacterChoice, kLoadCharacters, p_.compensation.loadCharacter);
    return 0;
  }

  // --- Checks --------------------------------------------------------------

  int MethodCheck() {
    // Has to succeed before the calculation, which reads the method's values that were taken over.
    if (!design::TakeOverMethod(p_)) return ui::Refuse(kMethodField, "Vyber metodu ze seznamu (F1)"_k);
    return Accept();
  }

  // Decides which part of the form exists. It runs once at the opening, since the transformer
  // fields are created hidden, and again whenever its own field is checked.
  int TransformerCheck() {
    const std::optional<Transformer> transformer = kTransformers.Of(p_.compensation.matchingTransformer);
    if (transformer == Transformer::kWith) {
      for (const Label& label : kTransformerLabels) Write(label);
      for (int n = kPrimaryVoltageField; n <= kSideField; ++n) ui::SetFieldState(n, ui::kEditable);
      return Accept();
    }
    if (transformer == Transformer::kWithout) {
      // The blanks wipe labels and shown values alike, and hiding the fields keeps the user from
      // entering them.
      for (const Label& label : kTransformerLabels) Blank(label);
      for (int n = kPrimaryVoltageField; n <= kSideField; ++n) ui::SetFieldState(n, ui::kHidden);
      // Compensate asks for a side, both voltages and an efficiency even without a transformer,
      // and the user can no longer type them, so this comes before the calculation.
      design::WithoutTransformer(p_);
      return Accept();
    }
    // Any other text leaves the labels and fields as they were.
    return ui::Refuse(kTransformerField, "Napiš \"ano\" nebo \"ne\""_k);
  }

  int PrimaryVoltageCheck() {
    if (p_.compensation.transformerPrimaryVoltage == 0) return ui::Refuse(kPrimaryVoltageField, ui::kValueNeeded);
    // The capacitors' voltage is the primary or the secondary one, depending on the side, so it is
    // brought up to date before the calculation reads it. The checks of the secondary voltage and
    // of the side do the same.
    design::FollowSide(p_);
    return Accept();
  }

  int SecondaryVoltageCheck() {
    if (p_.compensation.transformerSecondaryVoltage == 0)
      return ui::Refuse(kSecondaryVoltageField, ui::kValueNeeded);
    design::FollowSide(p_);
    return Accept();
  }

  int EfficiencyCheck() {
    // Both ends are excluded: 0 would be a divisor, and 100 would mean a transformer without
    // losses.
    if (!(p_.compensation.transformerEfficiency > 0 && p_.compensation.transformerEfficiency < 100))
      return ui::Refuse(kEfficiencyField, "Účinnost musí být větší než 0 a menší než 100 %"_k);
    return Accept();
  }

  int SideCheck() {
    // Compensate computes nothing without a known side, so a text outside the table is stopped
    // here.
    if (!kSides.Of(p_.compensation.compensationSide))
      return ui::Refuse(kSideField, "Napiš \"primární\" nebo \"sekundární\""_k);
    design::FollowSide(p_);
    return Accept();
  }

  // An equal rating is enough: 500 V on a 500 V capacitor passes, 501 V does not. An empty rating
  // of 0 counts as too low once there is a voltage across the capacitors.
  bool RatedVoltageTooLow() const { return p_.compensation.capacitorVoltage > p_.compensation.capacitorRatedVoltage; }
  // The same rule for the frequency: a 50 Hz capacitor passes at 50 Hz and not at 60.
  bool RatedFrequencyTooLow() const { return p_.input.supplyFrequency > p_.compensation.capacitorRatedFrequency; }

  int RatedVoltageCheck() { return RatedVoltageTooLow() ? RefuseInBox(kRatedVoltageField, kLowRatedVoltage) : Accept(); }

  int RatedFrequencyCheck() {
    return RatedFrequencyTooLow() ? RefuseInBox(kRatedFrequencyField, kLowRatedFrequency) : Accept();
  }

  int TanDeltaCheck() {
    // Compensate takes a tan δ of 0 for a missing value, so 0 is refused here, while 1 is still
    // allowed.
    if (!(p_.compensation.capacitorTanDelta > 0 && p_.compensation.capacitorTanDelta <= 1))
      return ui::Refuse(kTanDeltaField, "Tan(δ) musí být větší než 0 a nejvýše 1"_k);
    return Accept();
  }

  // The angle and its tangent are replaced together so that they keep belonging to the same power
  // factor. The calculation reads the tangent.
  void AimAt(const TargetAngle& target) {
    p_.compensation.targetPhi = target.phi;
    p_.compensation.targetTanPhi = target.tanPhi;
  }

  int CosPhiCheck() {
    if (!(p_.compensation.cosPhiRequired > 0 && p_.compensation.cosPhiRequired <= 1))
      return RefuseInBox(kCosPhiField, "Účiník po kompenzaci musí být >0 a <=1 !"_k);
    // At a power factor of 1 there is no inductive or capacitive side to choose. The field
    // disappears and the stored character becomes the third entry, on which the calculation asks
    // the bank for the whole reactive power.
    if (p_.compensation.cosPhiRequired == 1) {
      ui::SetFieldState(kLoadCharacterField, ui::kHidden);
      Blank(kLoadCharacterLabel);
      p_.compensation.loadCharacter = kLoadCharacters.Text(LoadCharacter::kUnityPowerFactor);
    } else {
      ui::SetFieldState(kLoadCharacterField, ui::kEditable);
      Write(kLoadCharacterLabel);
    }
    // Must come before Accept, as the calculation uses the stored tangent and not the power factor
    // itself. For 0.8 it is 0.75, for 1 it is 0.
    AimAt(TargetAngleOf(p_.compensation.cosPhiRequired));
    return Accept();
  }

  // Any other character goes back to the power factor, whose check asks for
  // the character again.
  int LoadCharacterCheck() {
    // A letter typed in lower case stands for its entry.
    std::string& character = p_.compensation.loadCharacter;
    if (character == "c") character = kLoadCharacters.Text(LoadCharacter::kCapacitive);
    if (character == "l") character = kLoadCharacters.Text(LoadCharacter::kInductive);
    const std::optional<LoadCharacter> load = kLoadCharacters.Of(character);
    // The table also knows the text for a power factor of 1, but that one is set by CosPhiCheck
    // alone and is not accepted as typed.
    if (load != LoadCharacter::kCapacitive && load != LoadCharacter::kInductive)
      return ui::Refuse(kCosPhiField, "Povaha zátěže je L nebo C"_k);
    AimAt(TargetAngleOf(p_.compensation.cosPhiRequired));
    return Accept();
  }

  // F2 for the whole form. A capacitor that does not suit the supply is told
  // at once, as typing it would be; one that does is counted.
  int CapacitorCatalogue() {
    std::vector<std::string> texts;
    for (const CapacitorRow& row : kCapacitorCatalogue) texts.push_back(CapacitorRowText(row));
    // Row k of the list is entry k - 1 of the catalogue, since the texts were built in the same
    // order; 0 means the list was left without a choice.
    const int k = ui::Pick(1, 15, 77, 22, kCapacitorCatalogueTitle, texts);
    if (k == 0) return 0;
    const CapacitorRow& row = kCapacitorCatalogue[static_cast<size_t>(k - 1)];
    // The four ratings go straight into the state, past the checks of their fields, which is why
    // the limits are tested again below.
    p_.compensation.capacitorRatedFrequency = row.frequency;
    p_.compensation.capacitorRatedPower = row.power;
    p_.compensation.capacitorRatedVoltage = row.voltage;
    p_.compensation.capacitorTanDelta = row.tanDelta;
    // One message at most, the voltage before the frequency. The calculation runs only if both
    // ratings are high enough; otherwise the earlier results stay.
    if (RatedVoltageTooLow())
      ui::MessageBox(kLowRatedVoltage);
    else if (RatedFrequencyTooLow())
      ui::MessageBox(kLowRatedFrequency);
    else
      CompensationCalculation(p_);
    return 0;
  }

  // --- Fields --------------------------------------------------------------

  std::array<ui::FieldRow, 12> Fields() {
    // Turns a member function into an action the form can call on this object.
    const auto act = [this](int (Screen::*f)()) { return ui::Act(this, f); };
    auto& c = p_.compensation;
    // Each row gives the field's number, its place, the variable it edits, its width and decimals,
    // its check and its F1 action. Five fields start hidden; TransformerCheck opens four of them
    // and CosPhiCheck the load character.
    return {{
        {kMethodField, 22, 1, &c.methodName, 27, 0, act(&Screen::MethodCheck), act(&Screen::ChooseMethod)},
        {kTransformerField, 45, 2, &c.matchingTransformer, 4, 0, act(&Screen::TransformerCheck),
         act(&Screen::ChooseTransformer)},
        {kPrimaryVoltageField, 53, 6, &c.transformerPrimaryVoltage, 9, 3, act(&Screen::PrimaryVoltageCheck), {},
         ui::kHidden},
        {kSecondaryVoltageField, 53, 7, &c.transformerSecondaryVoltage, 9, 3, act(&Screen::SecondaryVoltageCheck), {},
         ui::kHidden},
        {kEfficiencyField, 53, 8, &c.transformerEfficiency, 9, 3, act(&Screen::EfficiencyCheck), {}, ui::kHidden},
        {kSideField, 53, 9, &c.compensationSide, 10, 0, act(&Screen::SideCheck), act(&Screen::ChooseSide),
         ui::kHidden},
        {kRatedPowerField, 53, 12, &c.capacitorRatedPower, 9, 3, act(&Screen::Accept)},
        {kRatedVoltageField, 53, 13, &c.capacitorRatedVoltage, 9, 3, act(&Screen::RatedVoltageCheck)},
        {kRatedFrequencyField, 53, 14, &c.capacitorRatedFrequency, 9, 3, act(&Screen::RatedFrequencyCheck)},
        {kTanDeltaField, 53, 15, &c.capacitorTanDelta, 9, 3, act(&Screen::TanDeltaCheck)},
        {kCosPhiField, 53, 16, &c.cosPhiRequired, 9, 3, act(&Screen::CosPhiCheck)},
        {kLoadCharacterField, 46, 17, &c.loadCharacter, 1, 0, act(&Screen::LoadCharacterCheck),
         act(&Screen::ChooseLoadCharacter), ui::kHidden},
    }};
  }

  // Held by reference, so every edit reaches the caller's project at once and there is no
  // cancelling.
  state::ProjectState& p_;
};

}  // namespace

// The temporary object lives until Run returns, which covers the whole time the form is open.
void CompensationScreen(state::ProjectState& p) { Screen(p).Run(); }

}  // namespace compensation
