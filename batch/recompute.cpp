/*
 * Replays a design through the calculation chain on a copy, and lists the saved variables in which
 * two designs differ. The comparison walks both states with one visitor: the first walk records
 * where the recomputed values lie, the second pairs them by position with the stored ones.
 */
#include "batch/recompute.h"

#include <cmath>
#include <type_traits>

#include "design/steps.h"
#include "platform/codepage.h"
#include "state/project_file.h"
#include "state/saved_variables.h"

namespace batch {

namespace {

using state::Float6;
using state::ProjectState;

template <class T>
std::string FileText(const T& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return platform::KamenickyToUtf8(value);
  else if constexpr (std::is_same_v<T, int16_t>)
    return std::to_string(value);
  else
    return state::FormatFileReal(value);
}

}  // namespace

ProjectState Recompute(const ProjectState& stored) {
  ProjectState p = stored;
  design::RunChain(p);
  return p;
}

std::vector<Difference> Differences(const ProjectState& stored, const ProjectState& recomputed, double tolerance) {
  // Both states list their variables in the same order.
  std::vector<const void*> after;
  state::ForEachSaved(recomputed, [&](const auto& value, const state::SavedVariable&) { after.push_back(&value); });
  std::vector<Difference> differences;
  size_t k = 0;
  state::ForEachSaved(stored, [&](const auto& a, const state::SavedVariable& v) {
    using T = std::decay_t<decltype(a)>;
    // The cast holds only while both walks visit the same members, so that entry k has type T.
    const T& b = *static_cast<const T*>(after[k++]);
    double relative = 0;
    if constexpr (std::is_same_v<T, Float6>) {
      const double scale = std::max(std::fabs(a), std::fabs(b));
      // 100 against 98 gives 2 / 100 = 0.02; opposite signs can reach 2.
      relative = scale == 0 ? 0 : std::fabs(a - b) / scale;
      // NaN compares false with the tolerance and would go unreported.
      if (!std::isfinite(relative)) relative = 1;
    } else {
      relative = a == b ? 0 : 1;
    }
    if (relative > tolerance) differences.push_back({v.FullName(), FileText(a), FileText(b), relative});
  });
  return differences;
}

}  // namespace batch
