// A design recomputed over a grid of one or two varied inputs: the grid,
// the values shown at each point, and the rows of CSV, made by a pool of
// threads.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state/project_state.h"

namespace batch {

// A real or whole-number saved variable, by name.
struct Variable {
  std::string name;
  std::string_view unit;
  bool integer = false;
  std::ptrdiff_t offset = 0;  // of its value in a ProjectState

  double Get(const state::ProjectState& p) const;
  void Set(state::ProjectState& p, double value) const;
};

std::optional<Variable> FindVariable(std::string_view name);

// What --show NAME names: the variable, or else each method's variable of a
// member of the methods' results ("current": currentAir, currentIntroduced,
// currentMagnetic, currentMean), in file order; empty for neither.
std::vector<Variable> ShownVariables(std::string_view name);

// A varied input: FROM, FROM + STEP, … up to TO.
struct Axis {
  Variable variable;
  double from = 0, to = 0, step = 0;
  size_t count = 0;
  double At(size_t i) const { return i + 1 == count && count > 1 ? to : from + static_cast<double>(i) * step; }
};

// More points than this would run for days; a field sweep's points each
// take seconds.
inline constexpr size_t kMostSweepPoints = 1000000000;
inline constexpr size_t kMostFieldSweepPoints = 100000;

// "NAME=FROM:TO:STEP", or what is wrong with it.
std::variant<Axis, std::string> ParseAxis(std::string_view text);

struct SweepPlan {
  state::ProjectState base;
  std::vector<Axis> axes;       // one or two; the first changes slowest
  std::vector<Variable> shown;  // the columns after the varied ones
  size_t Points() const;
};

// Says why an axis cannot be swept over that design: a variable the chain
// computes from others, which a new value would not survive.
std::optional<std::string> CheckAxis(const state::ProjectState& base, const Axis& axis);

// A CSV cell's number: the shortest text that reads back as the same value.
void AppendNumber(std::string& out, double value);

// The varied values' names, and their values at a point (by its index in
// row order, the first axis slowest), as CSV cells.
std::string VariedHeader(const SweepPlan& plan);
std::string VariedCells(const SweepPlan& plan, size_t index);

// The design at a point, its varied values set as their screens would take
// them (a dimension keeps the crucible consistent) and recomputed; none
// where a check refuses a varied value.
std::optional<state::ProjectState> PointDesign(const SweepPlan& plan, size_t index);

// Writes the header and a row per point to csv, in order, computed in blocks
// on a pool of `threads` threads; progress(done, total) after each block. With values,
// keeps every point's shown values too, in row order. A shown value is
// empty where there is none: a dimension its check refuses, or a result the
// chain leaves 0, not finite or not computed at all.
void RunSweep(const SweepPlan& plan, std::ostream& csv, unsigned threads,
              const std::function<void(size_t, size_t)>& progress,
              std::vector<std::vector<std::optional<double>>>* values = nullptr);

}  // namespace batch
