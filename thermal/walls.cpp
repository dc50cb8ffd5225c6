/*
 * Computes temperatures and conductivities through a layered wall, plus mean areas and radiation.
 * IterateWall alternates between conductivities taken at the layers' mean temperatures and
 * boundary temperatures derived from those conductivities, and reports failure through the status
 * of its result.
 */
#include "thermal/walls.h"

#include <cmath>

namespace thermal {

Float6 Conductivity(Float6 a, Float6 b, Float6 c, Float6 t) { return a + b * t + c * t * t; }

// Expects at most kMaxLayers weights and a coefficient set for each.
WallIteration IterateWall(std::span<const Float6> weights, std::span<const Coefficients> layers, Float6 tInner,
                          Float6 tOuter) {
  WallIteration it;
  const size_t n = weights.size();
  it.t[0] = tInner;
  it.t[n] = tOuter;
  const Float6 fall = tInner - tOuter;
  // Linear start: 1600 to 40 °C over three layers gives 1600, 1080, 560, 40.
  for (size_t i = 1; i < n; ++i) it.t[i] = it.t[i - 1] - fall / static_cast<Float6>(n);

  Float6 change = 0;
  do {
    ++it.passes;
    Float6 sum = 0;
    for (size_t i = 0; i < n; ++i) {
      const Coefficients& k = layers[i];
      it.lambda[i] = Conductivity(k.a, k.b, k.c, it.Mean(static_cast<int>(i)));
      if (it.lambda[i] == 0) {
        it.status = WallStatus::kZeroConductivity;
        it.zeroLayer = static_cast<int>(i) + 1;
        return it;
      }
      sum += weights[i] / it.lambda[i];
    }
    it.resistance = sum;
    if (sum == 0 || !std::isfinite(sum)) {
      it.status = WallStatus::kUndefined;
      return it;
    }
    // q·weight/λ of the layer, with q = fall/Σ; the faces stay where they are.
    auto next = it.t;
    // Of a 1000 °C fall, a layer holding 1 of 4 parts of the resistance takes 250.
    for (size_t i = 0; i + 1 < n; ++i) next[i + 1] = it.t[i] - fall * (weights[i] / it.lambda[i]) / sum;
    change = 0;
    for (size_t k = 0; k <= n; ++k) {
      if (!std::isfinite(next[k])) {
        it.status = WallStatus::kUndefined;
        return it;
      }
      change += std::fabs(it.t[k] - next[k]);
    }
    it.t = next;
  } while (change > 1.0 && it.passes < kMaxPasses);
  // Reaching pass 51 counts as not converged, however small its change was.
  it.status = it.passes == kMaxPasses ? WallStatus::kNotConverged : WallStatus::kConverged;
  return it;
}

Float6 MeanArea(Float6 above, Float6 area) {
  // Areas 2 and 3 give 2.5; 2 and 8 give 4. The test for above > 0 also keeps the division
  // defined.
  if (above > 0 && area / above < 2) return (above + area) / 2;
  return std::sqrt(above * area);
}

Float6 Radiation(Float6 eps, Float6 s, Float6 t, Float6 ta) {
  return eps * 5.6693 * s * (std::pow((t + 273) / 100, 4) - std::pow((ta + 273) / 100, 4)) / 1000;
}

}  // namespace thermal
