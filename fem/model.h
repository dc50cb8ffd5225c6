// The inductor and its charge as an axisymmetric eddy-current model: every
// turn a massive copper ring of the conductor's profile, the turns of a
// branch in series and the branches in parallel, the charge a massive
// conductor, a non-magnetic shield a massive cylinder, air around them.
// Radii r from the axis, heights z from the winding's middle, in metres.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state/project_state.h"

namespace fem {

using state::Float6;

struct Rect {
  Float6 r0 = 0, r1 = 0, z0 = 0, z1 = 0;
};

enum class Boundary {
  // Open space: a half disc of air closed by a shell mapped to infinity.
  kOpen,
  // One slice of an endless coil and charge: every region spans the slice's
  // height and the field leaves the top, the bottom and the outer side
  // unchecked, so the field is that of an infinitely long coil.
  kEndless,
};

// Each level halves the element sizes of the one before; a study solves the
// chosen level and the two coarser ones, so coarse is compared with levels
// of its own twice and four times as coarse.
enum class MeshLevel { kCoarse, kNormal, kFine };
inline constexpr std::string_view kMeshLevelNames[] = {"coarse", "normal", "fine"};
std::optional<MeshLevel> MeshLevelNamed(std::string_view name);

// The conductor's cross-section, the same for every turn. lz is its size
// along the axis; the profile's flat or round face towards the charge lies
// at the winding's inner radius.
struct Profile {
  int number = 0;  // 1 bar with a round outer side, 2 rectangular tube, 3 round tube
  Float6 lz = 0;   // [m] axial size (profile 3: outer diameter)
  Float6 h = 0;    // [m] radial size: profile 2 as given, profile 1 drg + dw/2 + lz/2, profile 3 lz
  Float6 drg = 0;  // [m] wall towards the charge (profiles 2 and 3: all round)
  Float6 dw = 0;   // [m] profile 1: channel diameter; 0 for a solid conductor of profile 3
};

struct Winding {
  Profile profile;
  Float6 conductivity = 0;  // [S/m]
  Float6 r0 = 0;            // [m] inner radius of the turns (d1v/2)
  int branches = 1;
  // [m] the axial middle of each ring, bottom up; ring k belongs to branch k mod branches.
  std::vector<Float6> z;
  // [m] penetration depth in the copper, which sets the mesh along the copper's faces
  Float6 delta = 0;
  Rect Bounds() const;
};

struct Shield {
  Rect wall;                // inner radius dek/2, thickness gek, height lek about the winding's middle
  Float6 conductivity = 0;  // [S/m]
  Float6 delta = 0;         // [m]
};

struct Model {
  Boundary boundary = Boundary::kOpen;
  Float6 frequency = 0;          // [Hz]
  Float6 metalConductivity = 0;  // [S/m] of the charge
  Float6 delta2 = 0;             // [m] penetration depth in the charge, which sets the mesh
  // The design's turns; or, for closed forms, a sheet of even current density
  // carrying one ampere-turn.
  std::optional<Winding> winding;
  std::optional<Rect> sheet;
  std::optional<Rect> charge;  // none for an empty coil; its r0 is 0
  std::optional<Shield> shield;
  // The extent of the coil: the turns' bounds or the sheet.
  Rect Coil() const;
};

// What the model cannot describe, naming what is missing: in English for
// the command line, in the screens' Czech (code-page bytes) for a message box.
struct Problem {
  std::string what;
  std::string text;
};

// The designed winding: turnCount rings per branch of the conductor's
// profile at a pitch of lz + turnSpacing (two branches: 2·turnCount rings
// alternating, at a pitch of lz + turnSpacing/2), centred on the winding's
// middle; the charge of diameter d2 and height l2 with its middle ods above
// it; a shield of copper, aluminium or another metal that is not steel.
std::variant<Model, Problem> ModelOf(const state::ProjectState& p);

// Whether the design's shield is drawn in the model; a steel shield is not.
bool ShieldModelled(const state::ProjectState& p);

// The size factor of a level: 1 for coarse, halved for each level finer; the
// study's coarser runs take twice and four times the chosen one's.
Float6 SizeFactor(MeshLevel level);

// The radius of the air inside the shell and the shell's outer radius [m]:
// far enough that the field at the shell is that of a dipole.
Float6 AirRadius(const Model& m);
Float6 ShellRadius(const Model& m);

}  // namespace fem
