/*
 * Turns each point of a sweep's grid into a project file's text, runs the field check on it and
 * flattens the check's JSON into one CSV row. RunFieldSweep drives this on a pool: PointFile makes
 * the text, CheckFile reads it back and checks it, and FieldRow picks the figures out of the JSON.
 * ShowFigures has to set up the sweep first, because the header and the number of cells come from
 * plan.shown while the cells are filled by walking figures. A refused or failed point still gets
 * its row, with empty cells, so rows keep matching grid points.
 */
#include "fem/study.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>

#include "batch/json.h"
#include "batch/pool.h"
#include "batch/project_text.h"

namespace fem {

namespace {

// The columns' suffixes: the field's, then the methods' in kMethodKeys order.
constexpr std::string_view kColumnSuffixes[] = {"Field", "Air", "Introduced", "Magnetic", "Mean"};

// Null in gives null out, so lookups chain through a path of which a step may be absent or no
// object. The result points into the document and lives no longer than it.
const batch::Json* Member(const batch::Json* object, std::string_view name) {
  if (!object || !object->is_object()) return nullptr;
  const auto it = object->find(std::string(name));
  return it == object->end() ? nullptr : &*it;
}

// An infinite or NaN value counts as absent, so it becomes an empty cell.
std::optional<double> NumberOf(const batch::Json* v) {
  if (!v || !v->is_number()) return std::nullopt;
  const double number = v->get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

// [MB] free for new processes now; none where the system does not say.
std::optional<size_t> AvailableMegabytes() {
  // Where the file is absent the loop never runs and the result is none. The label is 13
  // characters long; stoull skips the blanks after it and stops at the unit, so 8192000 kB gives
  // 8000.
  std::ifstream in("/proc/meminfo");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("MemAvailable:", 0) == 0) return std::stoull(line.substr(13)) / 1024;
  return std::nullopt;
}

}  // namespace

// The pointer is into the constant table, so a sweep may keep it for the program's life.
const FieldFigure* FieldFigureNamed(std::string_view name) {
  for (const FieldFigure& f : kFieldFigures)
    if (f.name == name) return &f;
  return nullptr;
}

void ShowFigures(FieldSweep& sweep, const std::vector<const FieldFigure*>& figures) {
  sweep.figures = figures;
  // Cleared first, so a second call replaces the columns. The figure r gives rField, rAir,
  // rIntroduced, rMagnetic and rMean; one of the field alone gets the first suffix only.
  sweep.plan.shown.clear();
  for (const FieldFigure* f : figures)
    for (size_t k = 0; k < ColumnsOf(*f); ++k)
      sweep.plan.shown.push_back({std::string(f->name) + std::string(kColumnSuffixes[k]), f->unit});
}

size_t ColumnsOf(const FieldFigure& figure) { return figure.ofMethods ? std::size(kColumnSuffixes) : 1; }

std::optional<std::string> PointFile(const FieldSweep& sweep, size_t index) {
  const std::optional<state::ProjectState> p = batch::PointDesign(sweep.plan, index);
  if (!p) return std::nullopt;
  return batch::ProjectFileText(*p, sweep.flags);
}

std::variant<std::string, CheckFailure> CheckFile(std::string_view bytes, MeshLevel level) {
  state::ProjectState p = batch::NewProjectState();
  state::MenuFlags flags{};
  state::ReadProjectLines(state::ProjectTextOf(bytes).lines, p, flags);
  CheckOptions options;
  options.level = level;
  auto checked = RunCheck(p, options);
  if (auto* failure = std::get_if<CheckFailure>(&checked)) return std::move(*failure);
  return CheckJson(std::get<CheckReport>(checked));
}

std::string FieldHeader(const FieldSweep& sweep) {
  std::string header = batch::VariedHeader(sweep.plan);
  for (const batch::Variable& v : sweep.plan.shown) header += "," + v.name;
  return header + "\r\n";
}

std::string FieldRow(const FieldSweep& sweep, size_t index, const std::string* json,
                     std::vector<std::vector<std::optional<double>>>* values) {
  // One empty cell for each shown column, so whatever the JSON lacks stays empty without shifting
  // the others.
  std::vector<std::optional<double>> cells(sweep.plan.shown.size());
  if (json) {
    const auto parsed = batch::ParseJson(*json);
    if (const auto* document = std::get_if<batch::JsonDocument>(&parsed)) {
      const batch::Json* field = Member(&document->value, "field");
      const batch::Json* methods = Member(&document->value, "methods");
      size_t k = 0;
      for (const FieldFigure* f : sweep.figures) {
        // k advances whether or not the number was found. kMethodKeys must hold one key for each
        // suffix after the first, or k would leave the figure's columns.
        cells[k++] = NumberOf(Member(field, f->name));
        if (f->ofMethods)
          for (const std::string_view key : kMethodKeys)
            cells[k++] = NumberOf(Member(Member(Member(methods, key), "figures"), f->name));
      }
    }
  }
  // The varied inputs come from the plan, not the JSON, so a failed point's row still says which
  // point it was.
  std::string row = batch::VariedCells(sweep.plan, index);
  for (const std::optional<double>& cell : cells) {
    row += ',';
    if (cell) batch::AppendNumber(row, *cell);
  }
  // Moves the cells away, so it comes after the row is built. Threads write different elements
  // without a lock, which needs the outer vector sized beforehand.
  if (values) (*values)[index] = std::move(cells);
  return row + "\r\n";
}

LevelNeeds NeedsOf(MeshLevel level) {
  // A check's solvers run side by side: on a 1 t furnace they held 0.4 GB
  // together coarse, 0.8 GB normal and 2.7 GB fine, on 75 mm tubes 0.6 GB
  // coarse and 1.7 GB normal; the needs leave room for larger furnaces and
  // slower nodes.
  constexpr LevelNeeds kNeeds[] = {{1000, 10}, {3000, 30}, {8000, 120}};
  // Indexed by the enum's value, so the rows must stay in MeshLevel's order.
  return kNeeds[static_cast<int>(level)];
}

// With 16 threads, 16 / 5 allows 3 checks; at the normal level 7000 MB free lowers that to 7000 /
// 3000 = 2. The result is at least 1, even with fewer than five threads or too little memory for
// one check.
unsigned SolverSlots(unsigned threads, MeshLevel level) {
  const unsigned cores = std::max(1u, threads / kSolversPerCheck);
  const std::optional<size_t> free = AvailableMegabytes();
  if (!free) return cores;
  return static_cast<unsigned>(std::clamp<size_t>(*free / NeedsOf(level).megabytes, 1, cores));
}

FieldSweepOutcome RunFieldSweep(const FieldSweep& sweep, std::ostream& csv, unsigned threads,
                                const std::function<void(size_t, size_t)>& progress,
                                std::vector<std::vector<std::optional<double>>>* values) {
  csv << FieldHeader(sweep);
  const size_t total = sweep.plan.Points();
  // Sized before the pool starts, as the tasks store into it by index.
  if (values) values->assign(total, {});
  FieldSweepOutcome outcome;
  std::mutex mutex;
  batch::RunInOrder(
      total, SolverSlots(threads, sweep.level),
      [&](size_t i) {
        const std::optional<std::string> file = PointFile(sweep, i);
        // A refused point is not counted in outcome.failed.
        if (!file) return FieldRow(sweep, i, nullptr, values);
        const auto checked = CheckFile(*file, sweep.level);
        if (const auto* failure = std::get_if<CheckFailure>(&checked)) {
          std::lock_guard lock(mutex);
          // Kept from the failure that gets here first in time, which need not be the lowest point
          // number.
          if (outcome.failed++ == 0) outcome.firstFailure = failure->message;
          return FieldRow(sweep, i, nullptr, values);
        }
        return FieldRow(sweep, i, &std::get<std::string>(checked), values);
      },
      [&](size_t i, std::string& row) {
        // Flushed at each row, so that the finished points are already out if the run is stopped.
        csv << row << std::flush;
        progress(i + 1, total);
      });
  return outcome;
}

}  // namespace fem
