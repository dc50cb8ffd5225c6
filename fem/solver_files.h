// The input files of the mesher and the field solver for a model: the
// geometry with its element sizes (.geo) and the time-harmonic
// eddy-current problem with the figures it prints (.pro).
#pragma once

#include <string>

#include "fem/model.h"

namespace fem {

// The files the solver prints its figures to, NAME-linkage.txt and so on,
// in its working folder; each holds the real and imaginary parts of one
// integral.
inline constexpr const char* kLinkage = "linkage";  // flux linked by the winding per ampere-turn [Wb/A]
inline constexpr const char* kLosses = "losses";    // power in the charge [W]
inline constexpr const char* kEnergy = "energy";    // ∫|B|²/μ0 over the charge [J]
std::string FigureFile(const std::string& name, const char* figure);

std::string GeoText(const Model& m, Float6 sizeFactor);
std::string ProText(const Model& m, const std::string& name);

}  // namespace fem
