// A field sweep: the field check at every point of a sweep's grid. Each
// point's design is written as its project file and checked as
// `tavirona fem` checks that file, so that a point checked here, by the pool
// of a work folder or by a task of a Slurm job gives the same figures.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/sweep.h"
#include "fem/check.h"
#include "state/project_file.h"

namespace fem {

// A figure of the check's JSON that a field sweep shows, the field's value
// and each method's.
struct FieldFigure {
  std::string_view name;  // as in the JSON's "field" and each method's "figures"
  std::string_view unit;
  bool ofMethods = true;  // false: the field's alone, a column of its own
};
inline constexpr FieldFigure kFieldFigures[] = {
    {"r", "Ohm/turn2"}, {"x", "Ohm/turn2"}, {"eta", ""}, {"cosPhi", ""}, {"chargePower", "kW"},
};
const FieldFigure* FieldFigureNamed(std::string_view name);

struct FieldSweep {
  // The base design and the axes; `shown` are the columns after the varied
  // ones: for each figure the field's (etaField), then each method's (etaAir, …).
  batch::SweepPlan plan;
  state::MenuFlags flags{};
  MeshLevel level = MeshLevel::kNormal;
  std::vector<const FieldFigure*> figures;
};

// The columns a figure takes: the field's, and each method's unless it is
// the field's alone.
size_t ColumnsOf(const FieldFigure& figure);

// Sets the figures and the plan's columns for them.
void ShowFigures(FieldSweep& sweep, const std::vector<const FieldFigure*>& figures);

// A point's project file; none where a check refuses a varied value.
std::optional<std::string> PointFile(const FieldSweep& sweep, size_t index);

// The check of a project file's bytes, as `tavirona fem --format=json` writes it.
std::variant<std::string, CheckFailure> CheckFile(std::string_view bytes, MeshLevel level);

// The CSV header, and the row of a point from its check's JSON, empty cells
// without one; with values, the point's values in the plan's columns.
std::string FieldHeader(const FieldSweep& sweep);
std::string FieldRow(const FieldSweep& sweep, size_t index, const std::string* json,
                     std::vector<std::vector<std::optional<double>>>* values);

// What one check at a level takes at most, the coarser level solved before
// it: what a task asks its cluster for.
struct LevelNeeds {
  size_t megabytes = 0;
  int minutes = 0;
};
LevelNeeds NeedsOf(MeshLevel level);

// The solver processes one check runs at once: its three mesh levels and the
// turns either side of the design's, side by side.
inline constexpr unsigned kSolversPerCheck = 5;

// How many checks run at once here: no more solvers than `threads`, and no
// more checks than the memory free now holds at the level's need.
unsigned SolverSlots(unsigned threads, MeshLevel level);

struct FieldSweepOutcome {
  size_t failed = 0;
  std::string firstFailure;  // the message of the first point that failed
};

// Checks every point on a pool of SolverSlots solvers and writes the CSV in
// grid order; progress(done, total) after each point.
FieldSweepOutcome RunFieldSweep(const FieldSweep& sweep, std::ostream& csv, unsigned threads,
                                const std::function<void(size_t, size_t)>& progress,
                                std::vector<std::vector<std::optional<double>>>* values = nullptr);

}  // namespace fem
