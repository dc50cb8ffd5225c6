#include "electrical/correction_factors.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>

namespace electrical {

namespace {

// A run of grid points of equal steps, in hundredths, so that every point is
// the double nearest its decimal value.
struct GridRun {
  // The count includes the first point: {210, 10, 30} gives 2.10 to 5.00.
  int first, step, count;
};

// The counts of the runs must add up to N. More points would index past the array, which constant
// evaluation rejects; fewer would leave zeros at the end and break the ascending order the lookups
// need.
template <size_t N>
constexpr std::array<Float6, N> Grid(std::span<const GridRun> runs) {
  std::array<Float6, N> grid{};
  size_t k = 0;
  for (const GridRun& run : runs)
    for (int i = 0; i < run.count; ++i) grid[k++] = (run.first + i * run.step) / 100.0;
  return grid;
}

// 41 + 30 + 15 + 4 + 10 + 5 + 4 + 5 = 114 points from 0 to 100. They pair by index with
// kShortCoilValues, so a changed step needs changed values.
constexpr GridRun kShortCoilGrid[] = {{0, 5, 41},      {210, 10, 30},  {520, 20, 15},  {850, 50, 4},
                                      {1100, 100, 10}, {2200, 200, 5}, {3500, 500, 4}, {6000, 1000, 5}};
// 80 points from 0.1 to 30. Zero cannot be a point, because ChargeFunctionsOf divides by x.
constexpr GridRun kChargeFunctionGrid[] = {{10, 10, 40}, {420, 20, 30}, {1200, 200, 10}};

// P(x) and Q(x) of a solid cylinder in an axial field, to five decimals. With
// ber + i·bei = Σ (i·x²/4)^k / (k!)², P + i·Q is the ratio of its derivative
// to itself. The series loses about four digits to cancellation at x = 30,
// which long double can spare.
constexpr ChargeFunctionRow ChargeFunctionsOf(Float6 x) {
  const long double w = static_cast<long double>(x) * x / 4;
  long double termRe = 1, termIm = 0, sumRe = 1, sumIm = 0, derRe = 0, derIm = 0;
  for (int k = 1; k < 200; ++k) {
    const long double scale = w / (static_cast<long double>(k) * k);
    // Held in a temporary, since the next line still needs the old termRe.
    const long double re = -termIm * scale;  // term · i·w / k²
    termIm = termRe * scale;
    termRe = re;
    sumRe += termRe;
    sumIm += termIm;
    // Differentiating (x²/4)^k by x multiplies the term by 2k/x, so the derivative is summed from
    // the same terms.
    const long double d = 2.0L * k / x;
    derRe += termRe * d;
    derIm += termIm * d;
    // Compares squared magnitudes: the sum ends when a term falls below 1e-30 of it.
    if (termRe * termRe + termIm * termIm < 1e-60L * (sumRe * sumRe + sumIm * sumIm)) break;
  }
  // Complex division: the derivative times the conjugate of the sum, over the sum's squared
  // magnitude.
  const long double norm = sumRe * sumRe + sumIm * sumIm;
  const long double p = (derRe * sumRe + derIm * sumIm) / norm;
  const long double q = (derIm * sumRe - derRe * sumIm) / norm;
  // Both are positive over the grid.
  const auto fiveDecimals = [](long double v) {
    // Adding a half before the truncation rounds to nearest: 0.123456 gives 12346.1, then 12346
    // and 0.12346. A negative value would round wrongly.
    return static_cast<Float6>(static_cast<long long>(v * 1e5L + 0.5L)) / 1e5;
  };
  return {x, fiveDecimals(p), fiveDecimals(q)};
}

constexpr std::array<ChargeFunctionRow, 80> MakeChargeFunctionTable() {
  std::array<ChargeFunctionRow, 80> table{};
  const auto grid = Grid<80>(kChargeFunctionGrid);
  for (size_t i = 0; i < grid.size(); ++i) table[i] = ChargeFunctionsOf(grid[i]);
  return table;
}

// Beyond the table, P + i·Q = e^(iπ/4)·I1(z)/I0(z) with z = x·e^(iπ/4), from
// the large-argument series of I0 and I1 (their common factor e^z/√(2πz)
// cancels); from x = 30 on, twelve terms are exact to far below the table's
// five decimals, so the values run on from its last row without a step.
std::complex<long double> ChargeFunctionsBeyondTable(Float6 x) {
  const std::complex<long double> rotation = std::polar(1.0L, std::numbers::pi_v<long double> / 4);
  const std::complex<long double> z = static_cast<long double>(x) * rotation;
  const auto series = [&](long double mu) {
    std::complex<long double> sum = 1, term = 1;
    for (int k = 1; k < 12; ++k) {
      term *= -(mu - (2.0L * k - 1) * (2.0L * k - 1)) / (8.0L * k * z);
      sum += term;
    }
    return sum;
  };
  return rotation * series(4) / series(0);
}

// The straight line through two points, which must differ in x.
Float6 Interpolate(Float6 x0, Float6 y0, Float6 x1, Float6 y1, Float6 x) {
  return y0 + (y1 - y0) / (x1 - x0) * (x - x0);
}

}  // namespace

constexpr std::array<Float6, 114> kShortCoilRatios = Grid<114>(kShortCoilGrid);

// Where the table departs from the closed formula (0.9, 3.2, 5.6, 13 and 40)
// it governs: the charts and the designs checked against them use it.
constexpr std::array<Float6, 114> kShortCoilValues = {
    1.0000, 0.9791, 0.9588, 0.9391, 0.9201, 0.9016, 0.8838, 0.8665, 0.8499, 0.8337, 0.8181, 0.8031, 0.7885,
    0.7745, 0.7609, 0.7478, 0.7351, 0.7228, 0.7011, 0.6995, 0.6884, 0.6777, 0.6673, 0.6573, 0.6475, 0.6381,
    0.6290, 0.6201, 0.6115, 0.6031, 0.5950, 0.5871, 0.5795, 0.5721, 0.5649, 0.5579, 0.5511, 0.5444, 0.5379,
    0.5316, 0.5255, 0.5137, 0.5025, 0.4918, 0.4816, 0.4719, 0.4626, 0.4537, 0.4452, 0.4370, 0.4292, 0.4217,
    0.4115, 0.4075, 0.4008, 0.3944, 0.3882, 0.3822, 0.3764, 0.3708, 0.3654, 0.3602, 0.3551, 0.3502, 0.3455,
    0.3409, 0.3364, 0.3321, 0.3279, 0.3238, 0.3198, 0.3122, 0.3050, 0.2971, 0.2916, 0.2854, 0.2795, 0.2739,
    0.2685, 0.2633, 0.2584, 0.2537, 0.2491, 0.2448, 0.2406, 0.2366, 0.2272, 0.2185, 0.2106, 0.2033, 0.1903,
    0.1790, 0.1695, 0.1605, 0.1527, 0.1457, 0.1394, 0.1336, 0.1284, 0.1236, 0.1151, 0.1079, 0.1015, 0.0959,
    0.0910, 0.0808, 0.0722, 0.0664, 0.0611, 0.0528, 0.0467, 0.0419, 0.0381, 0.0350};

constexpr std::array<ChargeFunctionRow, 80> kChargeFunctionTable = MakeChargeFunctionTable();

constexpr std::array<Float6, 9> kChartLengthAxis = {0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 10};
constexpr std::array<Float6, 10> kChartDiameterAxis = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.8, 2, 2.4, 3};
// Rows follow kChartLengthAxis and columns kChartDiameterAxis. The readings stay at chart scale;
// CorrectionFactors divides by 50.
constexpr Chart kFrChart = {{
    {16, 14.2, 12.5, 11.5, 10.5, 9.5, 8.2, 7.2, 6, 6},
    {23.5, 21.8, 20.5, 19, 17.5, 16.5, 15.1, 14, 12.8, 12.2},
    {27.2, 26, 25, 23.8, 22.9, 22.1, 21, 20.1, 18.9, 18.8},
    {30.7, 29.5, 28.5, 27.8, 26.8, 26.1, 25, 24, 22.9, 22.2},
    {33.4, 32.5, 31.5, 30.7, 30, 29.3, 28.3, 27.8, 26.8, 25.9},
    {35.3, 34.5, 33.7, 33, 32.2, 31.8, 31, 30.3, 29.2, 28.9},
    {38.8, 38, 37.2, 36.8, 36.1, 36, 35.3, 34.5, 33.8, 33.7},
    {41.2, 40.9, 40.5, 40, 39.2, 39, 38.2, 37.8, 37, 36.2},
    {45.3, 45.2, 44.5, 44.5, 43.8, 43.7, 43.2, 42.9, 42.2, 42},
}};
constexpr Chart kFxChart = {{
    {30.5, 27, 23.8, 21, 18.7, 17.2, 15, 13.5, 12, 11.5},
    {33, 30.5, 28, 26, 24.5, 23.2, 21.5, 20.2, 18.9, 18.5},
    {35.5, 33.6, 31.8, 30.5, 29, 28.1, 26.7, 25.8, 24.5, 24.3},
    {38, 36.3, 35.1, 33.7, 32.5, 31.8, 30.4, 29.8, 28.4, 28.1},
    {40, 38.6, 37.2, 36.5, 35.3, 34.5, 33.1, 32.5, 31.2, 31},
    {41.5, 40.3, 39, 38.1, 37.2, 36.7, 35.6, 35.1, 33.7, 33.7},
    {43.4, 42.3, 41.2, 40.7, 40.2, 39.5, 39, 38.4, 37.6, 37.2},
    {44.8, 44, 43.2, 42.5, 42, 41.5, 41, 40.5, 40.1, 39.8},
    {47.5, 47, 46.8, 46.2, 46, 45.9, 45.5, 45.1, 44.6, 44.5},
}};

Float6 ShortCoilCoefficient(Float6 u) {
  const auto& ratios = kShortCoilRatios;
  const size_t i = static_cast<size_t>(std::upper_bound(ratios.begin(), ratios.end(), u) - ratios.begin());
  if (i == ratios.size()) return 0;
  if (i == 0) return kShortCoilValues[0];
  return Interpolate(ratios[i - 1], kShortCoilValues[i - 1], ratios[i], kShortCoilValues[i], u);
}

ChargeFunctionValues ChargeFunctions(Float6 x) {
  const auto& t = kChargeFunctionTable;
  const auto it = std::upper_bound(t.begin(), t.end(), x, [](Float6 v, const ChargeFunctionRow& r) { return v < r.x; });
  if (it == t.end()) {
    const std::complex<long double> pq = ChargeFunctionsBeyondTable(x);
    return {std::numbers::sqrt2 * static_cast<Float6>(pq.real()), std::numbers::sqrt2 * static_cast<Float6>(pq.imag())};
  }
  if (it == t.begin()) return {0, 0};
  const ChargeFunctionRow& lo = *(it - 1);
  const ChargeFunctionRow& hi = *it;
  return {std::numbers::sqrt2 * Interpolate(lo.x, lo.p, hi.x, hi.p, x),
          std::numbers::sqrt2 * Interpolate(lo.x, lo.q, hi.x, hi.q, x)};
}

CorrectionFactorValues CorrectionFactors(Float6 b, Float6 a) {
  // Written so that a ratio without a value is out of range too.
  if (!(a >= 1.1 && a <= 3 && b >= 0.5 && b <= 10)) return {};
  // Gives the upper index of the interval around v. At the end of an axis, such as a = 3, the
  // search finds nothing above, and the limit to the last index puts v in the last interval. The
  // range test before guarantees at least 1, so the index minus one below is valid.
  const auto cell = [](const auto& axis, Float6 v) {
    const auto it = std::upper_bound(axis.begin(), axis.end(), v);
    return std::min(static_cast<size_t>(it - axis.begin()), axis.size() - 1);
  };
  const size_t i = cell(kChartDiameterAxis, a);
  const size_t j = cell(kChartLengthAxis, b);
  const Float6 b0 = kChartLengthAxis[j - 1], b1 = kChartLengthAxis[j];
  const Float6 a0 = kChartDiameterAxis[i - 1], a1 = kChartDiameterAxis[i];
  // Interpolates along the length in both neighbouring columns, then across the diameter. For Fr
  // at b = 0.75 and a = 1.15 the columns give 19.75 and 18.0, their middle is 18.875, and over 50
  // that is 0.3775.
  const auto read = [&](const Chart& c) {
    const Float6 lower = Interpolate(b0, c[j - 1][i - 1], b1, c[j][i - 1], b);
    const Float6 upper = Interpolate(b0, c[j - 1][i], b1, c[j][i], b);
    return Interpolate(a0, lower, a1, upper, a) / 50;
  };
  return {true, read(kFrChart), read(kFxChart)};
}

Float6 CouplingFunction(Float6 e, Float6 d1, Float6 d2, Float6 l1, Float6 l2) {
  const Float6 sa = l1 / 2 - e;
  const Float6 sb = l1 - sa;
  const Float6 ra2 = sa * sa + d1 * d1 / 4, rb2 = sb * sb + d1 * d1 / 4;
  const Float6 ra = std::sqrt(ra2), rb = std::sqrt(rb2);
  const Float6 u1 = 8 * (sb / rb + sa / ra) / (d1 * d1);
  const Float6 u2 = (sb / (ra2 * ra2 * ra) + sa / (rb2 * rb2 * rb)) / 2;
  const Float6 w = (3 - 4 * (l2 / d2) * (l2 / d2)) * d2 * d2 / 8;
  return l2 * d1 * d1 * (u1 + u2 * w) / (l1 * std::numbers::pi * std::numbers::pi) * 0.616851;
}

WallFactorValues WallFactors(Float6 w) {
  WallFactorValues f;
  f.w = w;
  f.sinW = std::sin(w);
  f.cosW = std::cos(w);
  const Float6 up = std::exp(w), down = std::exp(-w);
  f.sinhW = (up - down) / 2;
  f.coshW = (up + down) / 2;
  f.r = (f.sinhW + f.sinW) / (f.coshW - f.cosW);
  f.x = (f.sinhW - f.sinW) / (f.coshW - f.cosW);
  return f;
}

}  // namespace electrical
