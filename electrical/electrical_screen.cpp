#include "electrical/electrical_screen.h"

#include <array>
#include <string_view>

#include "electrical/methods.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/screen.h"

namespace electrical {

namespace {

using state::project;

// When a text is written or a field placed.
enum class Shown { kAlways, kSupplyPowerMode, kMeltingRateMode, kCentred };

// Whether a text or field of the mode's is placed; the methods beside the air
// transformer are shown only for a centred charge.
constexpr bool Holds(Shown when, CalcMode mode, bool centred) {
  switch (when) {
    case Shown::kAlways:
      return true;
    case Shown::kSupplyPowerMode:
      return mode == CalcMode::kSupplyPower;
    case Shown::kMeltingRateMode:
      return mode == CalcMode::kMeltingRate;
    case Shown::kCentred:
      return centred;
  }
  return false;
}

struct Label {
  int column, row;
  std::string_view text;
  Shown when;
};

constexpr std::array<Label, 13> kLabels = {{
    {2, 4, "Přídavné ztráty  (TOR,kondenzátory):"_k, Shown::kSupplyPowerMode},
    {2, 6, "Podíl z výkonu zd[%]="_k, Shown::kSupplyPowerMode},
    {2, 7, "Přídavné ztráty [kW]="_k, Shown::kSupplyPowerMode},
    {2, 8, "Pstř/Pmax (<1)   [-]="_k, Shown::kSupplyPowerMode},
    {2, 4, "Pstř/Pmax (<1)   [-]="_k, Shown::kMeltingRateMode},
    {15, 15, "   Metoda         počet závitů   výš.závitu[m]"_k, Shown::kAlways},
    {15, 16, "----------------------------------------------", Shown::kAlways},
    {15, 17, "Vzduchové trafo."_k, Shown::kAlways},
    {15, 18, "Vnesených odporů"_k, Shown::kCentred},
    {15, 19, "Magnetických odporů"_k, Shown::kCentred},
    {2, 10, "Napětí zdroje    [V]="_k, Shown::kAlways},
    {2, 11, "Volba počtu závitů"_k, Shown::kAlways},
    {2, 12, "Poč. par. větví (1/2)"_k, Shown::kAlways},
}};

// The fields in creation order; a field's number counts the fields placed in
// the mode before it.
enum class FieldId { kAddLossShare, kAddLosses, kMeanToMaxSupply, kMeanToMaxMelting, kVoltage, kTurns, kBranches };

int AddLossShareCheck();
int AddLossesCheck();
int MeanToMaxSupplyCheck();
int MeanToMaxMeltingCheck();
int VoltageCheck();
int TurnsCheck();
int BranchesCheck();

struct FieldRow {
  FieldId id;
  int column, row;
  ui::Field::Variable variable;
  int (*check)();
  Shown when;
};

constexpr std::array<FieldRow, 7> kFields = {{
    {FieldId::kAddLossShare, 23, 6, &project.electrical.addLossShare, AddLossShareCheck, Shown::kSupplyPowerMode},
    {FieldId::kAddLosses, 23, 7, &project.electrical.addLosses, AddLossesCheck, Shown::kSupplyPowerMode},
    {FieldId::kMeanToMaxSupply, 23, 8, &project.electrical.pMeanToMax, MeanToMaxSupplyCheck, Shown::kSupplyPowerMode},
    {FieldId::kMeanToMaxMelting, 23, 4, &project.electrical.pMeanToMax, MeanToMaxMeltingCheck, Shown::kMeltingRateMode},
    {FieldId::kVoltage, 23, 10, &project.input.supplyVoltage, VoltageCheck, Shown::kAlways},
    {FieldId::kTurns, 23, 11, &project.conductor.turnCount, TurnsCheck, Shown::kAlways},
    {FieldId::kBranches, 23, 12, &project.conductor.parallelBranches, BranchesCheck, Shown::kAlways},
}};

constexpr int FieldNumber(FieldId id, CalcMode mode) {
  int n = 0;
  for (const FieldRow& f : kFields) {
    const bool placed =
        f.when == Shown::kAlways || (f.when == Shown::kSupplyPowerMode) == (mode == CalcMode::kSupplyPower);
    if (placed) ++n;
    if (f.id == id) return placed ? n : 0;
  }
  return 0;
}
consteval bool FieldsNumberedAsTheyAppear() {
  for (size_t k = 0; k < kFields.size(); ++k)
    if (static_cast<size_t>(kFields[k].id) != k) return false;
  return FieldNumber(FieldId::kAddLossShare, CalcMode::kSupplyPower) == 1 &&
         FieldNumber(FieldId::kMeanToMaxSupply, CalcMode::kSupplyPower) == 3 &&
         FieldNumber(FieldId::kBranches, CalcMode::kSupplyPower) == 6 &&
         FieldNumber(FieldId::kMeanToMaxMelting, CalcMode::kMeltingRate) == 1 &&
         FieldNumber(FieldId::kBranches, CalcMode::kMeltingRate) == 4;
}
static_assert(FieldsNumberedAsTheyAppear());

int Number(FieldId id) { return FieldNumber(id, CalcModeOf(project.input.calcMode)); }

// A value the formulas give none for.
constexpr std::string_view kNoValue = "        -";

void ShowTurnsTable(const TurnsResult& t) {
  const int rows = project.dimensions.ods == 0 ? 3 : 1;
  for (int k = 0; k < rows; ++k) {
    const TurnsRow& row = t.rows[static_cast<size_t>(k)];
    if (row.turns)
      ui::ShowReal(37, 17 + k, row.turns->turns, 9, 3);
    else
      ui::WriteAt(37, 17 + k, kNoValue);
    if (row.turnHeight)
      ui::ShowReal(50, 17 + k, *row.turnHeight, 9, 3);
    else
      ui::WriteAt(50, 17 + k, kNoValue);
  }
}

void RunComputeTurns() {
  const TurnsResult t = ComputeTurns(project);
  StoreTurns(t, project);
  if (!t.methods.chartsInRange) SayChartsOutOfRange();
  if (t.computed) ShowTurnsTable(t);
}

void Store(const DesignPower& d) {
  project.electrical.addLosses = d.addLosses;
  project.electrical.addLossShare = d.addLossShare;
  project.electrical.fullPowerMeltTime = d.fullPowerMeltTime;
  project.electrical.designPower = d.designPower;
}

int AddLossShareCheck() {
  if (project.electrical.addLossShare == 0) return ui::Refuse(Number(FieldId::kAddLossShare), ui::kValueNeeded);
  Store(FromAddLossShare(project, project.electrical.addLossShare));
  RunComputeTurns();
  return 0;
}

int AddLossesCheck() {
  if (project.electrical.addLosses == 0) return ui::Refuse(Number(FieldId::kAddLosses), ui::kValueNeeded);
  Store(FromAddLosses(project, project.electrical.addLosses));
  RunComputeTurns();
  return 0;
}

constexpr std::string_view kMeanToMaxRange = "Poměr musí být větší než 0 a nejvýše 1"_k;

bool MeanToMaxValid() { return project.electrical.pMeanToMax > 0 && project.electrical.pMeanToMax <= 1; }

int MeanToMaxSupplyCheck() {
  if (!MeanToMaxValid()) return ui::Refuse(Number(FieldId::kMeanToMaxSupply), kMeanToMaxRange);
  RunComputeTurns();
  return 0;
}

int MeanToMaxMeltingCheck() {
  if (!MeanToMaxValid()) return ui::Refuse(Number(FieldId::kMeanToMaxMelting), kMeanToMaxRange);
  Store(FromMeanToMax(project, project.electrical.pMeanToMax));
  RunComputeTurns();
  return 0;
}

int VoltageCheck() {
  // As on the input screen: a negative voltage would give negative turns.
  if (project.input.supplyVoltage < 0) {
    ui::MessageBox("Napájecí napětí musí být kladné!"_k);
    return Number(FieldId::kVoltage);
  }
  RunComputeTurns();
  return 0;
}

// Any number of turns is the user's, but not fewer than none.
int TurnsCheck() {
  if (project.conductor.turnCount >= 0) return 0;
  return ui::Refuse(Number(FieldId::kTurns), "Počet závitů nesmí být záporný"_k);
}

int BranchesCheck() {
  return project.conductor.parallelBranches == 1 || project.conductor.parallelBranches == 2
             ? 0
             : ui::Refuse(Number(FieldId::kBranches), "Počet paralelních větví je 1 nebo 2"_k);
}

}  // namespace

void SayChartsOutOfRange() { ui::MessageBox("Argumenty pro korekční součinitele Fr a Fx jsou mimo rozsah!"_k); }

void ElectricalCalculationScreen() {
  ui::SetTitle(" Elektrické výpočty "_k);
  ui::ClearWindow();
  const CalcMode mode = CalcModeOf(project.input.calcMode);
  if (mode == CalcMode::kOther) {
    ui::MessageBox("Špatný typ výpočtu!"_k);
    ui::SetTitle("");
    ui::ClearWindow();
    return;
  }
  const bool centred = project.dimensions.ods == 0;
  for (const Label& label : kLabels)
    if (Holds(label.when, mode, centred)) ui::WriteAt(label.column, label.row, label.text);
  for (const FieldRow& f : kFields)
    if (Holds(f.when, mode, centred))
      ui::InField(f.column, f.row, f.variable, 9, 2, f.check, ui::NoAction, ui::kEditable);
  if (project.electrical.designPower != 0) RunComputeTurns();
  ui::EditForm();
  // Esc keeps a refused value; the conductor is not chosen on one.
  if (project.electrical.pMeanToMax * project.input.supplyVoltage * project.conductor.turnCount *
              project.conductor.parallelBranches !=
          0 &&
      MeanToMaxValid() && BranchesCheck() == 0)
    ui::EnableMainItem(ui::MainItem::kConductor, true);
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace electrical
