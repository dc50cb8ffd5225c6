// The field check of a design: the field solution at three mesh levels (the
// chosen one and the two coarser, solved at once, the coarser told first),
// the neighbouring whole numbers of turns, beside the figures of the three
// methods and their mean, with the relative differences and each field
// figure's estimated error.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fem/design_basis.h"
#include "fem/field_solution.h"
#include "fem/model.h"

namespace fem {

// The field's figures at its own operating point: the inductor voltage
// across the solved impedance.
struct FieldFigures : Figures {
  Float6 terminalR = 0, terminalX = 0;  // [Ohm]
  Float6 ampereTurns = 0;               // [A]
  Float6 shieldLoss = 0;                // [kW]
  Float6 domePressure = 0;              // [Pa]
  Float6 domeHeight = 0;                // [m] of the metal, p/(ρ g)
};

struct MeshRun {
  std::string name;  // the level's name; "coarser" and "coarsest" below coarse
  FieldSolution solution;
  FieldFigures figures;
};

// What becomes of the design's shield or shunts in the model.
enum class Screening { kNone, kModelled, kSteelShield, kShunts };

struct TurnsPower {
  int turns = 0;
  Float6 power = 0;  // [kW] the power the design's turns are chosen for
};

struct CheckReport {
  Model model;
  DesignBasis basis;
  std::vector<MeshRun> levels;  // coarsest first; the last is the chosen level
  FieldFigures field;           // the chosen level's
  // Each figure's estimated relative error (Richardson, from the three
  // levels with the order they show, and at least the errors of the
  // losses, the reactance and the pressure it is made of) and that order.
  FieldFigures error, order;
  // The power at the inductor voltage of the design's turns on the chosen
  // level and of their neighbours, solved on the coarsest and scaled as the
  // design's turns scale from there, and the number of turns (not whole)
  // that gives the design power.
  std::vector<TurnsPower> turnPowers;
  std::optional<Float6> turnsForDesignPower;
  std::optional<size_t> nearest;  // the method nearest the field
  Screening screening = Screening::kNone;
  std::optional<Float6> shieldCalculated;  // [kW] the shield calculation's losses at the field's current
  std::optional<Float6> meniscusHeight;    // [m] as the result pages show it
};

struct CheckOptions {
  MeshLevel level = MeshLevel::kNormal;
  std::string keep;  // a folder for the solver's files; empty: they are removed
  SolveLimits limits;
  // Told the name of the level that is awaited, and once the level below it
  // is solved, its figures.
  std::function<void(const std::string& level, const MeshRun* preliminary)> progress;
};

struct CheckFailure {
  bool cancelled = false;
  std::string message;  // in English, with the end of a program's log
  std::string text;     // one line in the screens' Czech
  std::string log;      // the end of a failed program's log, if any
};

// Nothing runs for a design the model cannot describe (the failure names
// what is missing) or a --keep folder that holds files not ours.
std::variant<CheckReport, CheckFailure> RunCheck(const state::ProjectState& p, const CheckOptions& options);

// Relative difference (value − reference)/reference; none for a zero reference.
std::optional<Float6> Difference(Float6 value, Float6 reference);

// The report as a table for a terminal, and as JSON.
std::string CheckTable(const CheckReport& r);
std::string CheckJson(const CheckReport& r);

// The column names of the methods, in the order of electrical::Method.
inline constexpr std::string_view kMethodKeys[] = {"air", "introduced", "magnetic", "mean"};

// The figures compared row by row, in the table's order.
struct FigureRow {
  const char* label;  // in the table of the command line
  const char* json;
  Float6 scale;  // from the figure's unit to the table's
  int decimals;
  Float6 Figures::*value;
};
inline constexpr FigureRow kFigureRows[] = {
    {"R     [mOhm/turn2]", "r", 1000, 5, &Figures::r},
    {"X     [mOhm/turn2]", "x", 1000, 5, &Figures::x},
    {"eta   [-]", "eta", 1, 4, &Figures::eta},
    {"cos phi [-]", "cosPhi", 1, 4, &Figures::cosPhi},
    {"P charge [kW]", "chargePower", 1, 1, &Figures::chargePower},
    {"P winding [kW]", "windingLoss", 1, 1, &Figures::windingLoss},
    {"current [A]", "current", 1, 0, &Figures::current},
};

}  // namespace fem
