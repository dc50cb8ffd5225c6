/*
 * Recomputes the electrical results for the project and shows them as a table, one row per
 * quantity and one column per method. ResultsScreen takes the page from design::Results and either
 * reports a bad parameter in a message box or hands the page to ShowPage. There each table row
 * carries a small function that picks its value from the column or from the page, and a missing
 * value becomes a mark. The key loop then runs the caller's field check as often as F5 is pressed.
 */
#include "electrical/results_screen.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "design/steps.h"
#include "electrical/electrical_screen.h"
#include "platform/codepage.h"
#include "platform/keys.h"
#include "reports/pages.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace electrical {

namespace {

using Value = std::optional<Float6>;

// An impedance per turn squared as the inductor has it; none in a column without a circuit.
Value PerTurns(const Column& c, Float6 perTurnSquared, const ResultsPage& page) {
  // Such a column is stored as zeros, so without this test it would show a resistance of 0.
  if (!c.defined) return std::nullopt;
  // For example 0.00002 Ohm/turn² with 20 turns gives 0.008 Ohm. Multiplying from the left keeps
  // the product in Float6, so turns squared is never formed as an int.
  return perTurnSquared * page.turns * page.turns;
}

struct Row {
  int row;
  std::string_view label;
  Value (*value)(const Column& c, const ResultsPage& page);
};

// The number of turns and the inductor voltage come from the page, so they show even in a column
// whose method has no value.
constexpr std::array<Row, 12> kRows = {{
    {5, "Počet závitů  [-]="_k, [](const Column&, const ResultsPage& p) -> Value { return p.turns; }},
    {6, "Náh. odpor    [Ω]="_k, [](const Column& c, const ResultsPage& p) { return PerTurns(c, c.r, p); }},
    {7, "Náh. reaktance[Ω]="_k, [](const Column& c, const ResultsPage& p) { return PerTurns(c, c.x, p); }},
    {8, "Náhr. imped.  [Ω]="_k, [](const Column& c, const ResultsPage& p) { return PerTurns(c, c.z, p); }},
    {9, "Pr. induktorem[A]="_k, [](const Column& c, const ResultsPage&) { return c.current; }},
    {10, "Pr. hust. [A/mm²]="_k, [](const Column& c, const ResultsPage&) { return c.currentDensity; }},
    {11, "Nap. induktoru[V]="_k, [](const Column&, const ResultsPage& p) -> Value { return p.inductorVoltage; }},
    {12, "Účiník        [-]="_k, [](const Column& c, const ResultsPage&) { return c.cosPhi; }},
    {13, "Užitečný výk.[kW]="_k, [](const Column& c, const ResultsPage&) { return c.usefulPower; }},
    {14, "Činný výkon  [kW]="_k,
     [](const Column& c, const ResultsPage&) -> Value {
       // Both parts are needed; a sum with one missing would look like a real power.
       if (!c.chargePower || !c.windingLoss) return std::nullopt;
       return *c.chargePower + *c.windingLoss;
     }},
    {15, "Jalový výk.[kVar]="_k, [](const Column& c, const ResultsPage&) { return c.reactivePower; }},
    {16, "Výkon pece  [t/h]="_k, [](const Column& c, const ResultsPage&) { return c.meltingRate; }},
}};

struct ColumnPlace {
  std::string_view header;
  int headerColumn, valueColumn;
};
// Values take ten places from valueColumn, so 22 ends before the next at 35; kNoValue is ten
// characters long and puts its mark in the last of them.
constexpr std::array<ColumnPlace, kMethodCount> kColumns = {{
    {"Trafo", 26, 22},
    {"odpor vn.", 39, 35},
    {"odpor mg.", 52, 48},
    {"Stř.hod."_k, 64, 61},
}};

// Where a divisor is 0 the value has none.
constexpr std::string_view kNoValue = "         -";

// The free row under the table, for what its values hold that cannot be right.
constexpr int kWarningRow = 18;

// When not centred, only the first column, the air transformer method, is drawn.
void ShowPage(const ResultsPage& page, bool centred) {
  const int columns = centred ? kMethodCount : 1;
  ui::WriteAt(28, 2, " M    E    T    O    D    A ");
  for (int k = 0; k < columns; ++k) ui::WriteAt(kColumns[k].headerColumn, 3, kColumns[k].header);
  for (const Row& r : kRows) {
    ui::WriteAt(2, r.row, r.label);
    for (int k = 0; k < columns; ++k) {
      const Value v = r.value(page.columns[static_cast<size_t>(k)], page);
      if (v)
        ui::ShowReal(kColumns[k].valueColumn, r.row, *v, 10, 4);
      else
        ui::WriteAt(kColumns[k].valueColumn, r.row, kNoValue);
    }
  }
  // Only the drawn columns are searched, so the warning never speaks of a column the user cannot
  // see.
  const auto shown = std::span(page.columns).first(static_cast<size_t>(columns));
  if (std::any_of(shown.begin(), shown.end(), [](const Column& c) { return LossesAboveChargePower(c.usefulPower); }))
    ui::WriteAt(2, kWarningRow, reports::WarningLine(kLossesAboveChargePower));
}

}  // namespace

void ResultsScreen(state::ProjectState& p, const std::function<void()>& fieldCheck) {
  ui::SetTitle(" Výsledky výpočtů parametrů pece "_k);
  ui::ClearWindow();
  const design::ResultsStep step = design::Results(p);
  if (!step.chartsInRange) SayChartsOutOfRange();
  // The page lives inside step, which must therefore stay in scope until the screen is left.
  const ResultsPage& page = step.page;
  switch (page.status) {
    case ResultsStatus::kNoSupplyEfficiency:
      ui::MessageBox("Špatná hodnota parametru: ezr   "_k);
      break;
    case ResultsStatus::kNoTurns:
      ui::MessageBox("Špatná hodnota parametru: vzv   "_k);
      break;
    case ResultsStatus::kComputed:
      // An ods of 0 gives all four columns, any other value only one.
      ShowPage(page, p.dimensions.ods == 0);
      // F5 sets the field solution of the same inductor beside the page; any other key leaves.
      ui::SetKeyHint(5, "Kontrola polem"_k);
      while (ui::ReadKeyCode() == platform::FunctionKey(5)) fieldCheck();
      ui::ClearKeyHint(5);
      break;
  }
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace electrical
