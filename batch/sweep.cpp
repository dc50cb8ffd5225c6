/*
 * Recomputes a base design at the points of a grid of one or two inputs and writes the shown
 * values as CSV. Values are reached by byte offset into ProjectState, found once by walking the
 * saved variables, so axes and columns need no code of their own per member. For each point the
 * base is copied, the varied values are set, the chain runs and the columns are read back.
 * RunSweep cuts the grid into blocks that pool tasks turn into text, which is written in grid
 * order. A plan needs at least one axis, and CheckAxis is left to the caller.
 */
#include "batch/sweep.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "batch/pool.h"
#include "batch/recompute.h"
#include "platform/numbers.h"
#include "state/saved_variables.h"
#include "thermal/dimensions.h"

namespace batch {

namespace {

using state::Float6;
using state::ProjectState;

// Points computed by one task; large enough that handing it out costs nothing.
constexpr size_t kBlock = 4096;

// The numeric saved variables with the place of their value. The offsets
// are the same in every ProjectState, so one state tells them all.
std::vector<Variable> NumericVariables() {
  // Built on the first call; the language runs this initialiser once even when several threads
  // arrive together.
  static const std::vector<Variable> variables = [] {
    static const ProjectState layout{};
    std::vector<Variable> list;
    state::ForEachSaved(layout, [&](const auto& value, const state::SavedVariable& v) {
      using T = std::decay_t<decltype(value)>;
      // Texts are left out because Get and Set know two representations only, int16_t and Float6.
      if constexpr (!std::is_same_v<T, std::string>)
        list.push_back({v.FullName(), v.unit, std::is_same_v<T, int16_t>,
                        reinterpret_cast<const char*>(&value) - reinterpret_cast<const char*>(&layout)});
    });
    return list;
  }();
  return variables;
}

// The methods' results by member, for ShownVariables.
std::vector<std::pair<std::string, std::string>> MethodMembers() {
  static const std::vector<std::pair<std::string, std::string>> members = [] {
    std::vector<std::pair<std::string, std::string>> list;
    const ProjectState layout{};
    state::ForEachSaved(layout, [&](const auto&, const state::SavedVariable& v) {
      // Pairs a bare member name with the full name of one method's variable, such as current with
      // currentAir, so one member name can occur in several pairs.
      if (!v.method.empty()) list.emplace_back(std::string(v.method), v.FullName());
    });
    return list;
  }();
  return members;
}

// The dimensions the basic dimensions screen keeps consistent, and how.
struct DimensionRule {
  std::string_view name;
  Float6 thermal::Crucible::*member;
  thermal::DimensionEdit (*edited)(thermal::Crucible);
};
constexpr DimensionRule kDimensionRules[] = {
    {"g", &thermal::Crucible::g, thermal::WallThicknessEdited},
    {"d2l2Ratio", &thermal::Crucible::d2l2Ratio, thermal::RatioD2L2Edited},
    {"l1l2Ratio", &thermal::Crucible::l1l2Ratio, thermal::RatioL1L2Edited},
    {"d2", &thermal::Crucible::d2, thermal::DiameterD2Edited},
    {"l2", &thermal::Crucible::l2, thermal::HeightL2Edited},
    {"d1v", &thermal::Crucible::d1v, thermal::DiameterD1vEdited},
    {"l1", &thermal::Crucible::l1, thermal::HeightL1Edited},
    {"crucibleDepth", &thermal::Crucible::crucibleDepth, thermal::DepthEdited},
};

// Sets the value as its field would take it; false when its check refuses it.
bool Vary(ProjectState& p, const Variable& v, double value) {
  for (const DimensionRule& rule : kDimensionRules) {
    if (v.name != rule.name) continue;
    // The rule edits a copy and p is written only after the check, so a refused value leaves p as
    // it was.
    thermal::Crucible c = thermal::CrucibleOf(p);
    c.metalVolume = thermal::DimensionsVolume(p);
    c.*rule.member = value;
    const thermal::DimensionEdit edit = rule.edited(c);
    if (edit.check != thermal::DimensionCheck::kAccepted && edit.check != thermal::DimensionCheck::kNoVolume)
      return false;
    thermal::StoreCrucible(edit.crucible, p);
    return true;
  }
  v.Set(p, value);
  return true;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "1.5x" is
  // refused. It also reads "inf" and "nan", which isfinite turns away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The base design with the varied values of a point set; none when a check
// refuses one.
std::optional<ProjectState> Varied(const SweepPlan& plan, size_t index) {
  ProjectState p = plan.base;
  const size_t inner = plan.axes.size() > 1 ? plan.axes[1].count : 1;
  // With 5 points on the second axis, index 13 is point 13 / 5 = 2 of the first and 13 % 5 = 3 of
  // the second. With one axis inner is 1 and the index is used as it is.
  bool refused = !Vary(p, plan.axes[0].variable, plan.axes[0].At(index / inner));
  // Set on top of the first value, so when both are dimensions the second edit starts from the
  // crucible the first one left.
  if (plan.axes.size() > 1) refused = refused || !Vary(p, plan.axes[1].variable, plan.axes[1].At(index % inner));
  if (refused) return std::nullopt;
  return p;
}

// The shown values at a point, by its index in row order. The shown results
// are cleared first, so that a step which cannot compute them leaves none
// rather than the base design's.
std::vector<std::optional<double>> SweepPoint(const SweepPlan& plan, const std::vector<bool>& results, size_t index) {
  std::vector<std::optional<double>> shown(plan.shown.size());
  std::optional<ProjectState> p = Varied(plan, index);
  // A refused point still gets its row, with the varied cells filled and the shown ones blank.
  if (!p) return shown;
  // Inputs among the shown variables are not cleared, since the chain would then compute from 0
  // instead of the design's value.
  for (size_t k = 0; k < plan.shown.size(); ++k)
    if (results[k]) plan.shown[k].Set(*p, 0);
  const ProjectState r = Recompute(*p);
  for (size_t k = 0; k < plan.shown.size(); ++k) {
    const double value = plan.shown[k].Get(r);
    // Zero stands for "no value" here, so a shown input that is 0 also comes out blank.
    if (value != 0 && std::isfinite(value)) shown[k] = value;
  }
  return shown;
}

// Which shown variables the chain computes: those it gives a value again
// when the base design has them cleared.
std::vector<bool> ComputedAmong(const SweepPlan& plan) {
  std::vector<bool> results;
  for (const Variable& v : plan.shown) {
    ProjectState p = plan.base;
    v.Set(p, 0);
    // Decided at the base design alone, at the cost of one chain run per column, and then used for
    // the whole grid.
    results.push_back(v.Get(Recompute(p)) != 0);
  }
  return results;
}

// The rows of points [first, last).
std::string Rows(const SweepPlan& plan, const std::vector<bool>& results, size_t first, size_t last,
                 std::vector<std::vector<std::optional<double>>>* values) {
  std::string out;
  for (size_t i = first; i < last; ++i) {
    out += VariedCells(plan, i);
    std::vector<std::optional<double>> shown = SweepPoint(plan, results, i);
    for (const std::optional<double>& value : shown) {
      out += ',';
      if (value) AppendNumber(out, *value);
    }
    out += "\r\n";
    // Each point has its own element in a vector sized before the tasks start, so the tasks write
    // without a lock.
    if (values) (*values)[i] = std::move(shown);
  }
  return out;
}

}  // namespace

void AppendNumber(std::string& out, double value) {
  char digits[32];
  // The shortest form of a double takes at most 24 characters, so the buffer suffices and error is
  // not looked at.
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

std::string VariedCells(const SweepPlan& plan, size_t index) {
  std::string out;
  const size_t inner = plan.axes.size() > 1 ? plan.axes[1].count : 1;
  AppendNumber(out, plan.axes[0].At(index / inner));
  if (plan.axes.size() > 1) {
    out += ',';
    AppendNumber(out, plan.axes[1].At(index % inner));
  }
  return out;
}

std::string VariedHeader(const SweepPlan& plan) {
  std::string header;
  for (const Axis& axis : plan.axes) header += (header.empty() ? "" : ",") + axis.variable.name;
  return header;
}

std::optional<ProjectState> PointDesign(const SweepPlan& plan, size_t index) {
  std::optional<ProjectState> p = Varied(plan, index);
  // Unlike SweepPoint, this clears no results first: one that the chain does not write keeps the
  // base design's value.
  if (p) *p = Recompute(*p);
  return p;
}

double Variable::Get(const ProjectState& p) const {
  // Nothing here checks the offset or the integer flag; both must come from NumericVariables, or
  // the bytes are read as the wrong type.
  const char* at = reinterpret_cast<const char*>(&p) + offset;
  return integer ? *reinterpret_cast<const int16_t*>(at) : *reinterpret_cast<const Float6*>(at);
}

void Variable::Set(ProjectState& p, double value) const {
  char* at = reinterpret_cast<char*>(&p) + offset;
  // The cast would cut off a fraction and cannot represent values beyond 16 bits; ParseAxis
  // refuses both for an axis.
  if (integer)
    *reinterpret_cast<int16_t*>(at) = static_cast<int16_t>(value);
  else
    *reinterpret_cast<Float6*>(at) = value;
}

std::optional<Variable> FindVariable(std::string_view name) {
  for (const Variable& v : NumericVariables())
    if (v.name == name) return v;
  return std::nullopt;
}

std::vector<Variable> ShownVariables(std::string_view name) {
  // An exact name wins over a family of the same name.
  if (std::optional<Variable> v = FindVariable(name)) return {*v};
  std::vector<Variable> family;
  for (const auto& [member, full] : MethodMembers())
    if (member == name) family.push_back(*FindVariable(full));
  return family;
}

std::variant<Axis, std::string> ParseAxis(std::string_view text) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return "'" + std::string(text) + "' is not NAME=FROM:TO:STEP";
  const std::string_view name = text.substr(0, eq);
  const std::optional<Variable> variable = FindVariable(name);
  if (!variable) return "'" + std::string(name) + "' is no saved real or whole-number variable";
  const std::string_view range = text.substr(eq + 1);
  const size_t c1 = range.find(':');
  // A missing first colon is carried over as npos, so the one test below covers both colons.
  const size_t c2 = c1 == std::string_view::npos ? c1 : range.find(':', c1 + 1);
  if (c2 == std::string_view::npos) return "'" + std::string(text) + "' is not NAME=FROM:TO:STEP";
  const auto from = Number(range.substr(0, c1));
  const auto to = Number(range.substr(c1 + 1, c2 - c1 - 1));
  const auto step = Number(range.substr(c2 + 1));
  if (!from || !to || !step) return "'" + std::string(range) + "' is not FROM:TO:STEP of three numbers";
  Axis axis{*variable, *from, *to, *step, 1};
  // FROM equal to TO is a single point whatever the step, even 0. Otherwise the step must have the
  // sign of TO - FROM: 5:1:-2 gives 5, 3, 1.
  if (*from != *to) {
    if (*step == 0 || (*to - *from) / *step < 0)
      return "the step " + std::string(range.substr(c2 + 1)) + " does not lead from " +
             std::string(range.substr(0, c1)) + " to " + std::string(range.substr(c1 + 1, c2 - c1 - 1));
    // The factor lifts a quotient that rounding left just below a whole number: 0:0.3:0.1 divides
    // to 2.9999999999999996, yet counts 3 steps and so 4 points.
    const double steps = std::floor((*to - *from) / *step * (1 + 1e-12));
    // Compared as a double, before the cast, because a tiny step can give a quotient that no
    // size_t holds.
    if (steps + 1 > kMostSweepPoints) return "more than 10^9 points for " + std::string(name);
    axis.count = static_cast<size_t>(steps) + 1;
    // The last point is TO only where the steps reach it.
    if (std::fabs(*from + steps * *step - *to) > 1e-9 * std::max(std::fabs(*to), std::fabs(*step)))
      axis.to = *from + steps * *step;
  }
  if (variable->integer) {
    // The step counts as well: 1:3:0.5 has whole ends but would pass through 1.5.
    for (const double v : {axis.from, axis.step, axis.to})
      if (v != std::trunc(v)) return std::string(name) + " takes whole numbers only";
    // Every whole-number input is a count (turns, branches, layers, sections, shunts).
    if (std::min(axis.from, axis.to) < 0) return std::string(name) + " is a count and takes no negative value";
    if (std::max(axis.from, axis.to) > INT16_MAX) return std::string(name) + " takes whole numbers up to 32767 only";
  } else if (std::max(std::fabs(axis.from), std::fabs(axis.to)) > platform::kFloat6Max) {
    return std::string(name) + " is out of the range of the program's numbers";
  }
  return axis;
}

// ParseAxis limits each axis by itself, not this product.
size_t SweepPlan::Points() const {
  size_t points = 1;
  for (const Axis& axis : axes) points *= axis.count;
  return points;
}

std::optional<std::string> CheckAxis(const ProjectState& base, const Axis& axis) {
  // Only the two ends of the axis are tried, with a chain run for each.
  for (const double value : {axis.from, axis.to}) {
    ProjectState p = base;
    // A refused end tells nothing about the chain, so it is passed over; with both refused the
    // axis is accepted.
    if (!Vary(p, axis.variable, value)) continue;
    // Read back rather than taken from value, so that what Vary really stored is compared with
    // what the chain leaves.
    const double set = axis.variable.Get(p);
    const double recomputed = axis.variable.Get(Recompute(p));
    if (std::fabs(recomputed - set) > 1e-12 * std::max(std::fabs(set), std::fabs(recomputed)))
      return axis.variable.name + " follows from other values of this design; vary one of those";
  }
  return std::nullopt;
}

void RunSweep(const SweepPlan& plan, std::ostream& csv, unsigned threads,
              const std::function<void(size_t, size_t)>& progress,
              std::vector<std::vector<std::optional<double>>>* values) {
  std::string header = VariedHeader(plan);
  for (const Variable& v : plan.shown) header += "," + v.name;
  csv << header << "\r\n";
  const size_t total = plan.Points();
  const std::vector<bool> results = ComputedAmong(plan);
  if (values) values->assign(total, {});
  // Rounded up: 10000 points make 3 blocks, the last with 1808 points.
  const size_t blocks = (total + kBlock - 1) / kBlock;
  RunInOrder(
      blocks, threads,
      [&](size_t block) { return Rows(plan, results, block * kBlock, std::min(total, (block + 1) * kBlock), values); },
      [&](size_t block, std::string& rows) {
        csv << rows;
        progress(std::min(total, (block + 1) * kBlock), total);
      });
}

}  // namespace batch
