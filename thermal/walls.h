// Heat flow through a lining of layers whose conductivity depends on
// temperature: the layer temperatures are iterated from a linear start, then
// the flow follows from the conductivities of the last pass. Pure numbers, no
// project state.
#pragma once

#include <array>
#include <span>

#include "platform/numbers.h"

namespace thermal {

using platform::Float6;

inline constexpr int kMaxLayers = 6;
inline constexpr int kMaxPasses = 51;

// λ(t) = A + B·t + C·t² in W/(m·K), t in °C.
Float6 Conductivity(Float6 a, Float6 b, Float6 c, Float6 t);

struct Coefficients {
  Float6 a = 0, b = 0, c = 0;
};

enum class WallStatus {
  kConverged,
  kNotConverged,      // the last allowed pass was made
  kZeroConductivity,  // a layer's λ came out exactly 0: its resistance has no value
  kUndefined,         // the resistances add up to 0 or a value left the number range
};

struct WallIteration {
  WallStatus status = WallStatus::kConverged;
  int passes = 0;
  int zeroLayer = 0;  // from 1, with kZeroConductivity
  // Boundary temperatures from the inside: t[0] is the hot face of layer 1,
  // t[n] the outer face of layer n.
  std::array<Float6, kMaxLayers + 1> t{};
  // λ of each layer at the mean temperatures the last pass started from.
  std::array<Float6, kMaxLayers> lambda{};
  // Σ weight/λ of the last pass.
  Float6 resistance = 0;

  Float6 Mean(int layer) const { return (t[static_cast<size_t>(layer)] + t[static_cast<size_t>(layer) + 1]) / 2; }
};

// Iterates the boundary temperatures of n = weights.size() layers between
// the faces tInner and tOuter. A layer's share of the fall is weight/λ:
// ln(D_{i+1}/D_i) for a cylinder, the thickness for a plane wall. Every new
// temperature is formed from the previous pass; passes repeat while the
// summed change exceeds 1 °C, at most kMaxPasses times.
WallIteration IterateWall(std::span<const Float6> weights, std::span<const Coefficients> layers, Float6 tInner,
                          Float6 tOuter);

// The mean area of a bottom layer under the area above it: arithmetic while
// the layer is less than twice as large, geometric from there on.
Float6 MeanArea(Float6 above, Float6 area);

// Radiation of a surface of area s [m²] and emissivity eps at t °C to
// surroundings at ta °C, in kW.
Float6 Radiation(Float6 eps, Float6 s, Float6 t, Float6 ta);

}  // namespace thermal
