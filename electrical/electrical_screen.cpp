/*
 * Runs the form on which the user sets the losses or the power ratio, the supply voltage, the
 * turns and the branches, and sees the turns each method proposes. ElectricalCalculationScreen
 * picks the mode and hands over to Screen, which places the texts and fields that Holds admits.
 * The fields write straight into the project state; their checks then judge the value, and those
 * that touch power, ratio or voltage also recompute the table. A check returns 0 to accept, and a
 * refusal names the field by its number, so FieldNumber must agree with the numbers Run gives out.
 */
#include "electrical/electrical_screen.h"

#include <array>
#include <string_view>
#include <vector>

#include "design/steps.h"
#include "electrical/methods.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/main_menu.h"
#include "ui/screen.h"

namespace electrical {

namespace {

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
  ui::Label label;
  Shown when;
};

constexpr std::array<Label, 13> kLabels = {{
    {{2, 4, "Přídavné ztráty  (TOR,kondenzátory):"_k}, Shown::kSupplyPowerMode},
    {{2, 6, "Podíl z výkonu zd[%]="_k}, Shown::kSupplyPowerMode},
    {{2, 7, "Přídavné ztráty [kW]="_k}, Shown::kSupplyPowerMode},
    {{2, 8, "Pstř/Pmax (<1)   [-]="_k}, Shown::kSupplyPowerMode},
    {{2, 4, "Pstř/Pmax (<1)   [-]="_k}, Shown::kMeltingRateMode},
    {{15, 15, "   Metoda         počet závitů   výš.závitu[m]"_k}, Shown::kAlways},
    {{15, 16, "----------------------------------------------"}, Shown::kAlways},
    {{15, 17, "Vzduchové trafo."_k}, Shown::kAlways},
    {{15, 18, "Vnesených odporů"_k}, Shown::kCentred},
    {{15, 19, "Magnetických odporů"_k}, Shown::kCentred},
    {{2, 10, "Napětí zdroje    [V]="_k}, Shown::kAlways},
    {{2, 11, "Volba počtu závitů"_k}, Shown::kAlways},
    {{2, 12, "Poč. par. větví (1/2)"_k}, Shown::kAlways},
}};

// The fields in creation order; a field's number counts the fields placed in
// the mode before it.
enum class FieldId { kAddLossShare, kAddLosses, kMeanToMaxSupply, kMeanToMaxMelting, kVoltage, kTurns, kBranches };

struct FieldPlace {
  FieldId id;
  Shown when;
};
// The entries must follow the order of FieldId, because Run looks a row up here by its index.
constexpr std::array<FieldPlace, 7> kFieldPlaces = {{
    {FieldId::kAddLossShare, Shown::kSupplyPowerMode},
    {FieldId::kAddLosses, Shown::kSupplyPowerMode},
    {FieldId::kMeanToMaxSupply, Shown::kSupplyPowerMode},
    {FieldId::kMeanToMaxMelting, Shown::kMeltingRateMode},
    {FieldId::kVoltage, Shown::kAlways},
    {FieldId::kTurns, Shown::kAlways},
    {FieldId::kBranches, Shown::kAlways},
}};

// Counts the placed fields up to and including id; a field the mode does not place gives 0.
// kVoltage is 4 in the supply-power mode, after three fields, but 2 in the melting-rate mode,
// after one. Any condition other than kAlways and kSupplyPowerMode counts here as melting rate, so
// a field must not be given kCentred.
constexpr int FieldNumber(FieldId id, CalcMode mode) {
  int n = 0;
  for (const FieldPlace& f : kFieldPlaces) {
    const bool placed =
        f.when == Shown::kAlways || (f.when == Shown::kSupplyPowerMode) == (mode == CalcMode::kSupplyPower);
    if (placed) ++n;
    if (f.id == id) return placed ? n : 0;
  }
  return 0;
}
// Stops the build when kFieldPlaces and FieldId drift apart, or when a changed condition shifts
// the numbers the checks report.
consteval bool FieldsNumberedAsTheyAppear() {
  for (size_t k = 0; k < kFieldPlaces.size(); ++k)
    if (static_cast<size_t>(kFieldPlaces[k].id) != k) return false;
  return FieldNumber(FieldId::kAddLossShare, CalcMode::kSupplyPower) == 1 &&
         FieldNumber(FieldId::kMeanToMaxSupply, CalcMode::kSupplyPower) == 3 &&
         FieldNumber(FieldId::kBranches, CalcMode::kSupplyPower) == 6 &&
         FieldNumber(FieldId::kMeanToMaxMelting, CalcMode::kMeltingRate) == 1 &&
         FieldNumber(FieldId::kBranches, CalcMode::kMeltingRate) == 4;
}
static_assert(FieldsNumberedAsTheyAppear());

// A value the formulas give none for.
constexpr std::string_view kNoValue = "        -";

constexpr std::string_view kMeanToMaxRange = "Poměr musí být větší než 0 a nejvýše 1"_k;

class Screen {
 public:
  Screen(state::ProjectState& p, CalcMode mode) : p_(p), mode_(mode) {}

  void Run() {
    const bool centred = p_.dimensions.ods == 0;
    for (const Label& l : kLabels)
      if (Holds(l.when, mode_, centred)) ui::WriteLabels({&l.label, 1});
    // Fields() numbers its rows from 0 as indices into kFieldPlaces. Once a row is admitted, that
    // index is replaced by its place in the form, counted from 1, so the lookup has to come before
    // the renumbering.
    std::vector<ui::FieldRow> rows;
    for (const ui::FieldRow& row : Fields())
      if (Holds(kFieldPlaces[static_cast<size_t>(row.number)].when, mode_, centred)) {
        rows.push_back(row);
        rows.back().number = static_cast<int>(rows.size());
      }
    ui::InFields(rows);
    // A design power left from an earlier visit lets the table appear before anything is edited.
    if (p_.electrical.designPower != 0) ComputeTurns();
    ui::EditForm();
    // Esc keeps a refused value; the conductor is not chosen on one. Item 9
    // is never disabled here: one enabled before stays so.
    if (p_.electrical.pMeanToMax * p_.input.supplyVoltage * p_.conductor.turnCount *
                p_.conductor.parallelBranches !=
            0 &&
        MeanToMaxValid() && BranchesCheck() == 0)
      ui::EnableMainItem(ui::MainItem::kConductor, true);
  }

 private:
  int Number(FieldId id) const { return FieldNumber(id, mode_); }

  void ShowTurnsTable(const TurnsResult& t) {
    const int rows = p_.dimensions.ods == 0 ? 3 : 1;
    for (int k = 0; k < rows; ++k) {
      const TurnsRow& row = t.rows[static_cast<size_t>(k)];
      if (row.turns)
        ui::ShowReal(37, 17 + k, row.turns->turns, 9, 3);
      else
        ui::WriteAt(37, 17 + k, kNoValue);
      // The height can be absent beside a valid number of turns: a supply voltage of 0 gives 0
      // turns, and the height would divide by them.
      if (row.turnHeight)
        ui::ShowReal(50, 17 + k, *row.turnHeight, 9, 3);
      else
        ui::WriteAt(50, 17 + k, kNoValue);
    }
  }

  void ComputeTurns() {
    const TurnsResult t = design::Turns(p_);
    // Out of the charts the result is not computed either, so the message comes without a new
    // table.
    if (!t.methods.chartsInRange) SayChartsOutOfRange();
    if (t.computed) ShowTurnsTable(t);
  }

  int AddLossShareCheck() {
    if (p_.electrical.addLossShare == 0) return ui::Refuse(Number(FieldId::kAddLossShare), ui::kValueNeeded);
    // The turns are computed from the project state, so the new design power has to be stored
    // first.
    design::StoreDesignPower(p_, FromAddLossShare(p_, p_.electrical.addLossShare));
    ComputeTurns();
    return 0;
  }

  int AddLossesCheck() {
    if (p_.electrical.addLosses == 0) return ui::Refuse(Number(FieldId::kAddLosses), ui::kValueNeeded);
    design::StoreDesignPower(p_, FromAddLosses(p_, p_.electrical.addLosses));
    ComputeTurns();
    return 0;
  }

  bool MeanToMaxValid() const { return p_.electrical.pMeanToMax > 0 && p_.electrical.pMeanToMax <= 1; }

  // In this mode the ratio does not enter the design power, so nothing is stored before the table
  // is refreshed.
  int MeanToMaxSupplyCheck() {
    if (!MeanToMaxValid()) return ui::Refuse(Number(FieldId::kMeanToMaxSupply), kMeanToMaxRange);
    ComputeTurns();
    return 0;
  }

  int MeanToMaxMeltingCheck() {
    if (!MeanToMaxValid()) return ui::Refuse(Number(FieldId::kMeanToMaxMelting), kMeanToMaxRange);
    // Here the ratio sets the melt time at full power and through it the design power; the range
    // check before it keeps 0 out.
    design::StoreDesignPower(p_, FromMeanToMax(p_, p_.electrical.pMeanToMax));
    ComputeTurns();
    return 0;
  }

  // The voltage feeds the turns alone: the network transformer's voltage is
  // an input value of its own.
  int VoltageCheck() {
    // As on the input screen: a negative voltage would give negative turns.
    if (p_.input.supplyVoltage < 0) {
      ui::MessageBox("Napájecí napětí musí být kladné!"_k);
      return Number(FieldId::kVoltage);
    }
    ComputeTurns();
    return 0;
  }

  // Any number of turns is the user's, but not fewer than none.
  int TurnsCheck() {
    if (p_.conductor.turnCount >= 0) return 0;
    return ui::Refuse(Number(FieldId::kTurns), "Počet závitů nesmí být záporný"_k);
  }

  // Run asks this again after the form closes, before it enables the conductor item.
  int BranchesCheck() {
    return p_.conductor.parallelBranches == 1 || p_.conductor.parallelBranches == 2
               ? 0
               : ui::Refuse(Number(FieldId::kBranches), "Počet paralelních větví je 1 nebo 2"_k);
  }

  // By FieldId; Run numbers the ones the mode places.
  std::array<ui::FieldRow, 7> Fields() {
    const auto act = [this](int (Screen::*f)()) { return ui::Act(this, f); };
    // The first number is the FieldId. Rows 2 and 3 edit the same ratio on different lines with
    // different checks, and only one of them is placed in a given mode.
    return {{
        {0, 23, 6, &p_.electrical.addLossShare, 9, 2, act(&Screen::AddLossShareCheck)},
        {1, 23, 7, &p_.electrical.addLosses, 9, 2, act(&Screen::AddLossesCheck)},
        {2, 23, 8, &p_.electrical.pMeanToMax, 9, 2, act(&Screen::MeanToMaxSupplyCheck)},
        {3, 23, 4, &p_.electrical.pMeanToMax, 9, 2, act(&Screen::MeanToMaxMeltingCheck)},
        {4, 23, 10, &p_.input.supplyVoltage, 9, 2, act(&Screen::VoltageCheck)},
        {5, 23, 11, &p_.conductor.turnCount, 9, 0, act(&Screen::TurnsCheck)},
        {6, 23, 12, &p_.conductor.parallelBranches, 9, 0, act(&Screen::BranchesCheck)},
    }};
  }

  state::ProjectState& p_;
  // Fixed for the life of the form, so a field keeps its number while it is edited.
  CalcMode mode_;
};

}  // namespace

void SayChartsOutOfRange() { ui::MessageBox("Argumenty pro korekční součinitele Fr a Fx jsou mimo rozsah!"_k); }

void ElectricalCalculationScreen(state::ProjectState& p) {
  ui::SetTitle(" Elektrické výpočty "_k);
  ui::ClearWindow();
  const CalcMode mode = CalcModeOf(p.input.calcMode);
  if (mode == CalcMode::kOther)
    ui::MessageBox("Špatný typ výpočtu!"_k);
  else
    Screen(p, mode).Run();
  // Reached after the form and after the wrong-mode message alike, so the title and window are
  // cleared either way.
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace electrical
