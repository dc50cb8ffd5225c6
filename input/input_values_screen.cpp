/*
 * Runs the full-screen form on which the furnace inputs are typed or picked from lists. The fields
 * point straight into the project's input data, so an edit is in the state before its validator
 * runs. A validator returns 0 to accept or its field's number to send the cursor back, and on
 * acceptance it updates dependent values, mostly through the calculations, and redraws what the
 * choice shows or hides. Helps store a picked value and leave the consequences to the validators.
 * On leaving, the supply power is recomputed and, once the inputs are complete, the next menu
 * items are set.
 */
#include "input/input_values_screen.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "input/calculations.h"
#include "platform/codepage.h"
#include "platform/keys.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace input {

namespace {

using platform::IsGiven;

// Field numbers, in creation order.
enum FieldNo : int {
  // Numbering starts at 1 because a validator's return value of 0 means "accepted" and so cannot
  // name a field.
  kModeField = 1,
  kContentField,
  kMetalField,
  kTkField,
  kDensityField,
  kConductivityField,
  kEnthalpyField,
  kResidualShareField,
  kTzbField,
  kGrainField,
  kMeltingRateField,
  kConductivity20Field,
  kResidualEnthalpyField,
  kFrequencyField,
  kVoltageField,
  kDropField,
  kTransformerVoltageField,
  kNetworkPowerField,
  kEfficiencyField,
  kConstructionField,
  kConductorField,
  kDrgOptField,
  kDrgField,
};

// What decides whether a label is written or a field shown.
enum class Shown { kAlways, kMeltingRateMode, kSupplyPowerMode, kOtherMetal, kNetworkFrequency };

// The condition is tested when the screen opens. Later changes of mode, metal or frequency are
// drawn by the validators of those fields.
struct ShownLabel {
  ui::Label label;
  Shown when;
};

// Each entry is column, row, text and condition. MetalValidator reprints rows 19 and 20 without
// testing the condition, so only labels of another metal may stand on those rows.
constexpr std::array<ShownLabel, 31> kLabels = {{
    {{1, 1, "Způsob výpočtu:"_k}, Shown::kAlways},
    {{1, 3, "Vsázka:"_k}, Shown::kAlways},
    {{3, 4, "Celkový obsah       [t]="_k}, Shown::kAlways},
    {{3, 5, "Druh kovu           [-]="_k}, Shown::kAlways},
    {{3, 6, "Konečná teplota    [°C]="_k}, Shown::kAlways},
    {{3, 7, "Měrná hmotnost   [t/m³]="_k}, Shown::kAlways},
    {{3, 8, "Měrná vodivost    [S/m]="_k}, Shown::kAlways},
    {{3, 9, "Entalpie        [kWh/t]="_k}, Shown::kAlways},
    {{3, 10, "Zbytkové mnžst. tav.[%]="_k}, Shown::kAlways},
    {{3, 11, "Tepl. zbytkové tav.[°C]="_k}, Shown::kAlways},
    {{3, 12, "Stř.zrnitost vsázky [m]="_k}, Shown::kAlways},
    {{1, 14, "Provozní parametry"_k}, Shown::kMeltingRateMode},
    {{3, 15, "Tavicí výkon      [t/h]="_k}, Shown::kMeltingRateMode},
    {{1, 17, "Parametry kovu"_k}, Shown::kOtherMetal},
    {{3, 18, "Měrná vodivost při teplotě 20°C[S/m]="_k}, Shown::kOtherMetal},
    {{3, 19, "Entalpie při tepl."_k}, Shown::kOtherMetal},
    {{28, 19, "°C [kWh/t]="_k}, Shown::kOtherMetal},
    {{3, 20, "Entalpie při tepl."_k}, Shown::kOtherMetal},
    {{28, 20, "°C [kWh/t]="_k}, Shown::kOtherMetal},
    {{40, 3, "Napájení:"_k}, Shown::kAlways},
    {{42, 4, "Kmitočet           [Hz]="_k}, Shown::kAlways},
    {{42, 5, "Napájecí napětí     [V]="_k}, Shown::kAlways},
    {{42, 6, "Úbytek napětí       [%]="_k}, Shown::kAlways},
    {{42, 7, "Nap. síťového trafa [V]="_k}, Shown::kNetworkFrequency},
    {{42, 8, "Příkon ze sítě     [kW]="_k}, Shown::kSupplyPowerMode},
    {{42, 9, "Účinnost napájení   [%]="_k}, Shown::kSupplyPowerMode},
    {{40, 11, "Druh konstrukce:"_k}, Shown::kAlways},
    {{40, 13, "Parametry vodiče:"_k}, Shown::kAlways},
    {{42, 14, "Kondukt. vodiče   [S/m]="_k}, Shown::kAlways},
    {{42, 15, "Optimální síla stěny[m]="_k}, Shown::kAlways},
    {{42, 16, "Síla stěny vodiče   [m]="_k}, Shown::kAlways},
}};

// Overwrites n cells starting at column, so Blank(42, 8, 34) clears columns 42 to 75. The count
// must not be negative, as it is converted to an unsigned size.
void Blank(int column, int row, int n) { ui::WriteAt(column, row, std::string(static_cast<size_t>(n), ' ')); }

// Keeps the table's order, which the helps rely on when they turn a picked position k into the
// enumerator k - 1.
template <class Table>
std::vector<std::string> ShownTexts(const Table& table) {
  std::vector<std::string> texts;
  for (const auto& entry : table.entries) texts.emplace_back(entry.shown);
  return texts;
}

template <size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& texts) {
  return {texts.begin(), texts.end()};
}

constexpr std::string_view kShareRange = "Podíl musí ležet mezi 0 a 100 %"_k;

// Returns the field number so that a validator can show the box and refuse in one return
// statement.
int RefuseInBox(int field, std::string_view message) {
  ui::MessageBox(message);
  return field;
}

// A refusal sends the cursor back to the field, with its message if it has one.
int Judge(int field, const Verdict& verdict) {
  if (!verdict) return 0;
  // An empty message comes from a temperature that is 0 or no number; the user is then told that a
  // value is needed.
  if (verdict->message.empty()) return ui::Refuse(field, ui::kValueNeeded);
  ui::MessageBox(verdict->message);
  return field;
}

// A negative value would make a penetration depth undefined.
constexpr std::string_view kNegativeConductivity = "Vodivost musí být kladná!"_k;

// Lives for one showing of the form. The field actions and the F2 handler hold a pointer to this
// object, so it must outlive the editing in Run.
class Screen {
 public:
  explicit Screen(state::ProjectState& p) : p_(p), in_(p.input) {}

  void Run() {
    // Zero means not given yet. With this starting value DepthsAtFrequency needs only the melt's
    // conductivity to give a result. It is set before the fields are built.
    if (in_.conductorConductivity == 0) in_.conductorConductivity = 5e7;

    ui::SetTitle(" Zadání vstupních hodnot "_k);
    for (const ShownLabel& label : kLabels)
      if (Holds(label.when)) ui::WriteLabels({&label.label, 1});
    // These numbers stand among the labels and belong to no field, so the form does not draw them.
    if (Holds(Shown::kOtherMetal)) ShowOtherMetalValues();
    ui::InFields(Fields());
    ui::fKeyHandler[2] = [this] { return SupplyCatalogue(); };
    ui::SetKeyHint(2, "Parametry napájecích zdrojů"_k);

    ui::EditForm();
    // The handler captured this object, which is gone soon after Run returns; leaving it installed
    // would let a later F2 call into a dead object.
    ui::fKeyHandler[2] = ui::NoAction;

    // Picking from the F2 catalogue changes power and efficiency without running their validators,
    // so the product is taken afresh here.
    in_.supplyPower = SupplyPower(p_);
    if (InputsComplete(p_)) {
      ui::EnableMainItem(ui::MainItem::kBasicDimensions, true);
      // Set both ways: leaving in the supply-power mode turns the heat loss item on, and leaving
      // in the melting-rate mode turns it off.
      ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, CalcModeOf(in_.calcMode) == CalcMode::kSupplyPower);
    }
    ui::SetTitle("");
    ui::ClearWindow();
  }

 private:
  // Answers from the present inputs on each call and stores nothing, so a validator gets the
  // answer for the value just entered.
  bool Holds(Shown when) const {
    switch (when) {
      case Shown::kAlways:
        return true;
      case Shown::kMeltingRateMode:
        return CalcModeOf(in_.calcMode) == CalcMode::kMeltingRate;
      case Shown::kSupplyPowerMode:
        return CalcModeOf(in_.calcMode) == CalcMode::kSupplyPower;
      case Shown::kOtherMetal:
        return kChargeMetals.Holds(in_.metalName, ChargeMetal::kOther);
      case Shown::kNetworkFrequency:
        // Must equal kNetworkFrequency in the calculations. If they differed, the transformer
        // voltage could be open for typing while SupplyVoltageTyped overwrites it.
        return in_.supplyFrequency == 50;
    }
    return false;
  }

  // The values on the rows of another metal's constants.
  void ShowOtherMetalValues() const {
    // The temperature fills the gap in the label: "Entalpie při tepl." ends at column 20 and "°C"
    // starts at column 28. The enthalpy on row 19 is a copy of the enthalpy field and must be
    // redrawn when that changes; the one on row 20 is a field of its own.
    ui::ShowReal(21, 19, in_.tk, 6, 0);
    ui::ShowReal(21, 20, in_.tk, 6, 0);
    ui::ShowReal(40, 19, in_.meltEnthalpy, 9, 2);
  }

  // The volume stays as it was while the density is 0.
  void StoreMetalVolume() {
    if (const std::optional<Float6> v = MetalVolume(p_)) in_.metalVolume = *v;
  }

  // --- Helps ---------------------------------------------------------------

  int ChooseMode() {
    // Pick gives the chosen position from 1, or 0 when nothing was chosen, in which case the mode
    // is kept. Only the text is stored; labels, field states and resets are left to ModeValidator.
    if (const int k = ui::Pick(42, 2, 77, 5, " Způsob výpočtu "_k, ShownTexts(kCalcModes)))
      in_.calcMode = kCalcModes.Text(static_cast<CalcMode>(k - 1));
    return 0;
  }

  int ChooseMetal() {
    const int k = ui::Pick(60, 2, 77, 10, " Kov "_k, ShownTexts(kChargeMetals));
    // The first line, k = 1, becomes enumerator 0. The metal's constants are not fetched here but
    // in MetalValidator.
    if (k >= 1) in_.metalName = kChargeMetals.Text(static_cast<ChargeMetal>(k - 1));
    return 0;
  }

  int FrequencyHint() {
    ui::OpenWindow(37, 2, 77, 7, " Kmitočet "_k, ui::listColours);
    // Uses the stored volume, which is as recent as the last accepted content or density.
    ui::WriteAt(1, 1, FrequencyRangeText(in_.metalVolume));
    const std::optional<Float6> optimum = OptimumFrequency(p_);
    if (optimum) {
      ui::WriteAt(1, 2, "Optimální kmitočet >="_k);
      ui::ShowReal(28, 2, *optimum, 6, 0);
      ui::WriteAt(35, 2, " Hz");
    }
    // The key is read first, so the window waits even when there is no optimum to take. With the
    // operands swapped, it would close at once in that case. Any key but Enter leaves the
    // frequency alone.
    if (ui::ReadKeyCode() == platform::kEnter && optimum) in_.supplyFrequency = *optimum;
    ui::CloseWindow();
    return 0;
  }

  int VoltageHint() {
    ui::OpenWindow(45, 2, 77, 6, " Napětí "_k, ui::listColours);
    ui::WriteAt(1, 1, RecommendedVoltageText(in_.crucibleContent));
    // The key only holds the window open. The hint is a range, so there is no single value to take
    // over.
    ui::ReadKeyCode();
    ui::CloseWindow();
    return 0;
  }

  int ChooseConstructionType() {
    if (const int k = ui::Pick(32, 2, 77, 6, " Druh konstrukce "_k, ShownTexts(kConstructions)))
      in_.constructionType = kConstructions.Text(static_cast<Construction>(k - 1));
    return 0;
  }

  int ChooseWallThickness() {
    std::vector<std::string> texts = Texts(kWallThicknessHeader);
    for (const Float6 thickness : kWallThicknesses) texts.push_back(WallThicknessText(thickness));
    // The heading lines are part of the list, and the last argument tells Pick how many there are.
    const int k = ui::Pick(54, 2, 77, 18, " Síla stěny vodiče "_k, texts, kWallThicknessHeader.size());
    // Positions count the heading too. With a heading of two lines, k = 3 would be the first
    // thickness, index 3 - 2 - 1 = 0. The test also covers k = 0, nothing chosen, which would
    // otherwise wrap to a huge index.
    if (k > static_cast<int>(kWallThicknessHeader.size()))
      in_.drg = kWallThicknesses[static_cast<size_t>(k) - kWallThicknessHeader.size() - 1];
    return 0;
  }

  // F2 for the whole form. Runs no validator: what the choice changes is
  // recomputed on leaving the screen or when its fields are next changed.
  int SupplyCatalogue() {
    std::vector<std::string> texts;
    for (const SupplyRow& row : kSupplyCatalogue) texts.push_back(SupplyRowText(row));
    if (const int k = ui::Pick(5, 2, 77, 10, kSupplyCatalogueTitle, texts)) {
      // Worked out in full before anything is stored. Whatever the row or the mode leaves open
      // comes back with its present value, so all four can be assigned without a test.
      const SupplyValues v = WithSupplyRow(kSupplyCatalogue[static_cast<size_t>(k - 1)], p_);
      in_.supplyFrequency = v.frequency;
      in_.supplyVoltage = v.voltage;
      in_.networkPower = v.networkPower;
      in_.supplyEfficiency = v.efficiency;
    }
    return 0;
  }

  // --- Validators ----------------------------------------------------------
  // Each acts only when its field was changed. A value that is no number of
  // the program's reals is refused like 0.

  int ModeValidator() {
    // Without this test, merely passing through the field would run ModeChosen again and reset the
    // efficiency to 100 or the melting rate to 0.
    if (!ui::FieldChanged()) return 0;
    const CalcMode mode = CalcModeOf(in_.calcMode);
    if (mode == CalcMode::kMeltingRate) {
      // These texts are typed out here and differ slightly from the ones in kLabels for the same
      // rows, so a change of wording has to be made in both places.
      ui::WriteAt(1, 14, "Provozní parametry"_k);
      ui::WriteAt(3, 15, "Tavicí výkon pece [t/h]="_k);
      ui::SetFieldState(kMeltingRateField, ui::kEditable);
      // The 34 cells from column 42 take in the label and the field, which occupies columns 67 to
      // 75.
      Blank(42, 8, 34);
      Blank(42, 9, 34);
      ui::SetFieldState(kNetworkPowerField, ui::kHidden);
      ui::SetFieldState(kEfficiencyField, ui::kHidden);
    } else if (mode == CalcMode::kSupplyPower) {
      // Clears the heading and the melting-rate row, including the field's cells at columns 28 to
      // 36.
      Blank(1, 14, 35);
      Blank(3, 15, 35);
      ui::SetFieldState(kMeltingRateField, ui::kHidden);
      ui::WriteAt(42, 8, "Výkon odeb.ze sítě [kW]="_k);
      ui::WriteAt(42, 9, "Účinnost napájení  [%]="_k);
      ui::SetFieldState(kNetworkPowerField, ui::kEditable);
      ui::SetFieldState(kEfficiencyField, ui::kEditable);
    } else {
      return ui::Refuse(kModeField, "Vyber způsob výpočtu ze seznamu (F1)"_k);
    }
    // Reached only with a listed mode, so a refused text resets no values.
    ModeChosen(in_);
    return 0;
  }

  void HideOtherMetal() {
    Blank(1, 17, 31);
    // From column 3, 48 cells reach column 50 and so cover the fields at columns 40 and 41. The
    // labels on the right half end at row 16, so nothing of theirs is erased.
    for (int row = 18; row <= 20; ++row) Blank(3, row, 48);
    ui::SetFieldState(kConductivity20Field, ui::kHidden);
    ui::SetFieldState(kResidualEnthalpyField, ui::kHidden);
  }

  int MetalValidator() {
    if (!ui::FieldChanged()) return 0;
    const std::optional<ChargeMetal> metal = kChargeMetals.Of(in_.metalName);
    if (metal == ChargeMetal::kOther) {
      ui::WriteAt(1, 17, "Parametry kovu"_k);
      ui::WriteAt(3, 18, "Vodivost při teplotě. 20 °C   [S/m]="_k);
      for (const ShownLabel& label : kLabels)
        if (label.label.row >= 19 && label.label.row <= 20) ui::WriteLabels({&label.label, 1});
      ShowOtherMetalValues();
      ui::SetFieldState(kConductivity20Field, ui::kEditable);
      ui::SetFieldState(kResidualEnthalpyField, ui::kEditable);
      // Leaves before MetalChosen: another metal has no constants in the table, and those already
      // entered stay for the user to edit.
      return 0;
    }
    // Runs before the check below, so an unlisted name also removes the rows of another metal.
    HideOtherMetal();
    if (!metal) return ui::Refuse(kMetalField, "Vyber kov ze seznamu (F1)"_k);
    MetalChosen(in_);
    return 0;
  }

  int TkValidator() {
    if (!ui::FieldChanged()) return 0;
    // A refused temperature is put back on Esc, so the constants of one
    // below the melting point are never stored.
    const Verdict verdict = FinalTemperatureTyped(in_);
    // Rows 19 and 20 repeat the final temperature and would go on showing the old one. A refused
    // value is not drawn there.
    if (!verdict && kChargeMetals.Holds(in_.metalName, ChargeMetal::kOther)) ShowOtherMetalValues();
    return Judge(kTkField, verdict);
  }

  int ContentValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.crucibleContent)) return ui::Refuse(kContentField, ui::kValueNeeded);
    // Both the melt heat and the volume depend on the content. For example, 1.4 t at 7 t/m³ stores
    // a volume of 0.2 m³, from which the frequency hint picks its range.
    in_.meltHeat = MeltHeat(p_);
    StoreMetalVolume();
    return 0;
  }

  int DensityValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.metalDensity)) return ui::Refuse(kDensityField, ui::kValueNeeded);
    // The density enters the volume alone; the melt heat is worked out from masses and needs no
    // update.
    StoreMetalVolume();
    return 0;
  }

  int ConductivityValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.metalConductivity)) return ui::Refuse(kConductivityField, ui::kValueNeeded);
    if (in_.metalConductivity < 0) return RefuseInBox(kConductivityField, kNegativeConductivity);
    // Calls PenetrationDepth directly because the melt's depth does not need the conductor's
    // conductivity, which DepthsAtFrequency would ask for. At 50 Hz and 1e6 S/m it gives about
    // 0.071 m. With no frequency yet, the old depth stays until FrequencyValidator fills it in.
    if (in_.supplyFrequency != 0) in_.delta2 = PenetrationDepth(in_.supplyFrequency, in_.metalConductivity, p_.mu0);
    return 0;
  }

  int EnthalpyValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.meltEnthalpy)) return ui::Refuse(kEnthalpyField, ui::kValueNeeded);
    in_.meltHeat = MeltHeat(p_);
    // Row 19 shows this enthalpy a second time for another metal, and the form does not refresh
    // that copy.
    if (kChargeMetals.Holds(in_.metalName, ChargeMetal::kOther)) ui::ShowReal(40, 19, in_.meltEnthalpy, 9, 2);
    return 0;
  }

  int ResidualShareValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!ShareAccepted(in_.residualMeltShare)) return ui::Refuse(kResidualShareField, kShareRange);
    // The share splits the content into molten and solid parts, so the heat changes with it; 0 and
    // 100 have been refused above.
    in_.meltHeat = MeltHeat(p_);
    return 0;
  }

  int TzbValidator() {
    if (!ui::FieldChanged()) return 0;
    // For a metal outside the built-in table only a missing value is refused, as there is no
    // melting point to compare with.
    return Judge(kTzbField, ResidualTemperatureTyped(in_));
  }

  // Grain size and melting rate: any value but 0 (or one that is no number).
  int NonZeroValidator(int field, Float6 value) {
    if (!ui::FieldChanged()) return 0;
    return IsGiven(value) ? 0 : ui::Refuse(field, ui::kValueNeeded);
  }

  int Conductivity20Validator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.metalConductivity20)) return ui::Refuse(kConductivity20Field, ui::kValueNeeded);
    if (in_.metalConductivity20 < 0) return RefuseInBox(kConductivity20Field, kNegativeConductivity);
    // Nothing is recomputed: OptimumFrequency reads this value when the frequency hint is opened.
    return 0;
  }

  int ResidualEnthalpyValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.residualMeltEnthalpy)) return ui::Refuse(kResidualEnthalpyField, ui::kValueNeeded);
    in_.meltHeat = MeltHeat(p_);
    return 0;
  }

  int FrequencyValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.supplyFrequency)) return ui::Refuse(kFrequencyField, ui::kValueNeeded);
    if (in_.supplyFrequency < 0) return RefuseInBox(kFrequencyField, "Kmitočet musí být kladný!"_k);
    // The new frequency is already stored, so this asks about the value just typed. Zero and
    // negative values have returned above, before any label or field state is touched.
    if (Holds(Shown::kNetworkFrequency)) {
      ui::WriteAt(42, 7, "Nap. síťového trafa [V]="_k);
      ui::SetFieldState(kTransformerVoltageField, ui::kEditable);
    } else {
      Blank(42, 7, 34);
      ui::SetFieldState(kTransformerVoltageField, ui::kHidden);
    }
    // Clears the transformer voltage at 50 Hz, or copies the supply voltage into it at another
    // frequency, and renews both depths and the optimum wall when both conductivities are known.
    FrequencyTyped(p_);
    return 0;
  }

  int VoltageValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.supplyVoltage)) return ui::Refuse(kVoltageField, ui::kValueNeeded);
    if (in_.supplyVoltage < 0) return RefuseInBox(kVoltageField, "Napájecí napětí musí být kladné!"_k);
    // Off 50 Hz this also sets the transformer voltage, whose field is then hidden; at 50 Hz the
    // typed transformer voltage is left alone.
    SupplyVoltageTyped(in_);
    return 0;
  }

  int DropValidator() {
    if (!ui::FieldChanged()) return 0;
    return ShareAccepted(in_.voltageDrop) ? 0 : ui::Refuse(kDropField, kShareRange);
  }

  int TransformerVoltageValidator() {
    if (!ui::FieldChanged()) return 0;
    return IsGiven(in_.networkTransformerVoltage) ? 0 : ui::Refuse(kTransformerVoltageField, ui::kValueNeeded);
  }

  int NetworkPowerValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.networkPower)) return ui::Refuse(kNetworkPowerField, ui::kValueNeeded);
    // For example, 250 kW from the network at 96 % gives 240 kW. EfficiencyValidator repeats this,
    // so either field may be changed first.
    in_.supplyPower = SupplyPower(p_);
    return 0;
  }

  int EfficiencyValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!EfficiencyAccepted(in_.supplyEfficiency))
      return ui::Refuse(kEfficiencyField, "Účinnost musí být větší než 0 a nejvýše 100 %"_k);
    in_.supplyPower = SupplyPower(p_);
    return 0;
  }

  int ConstructionValidator() {
    if (!ui::FieldChanged()) return 0;
    // The field can hold typed text, so the name is looked up in the list; InputsComplete makes
    // the same test.
    if (kConstructions.Of(in_.constructionType)) return 0;
    return ui::Refuse(kConstructionField, "Vyber typ konstrukce ze seznamu (F1)"_k);
  }

  int ConductorValidator() {
    if (!ui::FieldChanged()) return 0;
    if (!IsGiven(in_.conductorConductivity)) return ui::Refuse(kConductorField, ui::kValueNeeded);
    if (in_.conductorConductivity < 0) return RefuseInBox(kConductorField, kNegativeConductivity);
    // Depends on the frequency alone, which may not be given yet; the depths then wait for
    // FrequencyValidator. The delta2 stored below is the value already there.
    if (const auto d = ConductorDepth(p_)) {
      in_.delta1 = d->delta1;
      in_.delta2 = d->delta2;
      in_.drgOpt = d->drgOpt;
    }
    return 0;
  }

  // A wall of no thickness or a negative one has no resistance to compute.
  int WallValidator(int field, Float6 wall) {
    if (!ui::FieldChanged()) return 0;
    // Refuses by the field number alone, without showing a message. Serves both the optimum wall
    // and the chosen wall.
    return IsGiven(wall) && wall > 0 ? 0 : field;
  }

  // --- Fields --------------------------------------------------------------

  std::array<ui::FieldRow, 23> Fields() {
    const auto act = [this](int (Screen::*f)()) { return ui::Act(this, f); };
    // Evaluated once, when the rows are built. Later showing and hiding goes through SetFieldState
    // in the validators, so a new condition needs handling there too.
    const auto state = [this](Shown when) { return Holds(when) ? ui::kEditable : ui::kHidden; };
    const auto always = state(Shown::kAlways);
    return {{
        {kModeField, 16, 1, &in_.calcMode, 35, 0, act(&Screen::ModeValidator), act(&Screen::ChooseMode), always},
        {kContentField, 28, 4, &in_.crucibleContent, 9, 2, act(&Screen::ContentValidator), {}, always},
        {kMetalField, 28, 5, &in_.metalName, 10, 0, act(&Screen::MetalValidator), act(&Screen::ChooseMetal), always},
        {kTkField, 28, 6, &in_.tk, 9, 2, act(&Screen::TkValidator), {}, always},
        {kDensityField, 28, 7, &in_.metalDensity, 9, 2, act(&Screen::DensityValidator), {}, always},
        {kConductivityField, 29, 8, &in_.metalConductivity, 8, 0, act(&Screen::ConductivityValidator), {}, always},
        {kEnthalpyField, 28, 9, &in_.meltEnthalpy, 9, 2, act(&Screen::EnthalpyValidator), {}, always},
        {kResidualShareField, 28, 10, &in_.residualMeltShare, 9, 2, act(&Screen::ResidualShareValidator), {},
         always},
        {kTzbField, 28, 11, &in_.tzb, 9, 2, act(&Screen::TzbValidator), {}, always},
        {kGrainField, 28, 12, &in_.chargeGrainSize, 9, 3,
         [this] { return NonZeroValidator(kGrainField, in_.chargeGrainSize); }, {}, always},
        {kMeltingRateField, 28, 15, &in_.meltingRate, 9, 2,
         [this] { return NonZeroValidator(kMeltingRateField, in_.meltingRate); }, {}, state(Shown::kMeltingRateMode)},
        {kConductivity20Field, 41, 18, &in_.metalConductivity20, 8, 0, act(&Screen::Conductivity20Validator), {},
         state(Shown::kOtherMetal)},
        {kResidualEnthalpyField, 40, 20, &in_.residualMeltEnthalpy, 9, 2, act(&Screen::ResidualEnthalpyValidator),
         {}, state(Shown::kOtherMetal)},
        {kFrequencyField, 67, 4, &in_.supplyFrequency, 9, 2, act(&Screen::FrequencyValidator),
         act(&Screen::FrequencyHint), always},
        {kVoltageField, 67, 5, &in_.supplyVoltage, 9, 2, act(&Screen::VoltageValidator), act(&Screen::VoltageHint),
         always},
        {kDropField, 67, 6, &in_.voltageDrop, 9, 2, act(&Screen::DropValidator), {}, always},
        {kTransformerVoltageField, 67, 7, &in_.networkTransformerVoltage, 9, 2,
         act(&Screen::TransformerVoltageValidator), {}, state(Shown::kNetworkFrequency)},
        {kNetworkPowerField, 67, 8, &in_.networkPower, 9, 2, act(&Screen::NetworkPowerValidator), {},
         state(Shown::kSupplyPowerMode)},
        {kEfficiencyField, 67, 9, &in_.supplyEfficiency, 9, 2, act(&Screen::EfficiencyValidator), {},
         state(Shown::kSupplyPowerMode)},
        {kConstructionField, 55, 11, &in_.constructionType, 12, 0, act(&Screen::ConstructionValidator),
         act(&Screen::ChooseConstructionType), always},
        {kConductorField, 68, 14, &in_.conductorConductivity, 8, 0, act(&Screen::ConductorValidator), {}, always},
        {kDrgOptField, 67, 15, &in_.drgOpt, 9, 4, [this] { return WallValidator(kDrgOptField, in_.drgOpt); }, {},
         always},
        {kDrgField, 67, 16, &in_.drg, 9, 4, [this] { return WallValidator(kDrgField, in_.drg); },
         act(&Screen::ChooseWallThickness), always},
    }};
  }

  state::ProjectState& p_;
  // Another name for p_.input: what is written through it is seen at once by the calculations that
  // take the whole project state.
  state::InputData& in_;
};

}  // namespace

void InputValues(state::ProjectState& p) { Screen(p).Run(); }

}  // namespace input
