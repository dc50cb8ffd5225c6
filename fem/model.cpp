/*
 * Checks a design's state and turns it into the geometry and material data of the field model, or
 * into the first Problem that stands in the way. ModelOf settles the plain inputs first, then the
 * charge's place, the profile through ProfileOf, the turns and the design basis, and fills the
 * Model only after that. The shield comes last because it is measured against the finished
 * winding. SizeFactor, AirRadius and ShellRadius need no project state, just a mesh level or a
 * Model.
 */
#include "fem/model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fem/design_basis.h"
#include "input/supply.h"
#include "platform/codepage.h"
#include "shielding/shield.h"

namespace fem {

std::optional<MeshLevel> MeshLevelNamed(std::string_view name) {
  for (int k = 0; k < 3; ++k)
    if (name == kMeshLevelNames[k]) return static_cast<MeshLevel>(k);
  return std::nullopt;
}

// The rings' middles run bottom up, so the first and last give the ends. Without rings the result
// has no area.
Rect Winding::Bounds() const {
  if (z.empty()) return {r0, r0, 0, 0};
  return {r0, r0 + profile.h, z.front() - profile.lz / 2, z.back() + profile.lz / 2};
}

Rect Model::Coil() const {
  if (winding) return winding->Bounds();
  return sheet.value_or(Rect{});
}

namespace {

// text only views its characters and may point into a temporary string, so a Needed must not
// outlive the call to Missing, which copies the text into the Problem.
struct Needed {
  Float6 value;
  const char* what;
  std::string_view text;
};

// The first of the named values that is not a positive number, if any.
std::optional<Problem> Missing(std::initializer_list<Needed> values) {
  // The negated test also catches a NaN, which a comparison with <= 0 would let through.
  for (const Needed& n : values)
    if (!(n.value > 0)) return Problem{std::string("no ") + n.what, std::string("Chybí "_k) + std::string(n.text)};
  return std::nullopt;
}

// Uses the permeability of vacuum, so it holds for non-magnetic metals; both arguments must be
// positive. At 50 Hz and 5.8e7 S/m it gives about 9.3 mm.
Float6 Depth(Float6 frequency, Float6 conductivity) {
  return std::sqrt(2 / (2 * std::numbers::pi * frequency * 4e-7 * std::numbers::pi * conductivity));
}

// The profile as the conductor screen sized it, or what keeps it from being drawn.
std::variant<Profile, Problem> ProfileOf(const state::ProjectState& p) {
  Profile f{p.conductor.profileNumber, p.conductor.lz, 0, p.input.drg, 0};
  switch (p.conductor.profileNumber) {
    case 1:
      if (!(p.conductor.dw > 0))
        return Problem{"no cooling channel dw of the conductor", std::string("Chybí průměr otvoru vodiče dw"_k)};
      if (p.conductor.dw >= p.conductor.lz)
        return Problem{"the cooling channel dw is not smaller than the conductor lz",
                       std::string("Otvor vodiče dw není menší než vodič lz"_k)};
      f.dw = p.conductor.dw;
      // From the flat face to the channel's centre is drg + dw/2, and the round side lies lz/2
      // beyond that centre: drg 3, dw 10 and lz 20 mm give 18 mm.
      f.h = p.input.drg + p.conductor.dw / 2 + p.conductor.lz / 2;
      return f;
    case 2:
      // The wall is taken off twice in both directions, so the smaller size decides: lz 10, h 20
      // and drg 5 mm are refused.
      if (2 * p.input.drg >= std::min(p.conductor.lz, p.conductor.h))
        return Problem{"the wall drg is not thinner than half the tube (lz and h)",
                       std::string("Stěna drg není tenčí než polovina trubky (lz a h)"_k)};
      f.h = p.conductor.h;
      return f;
    // Only profile 3 gets here, as ModelOf refuses numbers outside 1 to 3 first.
    default:
      if (2 * p.input.drg >= p.conductor.lz)
        return Problem{"the wall drg is not thinner than half the tube lz",
                       std::string("Stěna drg není tenčí než polovina trubky lz"_k)};
      f.h = p.conductor.lz;
      return f;
  }
}

}  // namespace

// Steel is left out because the solver's text gives every region the permeability of vacuum. A
// conductivity or size that is not positive also gives false, and ModelOf then builds the model
// without a shield.
bool ShieldModelled(const state::ProjectState& p) {
  return input::kConstructions.Holds(p.input.constructionType, input::Construction::kShielded) &&
         !shielding::kShieldMetals.Holds(p.shield.shieldMetal, shielding::ShieldMetal::kSteel) &&
         p.shield.shieldConductivity > 0 && p.shield.gek > 0 && p.shield.lek > 0 && p.shield.dek > 0;
}

std::variant<Model, Problem> ModelOf(const state::ProjectState& p) {
  if (p.conductor.profileNumber < 1 || p.conductor.profileNumber > 3)
    return Problem{"no conductor chosen (profile 1, 2 or 3)", std::string("Není zvolen vodič induktoru (profil 1, 2 nebo 3)"_k)};
  const bool profile2 = p.conductor.profileNumber == 2;
  // Profiles 1 and 3 list lz twice, since ProfileOf derives their h and it need not be given.
  if (auto missing =
          Missing({{p.input.supplyFrequency, "supply frequency f", std::string("kmitočet zdroje f"_k)},
                   {p.input.metalConductivity, "conductivity of the charge", "vodivost vsázky"_k},
                   {p.input.conductorConductivity, "conductivity of the conductor", "vodivost vodiče"_k},
                   {p.input.delta2, "penetration depth delta2 in the charge", "hloubka vniku delta2 ve vsázce"_k},
                   {p.dimensions.d1v, "inner diameter of the inductor d1v", "vnitřní průměr induktoru d1v"_k},
                   {p.dimensions.l1, "height of the inductor l1", "výška induktoru l1"_k},
                   {p.dimensions.d2, "diameter of the charge d2", "průměr vsázky d2"_k},
                   {p.dimensions.l2, "height of the charge l2", "výška vsázky l2"_k},
                   {p.conductor.lz, "conductor size lz", "rozměr vodiče lz"_k},
                   {p.input.drg, "conductor wall drg", "stěna vodiče drg"_k},
                   profile2 ? Needed{p.conductor.h, "radial size of the conductor h", "radiální rozměr vodiče h"_k}
                            : Needed{p.conductor.lz, "conductor size lz", "rozměr vodiče lz"_k}}))
    return *missing;
  if (p.dimensions.d2 >= p.dimensions.d1v)
    return Problem{"the charge (d2) is not inside the inductor (d1v): d2 must be less than d1v",
                   std::string("Vsázka není uvnitř induktoru: d2 musí být menší než d1v"_k)};
  // ods is the distance between the two middles, so the heights overlap only while it is below the
  // sum of their halves: l1 0.5 and l2 0.25 m refuse 0.375 m and above.
  if (std::abs(p.dimensions.ods) >= (p.dimensions.l1 + p.dimensions.l2) / 2)
    return Problem{"the charge lies wholly above or below the inductor: the offset ods must be less than (l1 + l2)/2",
                   std::string("Vsázka leží celá mimo induktor: ods musí být menší než (l1 + l2)/2"_k)};
  const std::variant<Profile, Problem> profile = ProfileOf(p);
  if (const Problem* problem = std::get_if<Problem>(&profile)) return *problem;
  if (!(p.conductor.turnSpacing > 0))
    return Problem{"the turns touch or overlap: the spacing between turns must be more than 0",
                   std::string("Závity se dotýkají nebo překrývají: mezera mezi závity musí být větší než 0"_k)};
  if (p.conductor.parallelBranches < 1 || p.conductor.parallelBranches > 2)
    return Problem{"the number of parallel branches must be 1 or 2", std::string("Počet paralelních větví musí být 1 nebo 2"_k)};
  // Only a refusal counts here; the basis's values do not enter the model.
  const std::variant<DesignBasis, Problem> basis = DesignBasisOf(p);
  if (const Problem* problem = std::get_if<Problem>(&basis)) return *problem;

  Model m;
  m.frequency = p.input.supplyFrequency;
  m.metalConductivity = p.input.metalConductivity;
  m.delta2 = p.input.delta2;
  Winding w;
  w.profile = std::get<Profile>(profile);
  w.conductivity = p.input.conductorConductivity;
  w.r0 = p.dimensions.d1v / 2;
  w.branches = p.conductor.parallelBranches;
  w.delta = Depth(p.input.supplyFrequency, p.input.conductorConductivity);
  // Two branches wind as two helices side by side: their rings alternate,
  // sharing the spacing of one.
  const int rings = p.conductor.turnCount * w.branches;
  const Float6 pitch = p.conductor.lz + p.conductor.turnSpacing / w.branches;
  // Dividing by 2.0 keeps the half for an even count: four rings at a pitch of 22 mm lie at -33,
  // -11, 11 and 33 mm.
  for (int k = 0; k < rings; ++k) w.z.push_back((k - (rings - 1) / 2.0) * pitch);
  m.winding = w;
  m.charge =
      Rect{0, p.dimensions.d2 / 2, p.dimensions.ods - p.dimensions.l2 / 2, p.dimensions.ods + p.dimensions.l2 / 2};
  if (ShieldModelled(p)) {
    // The winding must already be in m, or Coil would give a rectangle of zeros and the test below
    // would pass for any dek.
    const Rect coil = m.Coil();
    if (p.shield.dek / 2 <= coil.r1)
      return Problem{"the shield (dek) does not clear the winding: dek/2 must be more than the turns' outer radius",
                     std::string("Stínění (dek) nepřesahuje vinutí: dek/2 musí být větší než vnější poloměr závitů"_k)};
    m.shield = Shield{{p.shield.dek / 2, p.shield.dek / 2 + p.shield.gek, -p.shield.lek / 2, p.shield.lek / 2},
                      p.shield.shieldConductivity,
                      Depth(p.input.supplyFrequency, p.shield.shieldConductivity)};
  }
  return m;
}

Float6 SizeFactor(MeshLevel level) { return std::ldexp(1.0, -static_cast<int>(level)); }

namespace {

// The radius of the smallest half circle around the axis point z = 0 that
// holds winding, charge and shield.
Float6 ExtentRadius(const Model& m) {
  // The charge adds only height, as ModelOf keeps its radius inside the winding's. The largest
  // radius and height may come from different bodies: 0.3 and 0.4 m give 0.5 m, hence an AirRadius
  // of 1.5 m.
  const Rect coil = m.Coil();
  Float6 r = coil.r1, z = std::max(std::abs(coil.z0), std::abs(coil.z1));
  if (m.charge) z = std::max({z, std::abs(m.charge->z0), std::abs(m.charge->z1)});
  if (m.shield) {
    r = std::max(r, m.shield->wall.r1);
    z = std::max({z, std::abs(m.shield->wall.z0), std::abs(m.shield->wall.z1)});
  }
  return std::hypot(r, z);
}

}  // namespace

// Three times the extent: the shell's mapping is exact for the fall of a
// dipole's field, which the field there is within a few parts in a thousand.
Float6 AirRadius(const Model& m) { return 3 * ExtentRadius(m); }
Float6 ShellRadius(const Model& m) { return 1.25 * AirRadius(m); }

}  // namespace fem
