#include "cooling/cooling_screen.h"

#include <array>
#include <string_view>

#include "cooling/cooling.h"
#include "electrical/method_choice_screen.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace cooling {

namespace {

using state::project;

// Field numbers, in creation order.
enum FieldNo : int {
  kMethodField = 1,
  kInletField,
  kOutletField,
  kWallField,
  kFlowField,
  kSectionsField,
  kWindingLossesField,
  kTotalLossesField,
  kFlowShown,
  kConductorFlowShown,
  kVelocityShown,
  kPressureDropShown,
  kSectionsShown,
  kSectionsTotalShown,
  kBranchLengthShown,
  kReynoldsShown,
  kMaxHeatFlowShown,
  kTotalLossesShown,
};

struct Text {
  int column, row;
  std::string_view text;
};

constexpr std::array<Text, 26> kTexts = {{
    {2, 1, "Metoda"},
    {2, 3, "Teplota vody na vtoku [°C]="_k},
    {2, 4, "Teplota vody na výtoku[°C]="_k},
    {2, 5, "Teplota induktoru     [°C]="_k},
    {2, 6, "Výkon čerpadla      [m³/h]="_k},
    {2, 7, "Počet sekcí chlazení   [-]="_k},
    {42, 3, "Ztráty ve vinutí   [kW]="_k},
    {42, 4, "Celkové ztráty     [kW]="_k},
    {42, 5, "Počet paral. závitů [-]="_k},
    {53, 11, "Hodn. zad.   Hodn. dop."},
    {2, 12, "Celkový průtok            [m³/h]="_k},
    {2, 13, "Průtok ve vodiči          [m³/h]="_k},
    {2, 14, "Rychlost vody ve vodiči    [m/s]="_k},
    {2, 15, "Úbytek tlaku              [N/m²]="_k},
    {2, 16, "Pčet sekcí chlazení          [-]="_k},
    {2, 17, "Celkový počet sekcí          [-]="_k},
    {2, 18, "Délka větve chlazení         [m]="_k},
    {2, 19, "Reynoldsovo číslo            [-]="_k},
    {2, 20, "Max. odnímatelný tepelný tok [kW]="_k},
    {47, 15, "e3"},
    {47, 19, "e3"},
    {53, 14, "0.5 -  1.5"},
    {65, 14, " 1.0 - 5.0"},
    {65, 15, "   200.0e3"},
    {53, 18, "5.0 - 10.0"},
    {53, 19, "   > 2.3e3"},
}};

constexpr std::string_view kWallTempText = "Zadaná teplota ind.[°C]="_k;

// --- Calculation ------------------------------------------------------------

void Tell(CoolingNote note) {
  switch (note) {
    case CoolingNote::kWaterTempOutOfRange:
      ui::MessageBox("Střední teplota vody mimo rozsah"_k);
      break;
    case CoolingNote::kReynoldsOutOfRange:
      ui::MessageBox("Reynoldsovo číslo mimo rozsah"_k);
      break;
    case CoolingNote::kReynoldsTooSmall:
      ui::MessageBox("Reynoldsovo číslo je příliš malé"_k);
      break;
  }
}

// Runs the calculation on the design, tells what it noted and stores it.
void Recompute() {
  const CoolingResult r = ComputeCooling(project);
  for (int k = 0; k < r.noteCount; ++k) Tell(r.notes[static_cast<size_t>(k)]);
  switch (r.status) {
    case CoolingStatus::kComputed:
    case CoolingStatus::kTemperatureMissing:
      break;
    case CoolingStatus::kConductorMissing:
      ui::MessageBox("Nejsou zadány rozměry vodiče induktoru!"_k);
      break;
    case CoolingStatus::kOutletNotAboveInlet:
      ui::MessageBox("Teplota vody na výtoku musí být vyšší než na vtoku!"_k);
      break;
    case CoolingStatus::kUndefined:
      ui::MessageBox("S těmito hodnotami nelze chlazení spočítat!"_k);
      break;
  }
  StoreCooling(project, r);
}

// --- Checks -----------------------------------------------------------------

void StoreHeatLoad(const HeatLoad& load) {
  project.cooling.windingLosses = load.windingLosses;
  project.cooling.coolingTotalLosses = load.coolingTotalLosses;
  project.cooling.coolingHeatLoad = load.coolingHeatLoad;
}

int MethodCheck() {
  const HeatLoad load = HeatLoadOf(project, project.cooling.coolingLossMethod);
  StoreHeatLoad(load);
  Recompute();
  return load.methodKnown ? 0 : kMethodField;
}

int TemperatureCheck(int field) {
  project.cooling.waterMeanTemp = (project.cooling.waterInletTemp + project.cooling.waterOutletTemp) / 2;
  if (project.cooling.waterMeanTemp * project.cooling.allowedInductorTemp == 0) return 0;
  if (project.cooling.allowedInductorTemp > project.cooling.waterMeanTemp) {
    Recompute();
    return 0;
  }
  ui::MessageBox("Střední teplota vody je větší než teplota induktoru"_k);
  return field;
}

int InletCheck() { return TemperatureCheck(kInletField); }
int OutletCheck() { return TemperatureCheck(kOutletField); }
int WallCheck() { return TemperatureCheck(kWallField); }

// A negative flow or number of sections would send the water backwards.
int FlowCheck() {
  if (project.cooling.waterFlow < 0) {
    ui::MessageBox("Výkon čerpadla nesmí být záporný!"_k);
    return kFlowField;
  }
  Recompute();
  return 0;
}

int SectionsCheck() {
  if (project.cooling.coolingSections < 0) {
    ui::MessageBox("Počet sekcí nesmí být záporný!"_k);
    return kSectionsField;
  }
  Recompute();
  return 0;
}

// --- Helps ------------------------------------------------------------------

int MethodHelp() {
  static constexpr electrical::MethodList kLossMethods = {37, 2, 77, 7, " Metoda určení ztát ve vinutí "_k};
  electrical::MethodChoice(project.cooling.coolingLossMethod, kLossMethods);
  return 0;
}

void OpenHelp(std::string_view title) { ui::OpenWindow(37, 2, 77, 7, title, ui::listColours); }

void CloseHelp() {
  ui::ReadKeyCode();
  ui::CloseWindow();
}

int WaterTempHelp() {
  OpenHelp(" Dovolené teploty vody "_k);
  ui::WriteAt(3, 1, "vtok  - 20[°C]"_k);
  ui::WriteAt(3, 2, "výtok - 50[°C]-otevřený systém"_k);
  ui::WriteAt(3, 3, "výtok - 80[°C]-uzavřený systém"_k);
  CloseHelp();
  return 0;
}

int WallTempHelp() {
  OpenHelp(" Dovolená teplota induktoru "_k);
  ui::WriteAt(3, 2, "Teplota induktoru >     [°C]"_k);
  ui::ShowReal(22, 2, project.cooling.waterMeanTemp, 3, 0);
  CloseHelp();
  return 0;
}

// What cannot be told yet is said so, never shown as a number.
constexpr std::string_view kUnknown = "neurčeno"_k;

int RecommendedHelp() {
  const Recommendation rec = Recommend(CoolingInputOf(project));
  if (rec.waterTempOutOfRange) Tell(CoolingNote::kWaterTempOutOfRange);
  OpenHelp(" Doporučené parametry chladícího systému "_k);
  ui::WriteAt(3, 1, "Výkon čerpadla  -         [m³/h]"_k);
  if (rec.waterFlow)
    ui::ShowReal(20, 1, *rec.waterFlow, 8, 3);
  else
    ui::WriteAt(20, 1, kUnknown);
  ui::WriteAt(3, 2, "Počet sekcí clazení       - "_k);
  if (rec.sections)
    ui::ShowInt(31, 2, *rec.sections, 4);
  else
    ui::WriteAt(31, 2, kUnknown);
  CloseHelp();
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

constexpr std::array<FieldRow, 18> kFields = {{
    {kMethodField, 11, 1, &project.cooling.coolingLossMethod, 27, 0, MethodCheck, MethodHelp},
    {kInletField, 29, 3, &project.cooling.waterInletTemp, 9, 3, InletCheck, WaterTempHelp},
    {kOutletField, 29, 4, &project.cooling.waterOutletTemp, 9, 3, OutletCheck, WaterTempHelp},
    {kWallField, 29, 5, &project.cooling.allowedInductorTemp, 9, 3, WallCheck, WallTempHelp},
    {kFlowField, 29, 6, &project.cooling.waterFlow, 9, 3, FlowCheck, RecommendedHelp},
    {kSectionsField, 29, 7, &project.cooling.coolingSections, 9, 0, SectionsCheck, RecommendedHelp},
    {kWindingLossesField, 66, 3, &project.cooling.windingLosses, 9, 3, nullptr, nullptr},
    {kTotalLossesField, 66, 4, &project.cooling.coolingTotalLosses, 9, 3, nullptr, nullptr},
    {kFlowShown, 36, 12, &project.cooling.waterFlow, 11, 3, nullptr, nullptr},
    {kConductorFlowShown, 36, 13, &project.cooling.conductorFlow, 11, 3, nullptr, nullptr},
    {kVelocityShown, 36, 14, &project.cooling.waterVelocity, 11, 3, nullptr, nullptr},
    {kPressureDropShown, 36, 15, &project.cooling.pressureDropK, 11, 3, nullptr, nullptr},
    {kSectionsShown, 36, 16, &project.cooling.coolingSections, 11, 0, nullptr, nullptr},
    {kSectionsTotalShown, 36, 17, &project.cooling.coolingSectionsTotal, 11, 0, nullptr, nullptr},
    {kBranchLengthShown, 36, 18, &project.cooling.coolingBranchLength, 11, 3, nullptr, nullptr},
    {kReynoldsShown, 36, 19, &project.cooling.reynoldsK, 11, 3, nullptr, nullptr},
    {kMaxHeatFlowShown, 36, 20, &project.cooling.maxHeatFlowK, 11, 3, nullptr, nullptr},
    {kTotalLossesShown, 52, 20, &project.cooling.coolingTotalLosses, 11, 3, nullptr, nullptr},
}};

static_assert(ui::NumberedInOrder(kFields, &FieldRow::no), "the checks name fields by their place in kFields");

}  // namespace

void ShowCoolingScreen() {
  ui::SetTitle(" Chladící soustava"_k);
  ui::ClearWindow();
  for (const Text& t : kTexts) ui::WriteAt(t.column, t.row, t.text);
  ui::ShowInt(66, 5, project.conductor.parallelBranches, 9);
  StoreHeatLoad(HeatLoadKept(project));
  // The side walls were computed for this inductor temperature; it rules.
  if (project.losses.inductorTemperature != 0) {
    ui::WriteAt(42, 6, kWallTempText);
    ui::ShowReal(66, 6, project.losses.inductorTemperature, 9, 3);
    project.cooling.allowedInductorTemp = project.losses.inductorTemperature;
  }
  TemperatureCheck(kInletField);
  for (const FieldRow& f : kFields)
    ui::InCheckedField(f.column, f.row, f.variable, f.width, f.decimals, f.check, f.help);
  ui::EditForm();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace cooling
