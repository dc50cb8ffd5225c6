// The inductor and its charge as an axisymmetric eddy-current model: the
// winding a stranded region carrying the ampere-turns, the charge a massive
// conductor, air around both. Radii r from the axis, heights z from the
// winding's middle, in metres.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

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
// chosen level and the one coarser, so coarse is compared with a level of
// its own twice as coarse.
enum class MeshLevel { kCoarse, kNormal, kFine };
inline constexpr std::string_view kMeshLevelNames[] = {"coarse", "normal", "fine"};
std::optional<MeshLevel> MeshLevelNamed(std::string_view name);

struct Model {
  Boundary boundary = Boundary::kOpen;
  Float6 frequency = 0;          // [Hz]
  Float6 metalConductivity = 0;  // [S/m] of the charge
  Float6 delta2 = 0;             // [m] penetration depth in the charge, which sets the mesh
  Float6 ampereTurns = 1;        // [A] r.m.s. current times turns of the winding
  Rect winding;
  std::optional<Rect> charge;  // none for an empty coil; its r0 is 0
};

// What the model cannot describe, naming what is missing: in English for
// the command line, in the screens' Czech (code-page bytes) for a message box.
struct Problem {
  std::string what;
  std::string text;
};

// The designed inductor and charge: the winding of height l1 from d1v/2 out
// by the conductor's radial size (lz, or h for profile 2), the charge of
// diameter d2 and height l2 with its middle ods above the winding's,
// carrying the turns times the design's current (DesignCurrent).
std::variant<Model, Problem> ModelOf(const state::ProjectState& p);

// The element size at the charge's surface for a level [m].
Float6 SurfaceElementSize(const Model& m, Float6 sizeFactor);
// The size factor of a level: 1 for coarse, halved for each level finer; the
// study's coarser run takes twice the chosen one's.
Float6 SizeFactor(MeshLevel level);

// The radius of the air inside the shell and the shell's outer radius [m]:
// far enough that the field at the shell is that of a dipole.
Float6 AirRadius(const Model& m);
Float6 ShellRadius(const Model& m);

}  // namespace fem
