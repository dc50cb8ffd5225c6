// One field solution of a model at one mesh size: the mesher and the solver
// run in a folder of the caller's, and what they print read back as the
// winding's impedance per turn squared.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <variant>

#include "fem/model.h"

namespace fem {

struct FieldSolution {
  Float6 sizeFactor = 0;
  Float6 rCharge = 0;  // [Ohm/turn²] from the power in the charge
  Float6 x = 0;        // [Ohm/turn²] from the flux the winding links
  Float6 xCharge = 0;  // [Ohm/turn²] the part of x from the field inside the charge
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
