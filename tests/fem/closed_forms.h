// Closed forms of a winding alone that the field solution and the ring
// model are both held to: one ring of round wire, and turns at direct current.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>

#include "fem/model.h"

namespace testing_support {

using fem::Float6;

// J0 and J1 by their series; the arguments here stay below 20 in size, where
// the series is exact to far more than the tolerances.
inline std::complex<double> BesselJ(int n, std::complex<double> z) {
  std::complex<double> term = n == 0 ? 1.0 : z / 2.0, sum = 0;
  for (int m = 0; m < 300; ++m) {
    sum += term;
    term *= -(z / 2.0) * (z / 2.0) / (double((m + 1) * (m + 1 + n)));
  }
  return sum;
}

// [m] the penetration depth in a conductor
inline Float6 Depth(Float6 frequency, Float6 conductivity) {
  return std::sqrt(2 / (2 * std::numbers::pi * frequency * 4e-7 * std::numbers::pi * conductivity));
}

// Copper rings of the profile on an inner radius of 0.2 m, 1 cm apart.
inline fem::Winding Turns(int profile, Float6 lz, Float6 h, Float6 drg, int rings, int branches, Float6 frequency) {
  fem::Winding w;
  w.profile = {profile, lz, h, drg, 0};
  w.conductivity = 5e7;
  w.r0 = 0.2;
  w.branches = branches;
  w.delta = Depth(frequency, w.conductivity);
  for (int k = 0; k < rings; ++k) w.z.push_back((k - (rings - 1) / 2.0) * (lz + 0.01));
  return w;
}

// One ring of round wire of radius a on a radius R (the profile 3 solid
// tube of Turns): its internal impedance per length k·J0(ka)/(2πaσ·J1(ka))
// with k = (1 − j)/δ around the ring, and the ring's external inductance
// μ0·R·(ln(8R/a) − 2).
struct RoundWire {
  Float6 a = 0.002;  // [m]
  fem::Winding Ring(Float6 frequency) const { return Turns(3, 2 * a, 2 * a, a, 1, 1, frequency); }
  std::complex<double> Impedance(Float6 frequency) const {
    const fem::Winding w = Ring(frequency);
    const Float6 pi = std::numbers::pi, ring = w.r0 + a, omega = 2 * pi * frequency;
    const std::complex<double> ka = std::complex<double>(1, -1) / w.delta * a;
    return 2 * pi * ring * (ka / a) * BesselJ(0, ka) / (2 * pi * a * w.conductivity * BesselJ(1, ka)) +
           std::complex<double>(0, omega * 4e-7 * pi * ring * (std::log(8 * ring / a) - 2));
  }
};

// Turns whose resistance at direct current is Σ 2π·r/(σ·A) over a branch's
// rings (r the middle of the section), the branches in parallel.
struct DirectCurrentTurns {
  int profile, rings, branches;
  Float6 lz, h, drg, area, middle;
  fem::Winding Winding(Float6 frequency) const { return Turns(profile, lz, h, drg, rings, branches, frequency); }
  Float6 Resistance() const {
    return rings / branches * 2 * std::numbers::pi * (0.2 + middle) / (5e7 * area) / branches;
  }
};
inline constexpr DirectCurrentTurns kDirectCurrentTurns[] = {
    {2, 3, 1, 0.02, 0.015, 0.002, 0.02 * 0.015 - 0.016 * 0.011, 0.0075},
    {3, 4, 2, 0.02, 0.02, 0.004, std::numbers::pi / 4 * (0.02 * 0.02 - 0.012 * 0.012), 0.01},
};

}  // namespace testing_support
