// The input files of the mesher and the field solver for a model: the
// geometry with its element sizes (.geo) and the time-harmonic
// eddy-current problem with the figures it prints (.pro).
#pragma once

#include <string>
#include <vector>

#include "fem/model.h"

namespace fem {

// The files the solver prints its figures to, NAME-voltage.txt and so on,
// in its working folder; each holds the real and imaginary parts of one
// global quantity, for one ampere (r.m.s.) into the winding.
inline constexpr const char* kVoltage = "voltage";    // the source's voltage [V]; a sheet: the flux it links [Wb]
inline constexpr const char* kCharge = "charge";      // power in the charge [W]
inline constexpr const char* kCopper = "copper";      // power in the turns [W]
inline constexpr const char* kShield = "shield";      // power in the shield [W]
inline constexpr const char* kEnergy = "energy";      // ∫|B|²/μ0 over the charge [J]
inline constexpr const char* kBranches = "branches";  // the first ring's current of each branch [A]
inline constexpr const char* kForce = "force";        // the radial force density on a grid over the charge [N/m³]
std::string FigureFile(const std::string& name, const char* figure);

// The grid the force density is printed on at a level: radii from the axis
// to the charge's surface, each with its weight in the integral along a
// height (∫ f dr = Σ weight·f), closest under the surface, where the force
// lies; heights evenly over the charge.
struct ForceGrid {
  std::vector<Float6> r, weight, z;
};
ForceGrid ForceGridOf(const Model& m, Float6 sizeFactor);

std::string GeoText(const Model& m, Float6 sizeFactor);

// The number of elements the mesh of a level will have, told from the
// geometry and the sizes before anything is meshed, and the most a mesh may
// have: the solver's second-order elements take up to 20 kB each, so a few
// gigabytes.
inline constexpr Float6 kElementLimit = 2.5e5;
Float6 EstimatedElements(const Model& m, Float6 sizeFactor);
std::string ProText(const Model& m, Float6 sizeFactor, const std::string& name);

}  // namespace fem
