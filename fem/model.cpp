#include "fem/model.h"

#include <algorithm>
#include <cmath>

#include "fem/design_basis.h"

namespace fem {

std::optional<MeshLevel> MeshLevelNamed(std::string_view name) {
  for (int k = 0; k < 3; ++k)
    if (name == kMeshLevelNames[k]) return static_cast<MeshLevel>(k);
  return std::nullopt;
}

namespace {

// The first of the named values that is not a positive number, if any.
std::optional<Problem> Missing(std::initializer_list<std::pair<Float6, const char*>> values) {
  for (const auto& [value, what] : values)
    if (!(value > 0)) return Problem{std::string("no ") + what};
  return std::nullopt;
}

}  // namespace

std::variant<Model, Problem> ModelOf(const state::ProjectState& p) {
  if (p.profileNumber < 1 || p.profileNumber > 3) return Problem{"no conductor chosen (profile 1, 2 or 3)"};
  const bool profile2 = p.profileNumber == 2;
  const Float6 radial = profile2 ? p.h : p.lz;
  if (auto missing = Missing({{p.supplyFrequency, "supply frequency f"},
                              {p.metalConductivity, "conductivity of the charge"},
                              {p.delta2, "penetration depth delta2 in the charge"},
                              {p.d1v, "inner diameter of the inductor d1v"},
                              {p.l1, "height of the inductor l1"},
                              {p.d2, "diameter of the charge d2"},
                              {p.l2, "height of the charge l2"},
                              {radial, profile2 ? "radial size of the conductor h" : "conductor size lz"}}))
    return *missing;
  if (p.d2 >= p.d1v) return Problem{"the charge (d2) is not inside the inductor (d1v): d2 must be less than d1v"};
  if (std::abs(p.ods) >= (p.l1 + p.l2) / 2)
    return Problem{"the charge lies wholly above or below the inductor: the offset ods must be less than (l1 + l2)/2"};
  const std::variant<DesignBasis, Problem> basis = DesignBasisOf(p);
  if (const Problem* problem = std::get_if<Problem>(&basis)) return *problem;

  Model m;
  m.frequency = p.supplyFrequency;
  m.metalConductivity = p.metalConductivity;
  m.delta2 = p.delta2;
  m.ampereTurns = std::get<DesignBasis>(basis).current * p.turnCount;
  m.winding = {p.d1v / 2, p.d1v / 2 + radial, -p.l1 / 2, p.l1 / 2};
  m.charge = Rect{0, p.d2 / 2, p.ods - p.l2 / 2, p.ods + p.l2 / 2};
  return m;
}

Float6 SizeFactor(MeshLevel level) { return std::ldexp(1.0, -static_cast<int>(level)); }

Float6 SurfaceElementSize(const Model& m, Float6 sizeFactor) {
  // A quarter of the penetration depth at the coarse level resolves the
  // exponential fall of the current; a tenth of the charge's radius keeps
  // a charge thinner than its depth from being one element across.
  Float6 size = m.delta2 / 4;
  if (m.charge) size = std::min(size, m.charge->r1 / 10);
  return size * sizeFactor;
}

namespace {

// The radius of the smallest half circle around the axis point z = 0 that
// holds winding and charge.
Float6 ExtentRadius(const Model& m) {
  Float6 z = std::max(std::abs(m.winding.z0), std::abs(m.winding.z1));
  if (m.charge) z = std::max({z, std::abs(m.charge->z0), std::abs(m.charge->z1)});
  return std::hypot(m.winding.r1, z);
}

}  // namespace

// Three times the extent: the shell's mapping is exact for the fall of a
// dipole's field, which the field there is within a few parts in a thousand.
Float6 AirRadius(const Model& m) { return 3 * ExtentRadius(m); }
Float6 ShellRadius(const Model& m) { return 1.25 * AirRadius(m); }

}  // namespace fem
