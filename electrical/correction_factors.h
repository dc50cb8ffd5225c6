// The auxiliary functions of the electrical calculation: the short-coil
// coefficient, the charge functions of a cylinder, the Fr/Fx charts of the
// introduced-resistance method, the coupling function of inductor and charge
// and the wall factors of the conductor. Pure functions over constant tables.
#pragma once

#include <array>

#include "platform/numbers.h"

namespace electrical {

using platform::Float6;

// K(u) of a coil whose diameter/length ratio is u, interpolated in the
// 114-point table; 0 from u = 100 on. A negative ratio (a charge layer
// thinner than nothing) takes the value at 0.
Float6 ShortCoilCoefficient(Float6 u);

struct ChargeFunctionValues {
  Float6 pc = 0, qc = 0;  // √2·P(x), √2·Q(x)
};
// Of x = √2 · radius / penetration depth: 0 below the first grid point
// (0.1); from the last (30) on, from the functions' large-argument series,
// tending to 1.
ChargeFunctionValues ChargeFunctions(Float6 x);

struct CorrectionFactorValues {
  bool inRange = false;  // false: both 0, and the caller says so
  Float6 fr = 0, fx = 0;
};
// Of b = lMin/d2 and a = d1v/d2, read from the charts by bilinear interpolation.
CorrectionFactorValues CorrectionFactors(Float6 b, Float6 a);

// Mutual coupling of an inductor of diameter d1 and height l1 with a charge
// of diameter d2 and height l2 offset axially by e.
Float6 CouplingFunction(Float6 e, Float6 d1, Float6 d2, Float6 l1, Float6 l2);

struct WallFactorValues {
  Float6 w = 0, sinW = 0, cosW = 0, sinhW = 0, coshW = 0;
  Float6 r = 0, x = 0;  // resistance and internal-reactance factors
};
// Of w = 2·drg/delta1. Both factors tend to 1 for a thick wall; for w = 0
// they have no value and come out infinite.
WallFactorValues WallFactors(Float6 w);

// The tables, for tests and for reading beside the code.
struct ChargeFunctionRow {
  Float6 x, p, q;  // P and Q to five decimals
};
extern const std::array<Float6, 114> kShortCoilRatios;
extern const std::array<Float6, 114> kShortCoilValues;
extern const std::array<ChargeFunctionRow, 80> kChargeFunctionTable;
extern const std::array<Float6, 9> kChartLengthAxis;     // lMin/d2
extern const std::array<Float6, 10> kChartDiameterAxis;  // d1v/d2
using Chart = std::array<std::array<Float6, 10>, 9>;     // [row by lMin/d2][column by d1v/d2]
extern const Chart kFrChart, kFxChart;                   // 50·Fr and 50·Fx

}  // namespace electrical
