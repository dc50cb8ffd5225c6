// An axisymmetric integral model of the turns and the charge, the oracle the
// field check is measured against: the copper of every ring and the charge
// cut into ring cells of uniform current density, coupled through the
// mutual inductance of coaxial circular filaments, the rings' circuit solved
// with the cells as one dense system. It shares the model's geometry, not
// its physics: no mesh, no air, no boundary.
#pragma once

#include <complex>

#include "fem/model.h"

namespace testing_support {

struct RingModelSolution {
  std::complex<double> z;  // [Ohm] at the terminals
  // [W] at one ampere (r.m.s.) into the terminals.
  double chargeLoss = 0, windingLoss = 0;
  int cells = 0;  // unknowns of the dense system solved
};

// The model's winding (profile 2 or 3) and its charge, if any; no shield, no sheet.
// `refinement` divides every cell's size, for the oracle's own convergence.
// A design symmetric about the winding's middle is solved on its upper half.
RingModelSolution SolveRingModel(const fem::Model& m, double refinement = 1);

}  // namespace testing_support
