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
#include "ui/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace input {

namespace {

using platform::IsGiven;
using state::project;

// Field numbers, in creation order.
enum FieldNo : int {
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

bool Holds(Shown when) {
  switch (when) {
    case Shown::kAlways:
      return true;
    case Shown::kMeltingRateMode:
      return project.input.calcMode == kMeltingRateMode;
    case Shown::kSupplyPowerMode:
      return project.input.calcMode == kSupplyPowerMode;
    case Shown::kOtherMetal:
      return project.input.metalName == kOtherMetal;
    case Shown::kNetworkFrequency:
      return project.input.supplyFrequency == 50;
  }
  return false;
}

struct Label {
  int column, row;
  std::string_view text;
  Shown when;
};

constexpr std::array<Label, 31> kLabels = {{
    {1, 1, "Způsob výpočtu:"_k, Shown::kAlways},
    {1, 3, "Vsázka:"_k, Shown::kAlways},
    {3, 4, "Celkový obsah       [t]="_k, Shown::kAlways},
    {3, 5, "Druh kovu           [-]="_k, Shown::kAlways},
    {3, 6, "Konečná teplota    [°C]="_k, Shown::kAlways},
    {3, 7, "Měrná hmotnost   [t/m³]="_k, Shown::kAlways},
    {3, 8, "Měrná vodivost    [S/m]="_k, Shown::kAlways},
    {3, 9, "Entalpie        [kWh/t]="_k, Shown::kAlways},
    {3, 10, "Zbytkové mnžst. tav.[%]="_k, Shown::kAlways},
    {3, 11, "Tepl. zbytkové tav.[°C]="_k, Shown::kAlways},
    {3, 12, "Stř.zrnitost vsázky [m]="_k, Shown::kAlways},
    {1, 14, "Provozní parametry"_k, Shown::kMeltingRateMode},
    {3, 15, "Tavicí výkon      [t/h]="_k, Shown::kMeltingRateMode},
    {1, 17, "Parametry kovu"_k, Shown::kOtherMetal},
    {3, 18, "Měrná vodivost při teplotě 20°C[S/m]="_k, Shown::kOtherMetal},
    {3, 19, "Entalpie při tepl."_k, Shown::kOtherMetal},
    {28, 19, "°C [kWh/t]="_k, Shown::kOtherMetal},
    {3, 20, "Entalpie při tepl."_k, Shown::kOtherMetal},
    {28, 20, "°C [kWh/t]="_k, Shown::kOtherMetal},
    {40, 3, "Napájení:"_k, Shown::kAlways},
    {42, 4, "Kmitočet           [Hz]="_k, Shown::kAlways},
    {42, 5, "Napájecí napětí     [V]="_k, Shown::kAlways},
    {42, 6, "Úbytek napětí       [%]="_k, Shown::kAlways},
    {42, 7, "Nap. síťového trafa [V]="_k, Shown::kNetworkFrequency},
    {42, 8, "Příkon ze sítě     [kW]="_k, Shown::kSupplyPowerMode},
    {42, 9, "Účinnost napájení   [%]="_k, Shown::kSupplyPowerMode},
    {40, 11, "Druh konstrukce:"_k, Shown::kAlways},
    {40, 13, "Parametry vodiče:"_k, Shown::kAlways},
    {42, 14, "Kondukt. vodiče   [S/m]="_k, Shown::kAlways},
    {42, 15, "Optimální síla stěny[m]="_k, Shown::kAlways},
    {42, 16, "Síla stěny vodiče   [m]="_k, Shown::kAlways},
}};

void Blank(int column, int row, int n) { ui::WriteAt(column, row, std::string(static_cast<size_t>(n), ' ')); }

// The values on the rows of another metal's constants.
void ShowOtherMetalValues() {
  ui::ShowReal(21, 19, project.input.tk, 6, 0);
  ui::ShowReal(21, 20, project.input.tk, 6, 0);
  ui::ShowReal(40, 19, project.input.meltEnthalpy, 9, 2);
}

template <size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& texts) {
  return {texts.begin(), texts.end()};
}

int Refuse(int field, std::string_view message) {
  ui::MessageBox(message);
  return field;
}

// A negative value would make a penetration depth undefined.
constexpr std::string_view kNegativeConductivity = "Vodivost musí být kladná!"_k;

// --- Storing what the calculations give ----------------------------------

void StoreMetal(const MetalAtTk& m) {
  project.input.metalDensity = m.density;
  project.input.metalConductivity = m.conductivity;
  project.input.meltEnthalpy = m.enthalpy;
}

// The volume stays as it was while the density is 0.
void StoreMetalVolume() {
  if (const std::optional<Float6> v = MetalVolume(project)) project.input.metalVolume = *v;
}

void StoreDepths(const std::optional<PenetrationDepths>& d) {
  if (!d) return;
  project.input.delta1 = d->delta1;
  project.input.delta2 = d->delta2;
  project.input.drgOpt = d->drgOpt;
}

// --- Helps -----------------------------------------------------------------

int ChooseMode() {
  const std::array<std::string_view, 2> modes = {kMeltingRateMode, kSupplyPowerMode};
  if (const int k = ui::Pick(42, 2, 77, 5, " Způsob výpočtu "_k, Texts(modes)))
    project.input.calcMode = modes[static_cast<size_t>(k - 1)];
  return 0;
}

int ChooseMetal() {
  std::vector<std::string> texts;
  for (const Metal& metal : kMetals) texts.emplace_back(metal.pickText);
  texts.emplace_back(kOtherMetalPickText);
  const int k = ui::Pick(60, 2, 77, 10, " Kov "_k, texts);
  if (k >= 1 && k <= static_cast<int>(kMetals.size()))
    project.input.metalName = kMetals[static_cast<size_t>(k - 1)].name;
  else if (k == static_cast<int>(kMetals.size()) + 1)
    project.input.metalName = kOtherMetal;
  return 0;
}

int FrequencyHint() {
  ui::OpenWindow(37, 2, 77, 7, " Kmitočet "_k, ui::listColours);
  ui::WriteAt(1, 1, FrequencyRangeText(project.input.metalVolume));
  const std::optional<Float6> optimum = OptimumFrequency(project);
  if (optimum) {
    ui::WriteAt(1, 2, "Optimální kmitočet >="_k);
    ui::ShowReal(28, 2, *optimum, 6, 0);
    ui::WriteAt(35, 2, " Hz");
  }
  if (ui::ReadKeyCode() == platform::kEnter && optimum) project.input.supplyFrequency = *optimum;
  ui::CloseWindow();
  return 0;
}

int VoltageHint() {
  ui::OpenWindow(45, 2, 77, 6, " Napětí "_k, ui::listColours);
  ui::WriteAt(1, 1, RecommendedVoltageText(project.input.crucibleContent));
  ui::ReadKeyCode();
  ui::CloseWindow();
  return 0;
}

int ChooseConstructionType() {
  if (const int k = ui::Pick(32, 2, 77, 6, " Druh konstrukce "_k, Texts(kConstructionTypeTexts)))
    project.input.constructionType = kConstructionTypes[static_cast<size_t>(k - 1)];
  return 0;
}

int ChooseWallThickness() {
  std::vector<std::string> texts = Texts(kWallThicknessHeader);
  for (const Float6 thickness : kWallThicknesses) texts.push_back(WallThicknessText(thickness));
  const int k = ui::Pick(54, 2, 77, 18, " Síla stěny vodiče "_k, texts, kWallThicknessHeader.size());
  if (k > static_cast<int>(kWallThicknessHeader.size()))
    project.input.drg = kWallThicknesses[static_cast<size_t>(k) - kWallThicknessHeader.size() - 1];
  return 0;
}

// F2 for the whole form. Runs no validator: what the choice changes is
// recomputed on leaving the screen or when its fields are next changed.
int SupplyCatalogue() {
  std::vector<std::string> texts;
  for (const SupplyRow& row : kSupplyCatalogue) texts.push_back(SupplyRowText(row));
  if (const int k = ui::Pick(5, 2, 77, 10, kSupplyCatalogueTitle, texts)) {
    const SupplyValues v = WithSupplyRow(kSupplyCatalogue[static_cast<size_t>(k - 1)], project);
    project.input.supplyFrequency = v.frequency;
    project.input.supplyVoltage = v.voltage;
    project.input.networkPower = v.networkPower;
    project.input.supplyEfficiency = v.efficiency;
  }
  return 0;
}

// --- Validators ------------------------------------------------------------
// Each acts only when its field was changed. A value that is no number of the
// program's reals is refused like 0.

int ModeValidator() {
  if (!ui::FieldChanged()) return 0;
  if (project.input.calcMode == kMeltingRateMode) {
    ui::WriteAt(1, 14, "Provozní parametry"_k);
    ui::WriteAt(3, 15, "Tavicí výkon pece [t/h]="_k);
    ui::SetFieldState(kMeltingRateField, ui::kEditable);
    Blank(42, 8, 34);
    Blank(42, 9, 34);
    ui::SetFieldState(kNetworkPowerField, ui::kHidden);
    ui::SetFieldState(kEfficiencyField, ui::kHidden);
    project.input.supplyEfficiency = 100;
    project.input.supplyPower = 0;
    return 0;
  }
  if (project.input.calcMode == kSupplyPowerMode) {
    Blank(1, 14, 35);
    Blank(3, 15, 35);
    ui::SetFieldState(kMeltingRateField, ui::kHidden);
    ui::WriteAt(42, 8, "Výkon odeb.ze sítě [kW]="_k);
    ui::WriteAt(42, 9, "Účinnost napájení  [%]="_k);
    ui::SetFieldState(kNetworkPowerField, ui::kEditable);
    ui::SetFieldState(kEfficiencyField, ui::kEditable);
    project.input.meltingRate = 0;
    return 0;
  }
  return kModeField;
}

void HideOtherMetal() {
  Blank(1, 17, 31);
  for (int row = 18; row <= 20; ++row) Blank(3, row, 48);
  ui::SetFieldState(kConductivity20Field, ui::kHidden);
  ui::SetFieldState(kResidualEnthalpyField, ui::kHidden);
}

int MetalValidator() {
  if (!ui::FieldChanged()) return 0;
  if (const Metal* metal = FindMetal(project.input.metalName)) {
    project.input.tk = metal->tm;
    StoreMetal(MetalAt(*metal, project.input.tk));
    project.input.metalConductivity20 = metal->conductivity20;
    HideOtherMetal();
    return 0;
  }
  if (project.input.metalName == kOtherMetal) {
    ui::WriteAt(1, 17, "Parametry kovu"_k);
    ui::WriteAt(3, 18, "Vodivost při teplotě. 20 °C   [S/m]="_k);
    for (const Label& label : kLabels)
      if (label.row >= 19 && label.row <= 20) ui::WriteAt(label.column, label.row, label.text);
    ShowOtherMetalValues();
    ui::SetFieldState(kConductivity20Field, ui::kEditable);
    ui::SetFieldState(kResidualEnthalpyField, ui::kEditable);
    return 0;
  }
  HideOtherMetal();
  return kMetalField;
}

int TkValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.tk)) return kTkField;
  if (const Metal* metal = FindMetal(project.input.metalName)) {
    // A refused temperature is put back on Esc, so the constants of one
    // below the melting point are never stored.
    if (project.input.tk < metal->tm) return Refuse(kTkField, metal->tkMessage);
    StoreMetal(MetalAt(*metal, project.input.tk));
  } else if (project.input.metalName == kOtherMetal) {
    ShowOtherMetalValues();
  }
  return 0;
}

int ContentValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.crucibleContent)) return kContentField;
  project.input.meltHeat = MeltHeat(project);
  StoreMetalVolume();
  return 0;
}

int DensityValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.metalDensity)) return kDensityField;
  StoreMetalVolume();
  return 0;
}

int ConductivityValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.metalConductivity)) return kConductivityField;
  if (project.input.metalConductivity < 0) return Refuse(kConductivityField, kNegativeConductivity);
  if (project.input.supplyFrequency != 0)
    project.input.delta2 =
        PenetrationDepth(project.input.supplyFrequency, project.input.metalConductivity, project.mu0);
  return 0;
}

int EnthalpyValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.meltEnthalpy)) return kEnthalpyField;
  project.input.meltHeat = MeltHeat(project);
  if (project.input.metalName == kOtherMetal) ui::ShowReal(40, 19, project.input.meltEnthalpy, 9, 2);
  return 0;
}

int ResidualShareValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!(project.input.residualMeltShare > 0 && project.input.residualMeltShare < 100)) return kResidualShareField;
  project.input.meltHeat = MeltHeat(project);
  return 0;
}

int TzbValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.tzb)) return kTzbField;
  if (const Metal* metal = FindMetal(project.input.metalName); metal && project.input.tzb < metal->tm)
    return Refuse(kTzbField, metal->tzbMessage);
  return 0;
}

// Grain size and melting rate: any value but 0 (or one that is no number).
int NonZeroValidator() {
  if (!ui::FieldChanged()) return 0;
  const ui::Field* field = ui::CurrentField();
  return IsGiven(*std::get<Float6*>(field->variable)) ? 0 : ui::FieldNumber(field);
}

int Conductivity20Validator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.metalConductivity20)) return kConductivity20Field;
  if (project.input.metalConductivity20 < 0) return Refuse(kConductivity20Field, kNegativeConductivity);
  return 0;
}

int ResidualEnthalpyValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.residualMeltEnthalpy)) return kResidualEnthalpyField;
  project.input.meltHeat = MeltHeat(project);
  return 0;
}

int FrequencyValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.supplyFrequency)) return kFrequencyField;
  if (project.input.supplyFrequency < 0) return Refuse(kFrequencyField, "Kmitočet musí být kladný!"_k);
  if (project.input.supplyFrequency == 50) {
    ui::WriteAt(42, 7, "Nap. síťového trafa [V]="_k);
    ui::SetFieldState(kTransformerVoltageField, ui::kEditable);
    project.input.networkTransformerVoltage = 0;
  } else {
    Blank(42, 7, 34);
    ui::SetFieldState(kTransformerVoltageField, ui::kHidden);
    if (project.input.supplyVoltage != 0) project.input.networkTransformerVoltage = project.input.supplyVoltage;
  }
  StoreDepths(DepthsAtFrequency(project));
  return 0;
}

int VoltageValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.supplyVoltage)) return kVoltageField;
  if (project.input.supplyVoltage < 0) return Refuse(kVoltageField, "Napájecí napětí musí být kladné!"_k);
  if (project.input.supplyFrequency != 50) project.input.networkTransformerVoltage = project.input.supplyVoltage;
  return 0;
}

int DropValidator() {
  if (!ui::FieldChanged()) return 0;
  return project.input.voltageDrop > 0 && project.input.voltageDrop < 100 ? 0 : kDropField;
}

int TransformerVoltageValidator() {
  if (!ui::FieldChanged()) return 0;
  return IsGiven(project.input.networkTransformerVoltage) ? 0 : kTransformerVoltageField;
}

int NetworkPowerValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.networkPower)) return kNetworkPowerField;
  project.input.supplyPower = SupplyPower(project);
  return 0;
}

int EfficiencyValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!(project.input.supplyEfficiency > 0 && project.input.supplyEfficiency <= 100)) return kEfficiencyField;
  project.input.supplyPower = SupplyPower(project);
  return 0;
}

int ConstructionValidator() {
  if (!ui::FieldChanged()) return 0;
  return IsConstructionType(project.input.constructionType) ? 0 : kConstructionField;
}

int ConductorValidator() {
  if (!ui::FieldChanged()) return 0;
  if (!IsGiven(project.input.conductorConductivity)) return kConductorField;
  if (project.input.conductorConductivity < 0) return Refuse(kConductorField, kNegativeConductivity);
  StoreDepths(ConductorDepth(project));
  return 0;
}

// A wall of no thickness or a negative one has no resistance to compute.
int DrgOptValidator() {
  if (!ui::FieldChanged()) return 0;
  return IsGiven(project.input.drgOpt) && project.input.drgOpt > 0 ? 0 : kDrgOptField;
}

int DrgValidator() {
  if (!ui::FieldChanged()) return 0;
  return IsGiven(project.input.drg) && project.input.drg > 0 ? 0 : kDrgField;
}

// --- Fields ----------------------------------------------------------------

struct FieldRow {
  FieldNo field;
  int column, row;
  ui::Field::Variable variable;
  int width, decimals;
  int (*validator)(), (*help)();
  Shown when;  // editable when it holds, else hidden
};

constexpr std::array<FieldRow, 23> kFields = {{
    {kModeField, 16, 1, &project.input.calcMode, 35, 0, ModeValidator, ChooseMode, Shown::kAlways},
    {kContentField, 28, 4, &project.input.crucibleContent, 9, 2, ContentValidator, ui::NoAction, Shown::kAlways},
    {kMetalField, 28, 5, &project.input.metalName, 10, 0, MetalValidator, ChooseMetal, Shown::kAlways},
    {kTkField, 28, 6, &project.input.tk, 9, 2, TkValidator, ui::NoAction, Shown::kAlways},
    {kDensityField, 28, 7, &project.input.metalDensity, 9, 2, DensityValidator, ui::NoAction, Shown::kAlways},
    {kConductivityField, 29, 8, &project.input.metalConductivity, 8, 0, ConductivityValidator, ui::NoAction,
     Shown::kAlways},
    {kEnthalpyField, 28, 9, &project.input.meltEnthalpy, 9, 2, EnthalpyValidator, ui::NoAction, Shown::kAlways},
    {kResidualShareField, 28, 10, &project.input.residualMeltShare, 9, 2, ResidualShareValidator, ui::NoAction,
     Shown::kAlways},
    {kTzbField, 28, 11, &project.input.tzb, 9, 2, TzbValidator, ui::NoAction, Shown::kAlways},
    {kGrainField, 28, 12, &project.input.chargeGrainSize, 9, 3, NonZeroValidator, ui::NoAction, Shown::kAlways},
    {kMeltingRateField, 28, 15, &project.input.meltingRate, 9, 2, NonZeroValidator, ui::NoAction,
     Shown::kMeltingRateMode},
    {kConductivity20Field, 41, 18, &project.input.metalConductivity20, 8, 0, Conductivity20Validator, ui::NoAction,
     Shown::kOtherMetal},
    {kResidualEnthalpyField, 40, 20, &project.input.residualMeltEnthalpy, 9, 2, ResidualEnthalpyValidator, ui::NoAction,
     Shown::kOtherMetal},
    {kFrequencyField, 67, 4, &project.input.supplyFrequency, 9, 2, FrequencyValidator, FrequencyHint, Shown::kAlways},
    {kVoltageField, 67, 5, &project.input.supplyVoltage, 9, 2, VoltageValidator, VoltageHint, Shown::kAlways},
    {kDropField, 67, 6, &project.input.voltageDrop, 9, 2, DropValidator, ui::NoAction, Shown::kAlways},
    {kTransformerVoltageField, 67, 7, &project.input.networkTransformerVoltage, 9, 2, TransformerVoltageValidator,
     ui::NoAction, Shown::kNetworkFrequency},
    {kNetworkPowerField, 67, 8, &project.input.networkPower, 9, 2, NetworkPowerValidator, ui::NoAction,
     Shown::kSupplyPowerMode},
    {kEfficiencyField, 67, 9, &project.input.supplyEfficiency, 9, 2, EfficiencyValidator, ui::NoAction,
     Shown::kSupplyPowerMode},
    {kConstructionField, 55, 11, &project.input.constructionType, 12, 0, ConstructionValidator, ChooseConstructionType,
     Shown::kAlways},
    {kConductorField, 68, 14, &project.input.conductorConductivity, 8, 0, ConductorValidator, ui::NoAction,
     Shown::kAlways},
    {kDrgOptField, 67, 15, &project.input.drgOpt, 9, 4, DrgOptValidator, ui::NoAction, Shown::kAlways},
    {kDrgField, 67, 16, &project.input.drg, 9, 4, DrgValidator, ChooseWallThickness, Shown::kAlways},
}};

static_assert(ui::NumberedInOrder(kFields, &FieldRow::field));

void CreateField(const FieldRow& f) {
  const int state = Holds(f.when) ? ui::kEditable : ui::kHidden;
  ui::InField(f.column, f.row, f.variable, f.width, f.decimals, f.validator, f.help, state);
}

}  // namespace

void InputValues() {
  if (project.input.conductorConductivity == 0) project.input.conductorConductivity = 5e7;

  ui::SetTitle(" Zadání vstupních hodnot "_k);
  for (const Label& label : kLabels)
    if (Holds(label.when)) ui::WriteAt(label.column, label.row, label.text);
  if (Holds(Shown::kOtherMetal)) ShowOtherMetalValues();
  for (const FieldRow& field : kFields) CreateField(field);
  ui::fKeyHandler[2] = SupplyCatalogue;
  ui::SetKeyHint(2, "Parametry napájecích zdrojů"_k);

  ui::EditForm();
  ui::fKeyHandler[2] = ui::NoAction;

  project.input.supplyPower = SupplyPower(project);
  if (InputsComplete(project)) {
    ui::EnableMainItem(ui::MainItem::kBasicDimensions, true);
    ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, project.input.calcMode == kSupplyPowerMode);
  }
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace input
