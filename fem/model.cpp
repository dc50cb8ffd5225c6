#include "fem/model.h"

#include <algorithm>
#include <cmath>

#include "fem/design_basis.h"
#include "platform/codepage.h"

namespace fem {

std::optional<MeshLevel> MeshLevelNamed(std::string_view name) {
  for (int k = 0; k < 3; ++k)
    if (name == kMeshLevelNames[k]) return static_cast<MeshLevel>(k);
  return std::nullopt;
}

namespace {

struct Needed {
  Float6 value;
  const char* what;
  std::string_view text;
};

// The first of the named values that is not a positive number, if any.
std::optional<Problem> Missing(std::initializer_list<Needed> values) {
  for (const Needed& n : values)
    if (!(n.value > 0)) return Problem{std::string("no ") + n.what, std::string("Chybí "_k) + std::string(n.text)};
  return std::nullopt;
}

}  // namespace

std::variant<Model, Problem> ModelOf(const state::ProjectState& p) {
  if (p.conductor.profileNumber < 1 || p.conductor.profileNumber > 3)
    return Problem{"no conductor chosen (profile 1, 2 or 3)", std::string("Není zvolen vodič induktoru (profil 1, 2 nebo 3)"_k)};
  const bool profile2 = p.conductor.profileNumber == 2;
  const Float6 radial = profile2 ? p.conductor.h : p.conductor.lz;
  if (auto missing =
          Missing({{p.input.supplyFrequency, "supply frequency f", std::string("kmitočet zdroje f"_k)},
                   {p.input.metalConductivity, "conductivity of the charge", "vodivost vsázky"_k},
                   {p.input.delta2, "penetration depth delta2 in the charge", "hloubka vniku delta2 ve vsázce"_k},
                   {p.dimensions.d1v, "inner diameter of the inductor d1v", "vnitřní průměr induktoru d1v"_k},
                   {p.dimensions.l1, "height of the inductor l1", "výška induktoru l1"_k},
                   {p.dimensions.d2, "diameter of the charge d2", "průměr vsázky d2"_k},
                   {p.dimensions.l2, "height of the charge l2", "výška vsázky l2"_k},
                   profile2 ? Needed{radial, "radial size of the conductor h", "radiální rozměr vodiče h"_k}
                            : Needed{radial, "conductor size lz", "rozměr vodiče lz"_k}}))
    return *missing;
  if (p.dimensions.d2 >= p.dimensions.d1v)
    return Problem{"the charge (d2) is not inside the inductor (d1v): d2 must be less than d1v",
                   std::string("Vsázka není uvnitř induktoru: d2 musí být menší než d1v"_k)};
  if (std::abs(p.dimensions.ods) >= (p.dimensions.l1 + p.dimensions.l2) / 2)
    return Problem{"the charge lies wholly above or below the inductor: the offset ods must be less than (l1 + l2)/2",
                   std::string("Vsázka leží celá mimo induktor: ods musí být menší než (l1 + l2)/2"_k)};
  const std::variant<DesignBasis, Problem> basis = DesignBasisOf(p);
  if (const Problem* problem = std::get_if<Problem>(&basis)) return *problem;

  Model m;
  m.frequency = p.input.supplyFrequency;
  m.metalConductivity = p.input.metalConductivity;
  m.delta2 = p.input.delta2;
  m.ampereTurns = std::get<DesignBasis>(basis).current * p.conductor.turnCount;
  m.winding = {p.dimensions.d1v / 2, p.dimensions.d1v / 2 + radial, -p.dimensions.l1 / 2, p.dimensions.l1 / 2};
  m.charge =
      Rect{0, p.dimensions.d2 / 2, p.dimensions.ods - p.dimensions.l2 / 2, p.dimensions.ods + p.dimensions.l2 / 2};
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
