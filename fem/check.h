// The field check of a design: the field solution at two mesh levels (the
// chosen one and the one twice as coarse, solved first so that a first
// answer comes early), beside the figures of the three methods and their
// mean, with the relative differences.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fem/design_basis.h"
#include "fem/field_solution.h"
#include "fem/model.h"

namespace fem {

struct MeshRun {
  std::string name;  // the level's name; "coarser" for the one below coarse
  FieldSolution solution;
  Figures figures;  // with the winding's resistance and the design's current
};

struct CheckReport {
  Model model;
  DesignBasis basis;
  MeshRun coarser, finer;
  // (finer − coarser)/finer of the charge's resistance and of the reactance:
  // how far the field solution itself can be trusted.
  Float6 rChange = 0, xChange = 0;
};

struct CheckOptions {
  MeshLevel level = MeshLevel::kNormal;
  std::string keep;  // a folder for the solver's files; empty: they are removed
  SolveLimits limits;
  // Told the name of the level that is solved now, and once the coarser
  // run is done, its figures.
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

}  // namespace fem
