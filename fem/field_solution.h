// One field solution of a model at one mesh size: the mesher and the solver
// run in a folder of the caller's, and what they print read back as the
// winding's impedance, the powers and the force on the charge for one
// ampere into the winding.
#pragma once

#include <atomic>
#include <chrono>
#include <complex>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "fem/model.h"

namespace fem {

struct FieldSolution {
  Float6 sizeFactor = 0;
  // [Ohm] at the winding's terminals (a sheet: per turn², its charge's share
  // and the flux it links).
  Float6 r = 0, x = 0;
  // [W] at one ampere (r.m.s.): in the charge, the turns and the shield.
  Float6 chargeLoss = 0, windingLoss = 0, shieldLoss = 0;
  Float6 xCharge = 0;  // [Ohm] the part of x from the field inside the charge
  // [A] each branch's share of the one ampere.
  std::vector<std::complex<Float6>> branchCurrents;
  // [Pa] at one ampere: the largest over the charge's height of the pressure
  // on the axis that the radial force from the surface inwards builds up.
  Float6 domePressure = 0;
  int nodes = 0;
  double seconds = 0;  // meshing and solving
};

struct SolveFailure {
  enum class Kind { kMissingProgram, kFailed, kTimedOut, kOverMemory, kCancelled } kind = Kind::kFailed;
  std::string message;  // names the package, or the program with the last lines of its log
  std::string text;     // the same in a line of the screens' Czech, without the log
  std::string log;      // the last lines of the program's log
};

// The two programs and the packages they come in.
inline constexpr const char* kMesher = "gmsh";
inline constexpr const char* kSolver = "getdp";

// Half the machine's memory: a mesh past it would make the machine swap
// long before the solver fails.
size_t DefaultMemoryLimit();

struct SolveLimits {
  std::chrono::milliseconds timeLimit{120000};  // for each program
  size_t memoryLimit = DefaultMemoryLimit();    // bytes each program may hold
  const std::atomic<bool>* cancel = nullptr;
};

// The last lines of a text file (at most `lines`), blank ones skipped, for a message.
std::string LastLines(const std::string& path, int lines);

// Writes NAME.geo and NAME.pro into `folder`, meshes to NAME.msh, solves,
// with the programs' output in NAME-gmsh.log and NAME-getdp.log.
std::variant<FieldSolution, SolveFailure> Solve(const Model& m, Float6 sizeFactor, const std::string& folder,
                                                const std::string& name, const SolveLimits& limits);

}  // namespace fem
