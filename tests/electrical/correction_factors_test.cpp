/*
 * Checks the tables and formulas behind the electrical methods: the short-coil coefficient, the
 * charge functions, the charts of Fr and Fx, the coupling of offset coils and the wall factors.
 * The tables are tested for order first, because interpolation depends on it, and then at grid
 * points, halfway between them and beyond their ends. What happens outside differs by function:
 * the short-coil coefficient falls to 0, the charge functions continue towards 1, and the charts
 * report that they are out of range. Expected values are written out as the arithmetic that gives
 * them where a reader may want to follow it.
 */
#include "electrical/correction_factors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using electrical::Float6;
using std::numbers::sqrt2;

TEST(CorrectionFactorsTest, ShortCoilTableGovernsBetweenItsPoints) {
  const auto& u = electrical::kShortCoilRatios;
  EXPECT_TRUE(std::is_sorted(u.begin(), u.end()));
  // Together with the sorting this makes the points strictly ascending; two equal neighbours would
  // give an interval of width 0 to divide by.
  EXPECT_EQ(std::adjacent_find(u.begin(), u.end()), u.end());
  struct Case {
    Float6 u, k;
  };
  // Between points the value is linear: 0.925 gives the mean of its neighbours, and 99.99 lies
  // 0.999 of the way through the last interval. The end is excluded, so 100 gives 0 although the
  // curve approaches 0.0350. Negative ratios count as 0 and give 1, and NaN gives 0.
  const Case cases[] = {
      {0, 1.0},      {0.05, 0.9791}, {0.9, 0.7011}, {0.925, (0.7011 + 0.6995) / 2},
      {1, 0.6884},   {2, 0.5255},    {2.1, 0.5137}, {3.2, 0.4115},
      {5, 0.3198},   {5.2, 0.3122},  {5.6, 0.2971}, {8, 0.2366},
      {8.5, 0.2272}, {10, 0.2033},   {11, 0.1903},  {13, 0.1695},
      {20, 0.1236},  {22, 0.1151},   {30, 0.0910},  {35, 0.0808},
      {40, 0.0722},  {50, 0.0611},   {60, 0.0528},  {99.99, 0.0381 + (0.0350 - 0.0381) * 0.999},
      {100, 0},      {1e9, 0},       {-0.3, 1.0},   {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(electrical::ShortCoilCoefficient(c.u), c.k, 1e-12) << c.u;
}

TEST(CorrectionFactorsTest, ChargeFunctionsFromTheKelvinFunctionsMatchTheTellingRows) {
  const auto& t = electrical::kChargeFunctionTable;
  EXPECT_TRUE(std::is_sorted(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.x < b.x; }));
  EXPECT_EQ(t[0].x, 0.1);
  EXPECT_EQ(t[22].x, 2.3) << "the grid points are the decimals themselves";
  // The step changes here: 0.1 up to 4.0 at index 39, then 0.2 up to 10.0 at index 69, then 2 up
  // to 30 at index 79.
  EXPECT_EQ(t[39].x, 4.0);
  EXPECT_EQ(t[40].x, 4.2);
  EXPECT_EQ(t[69].x, 10.0);
  EXPECT_EQ(t[70].x, 12.0);
  EXPECT_EQ(t[79].x, 30.0);
  // Computed, they may differ from the tabulated rows by one in the fourth decimal.
  constexpr Float6 kTolerance = 1e-4 + 1e-12;
  // Rows are looked up by exact equality, which works because the grid holds the decimals
  // themselves. A miss fails the test and returns the first row, so that the end iterator is not
  // dereferenced.
  const auto at = [&](Float6 x) {
    const auto it = std::find_if(t.begin(), t.end(), [&](const auto& row) { return row.x == x; });
    EXPECT_NE(it, t.end()) << x;
    return it == t.end() ? t[0] : *it;
  };
  struct Row {
    Float6 x, p, q;
  };
  for (const Row& r :
       {Row{0.1, 0.00006, 0.05000}, Row{1, 0.06079, 0.48989}, Row{2, 0.34490, 0.77378}, Row{3, 0.53994, 0.74852},
        Row{5, 0.60400, 0.71014}, Row{10, 0.65624, 0.70813}, Row{20, 0.68189, 0.70735}, Row{30, 0.69044, 0.70717}}) {
    EXPECT_NEAR(at(r.x).p, r.p, kTolerance) << "P at " << r.x;
    EXPECT_NEAR(at(r.x).q, r.q, kTolerance) << "Q at " << r.x;
  }
  const auto peak = std::max_element(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.q < b.q; });
  EXPECT_EQ(peak->x, 2.3);
  EXPECT_NEAR(peak->q, 0.78286, kTolerance);
  for (const auto& row : t) {
    EXPECT_EQ(row.p, std::round(row.p * 1e5) / 1e5) << row.x;
    // √2·P approaches 1 from below, so P stays under 1/√2. Q has no such bound, as its peak of
    // 0.78286 shows.
    EXPECT_LT(row.p, sqrt2 / 2);
  }

  struct Case {
    Float6 x, pc, qc;
  };
  // The results are the table's columns times √2. Below the first row, 0.1, both are 0, and 4.1
  // lies halfway between the rows 4.0 and 4.2.
  const Case cases[] = {
      {0.05, 0, 0},
      {1, sqrt2 * at(1).p, sqrt2 * at(1).q},
      {4.1, sqrt2 * (t[39].p + t[40].p) / 2, sqrt2 * (t[39].q + t[40].q) / 2},
  };
  for (const Case& c : cases) {
    const auto v = electrical::ChargeFunctions(c.x);
    EXPECT_NEAR(v.pc, c.pc, 1e-12) << c.x;
    EXPECT_NEAR(v.qc, c.qc, 1e-12) << c.x;
  }
}

// Past the table's end the functions run on from its last row without a
// step, towards 1: at x = 30 they meet the row to its five decimals, a
// sweep across it moves smoothly, and far out they are 1 − 1/(√2·x) and 1.
TEST(CorrectionFactorsTest, ChargeFunctionsRunOnPastTheTableWithoutAStep) {
  const Float6 sqrt2 = std::numbers::sqrt2;
  const auto beyond = electrical::ChargeFunctions(30);
  // The tolerance is half a unit of the fifth decimal, scaled by √2 like the value itself.
  EXPECT_NEAR(beyond.pc, sqrt2 * 0.69034, sqrt2 * 0.5e-5);
  EXPECT_NEAR(beyond.qc, sqrt2 * 0.70721, sqrt2 * 0.5e-5);
  // The exact values the issue names: 0.982 to 0.986 a little past the end.
  EXPECT_NEAR(electrical::ChargeFunctions(40).pc, 0.9822, 0.0005);
  Float6 previous = electrical::ChargeFunctions(29).pc;
  for (Float6 x = 29.01; x < 31; x += 0.01) {
    const Float6 pc = electrical::ChargeFunctions(x).pc;
    EXPECT_GT(pc, previous) << x;
    // Near x = 30 the curve rises by about 0.01/(√2·900), or 8e-6, per step, so a jump at the
    // table's end would stand out against 1e-4.
    EXPECT_LT(pc - previous, 1e-4) << x;
    previous = pc;
  }
  const auto far = electrical::ChargeFunctions(1e6);
  // The distance from 1 is about 7e-7 here, well above the tolerance, so a function that simply
  // returned 1 would fail.
  EXPECT_NEAR(far.pc, 1 - 1 / (sqrt2 * 1e6), 1e-9);
  EXPECT_NEAR(far.qc, 1, 1e-9);
}

TEST(CorrectionFactorsTest, ChartsInterpolateInsideAndRefuseOutside) {
  struct Case {
    Float6 b, a;
    bool inRange;
    Float6 fr, fx;
  };
  // Chart cells hold fifty times the factor, so 17.5 means 0.35. The edges belong to the range, as
  // b = 10 with a = 3 shows, and halfway arguments give the mean of two cells. Outside, and for
  // NaN, both factors are 0 and inRange is false.
  const Case cases[] = {
      {1, 1.5, true, 17.5 / 50, 24.5 / 50},
      {10, 3, true, 42.0 / 50, 44.5 / 50},
      {0.5, 1.1, true, 16.0 / 50, 30.5 / 50},
      {1.25, 1.5, true, (17.5 + 22.9) / 2 / 50, (24.5 + 29) / 2 / 50},
      {1, 1.55, true, (17.5 + 16.5) / 2 / 50, (24.5 + 23.2) / 2 / 50},
      {0.4, 1.5, false, 0, 0},
      {1, 3.01, false, 0, 0},
      {1, 1.09, false, 0, 0},
      {10.5, 2, false, 0, 0},
      {std::nan(""), 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto v = electrical::CorrectionFactors(c.b, c.a);
    EXPECT_EQ(v.inRange, c.inRange) << c.b << " " << c.a;
    EXPECT_NEAR(v.fr, c.fr, 1e-12) << c.b << " " << c.a;
    EXPECT_NEAR(v.fx, c.fx, 1e-12) << c.b << " " << c.a;
  }
  EXPECT_EQ(electrical::kFrChart[8][9], 42);
  EXPECT_EQ(electrical::kFxChart[0][0], 30.5);
}

TEST(CorrectionFactorsTest, CouplingAndWallFactors) {
  // Worked to 30 digits from the formula: centred, s_a = s_b = 0.45 and
  // r_a = r_b = √0.3625; offset by 0.1, s_a = 0.35 and s_b = 0.55.
  const Float6 d1 = 0.8, d2 = 0.5, l1 = 0.9, l2 = 0.7;
  EXPECT_NEAR(electrical::CouplingFunction(0, d1, d2, l1, l2), 0.554554864609341486, 1e-15);
  // The offset makes the half-heights unequal, with radii √0.2825 and √0.4625. Reversing its sign
  // swaps the two, which is why the direction does not matter.
  EXPECT_NEAR(electrical::CouplingFunction(0.1, d1, d2, l1, l2), 0.534426680293356334, 1e-15);
  // An offset either way couples alike, and less.
  EXPECT_NEAR(electrical::CouplingFunction(0.1, d1, d2, l1, l2), electrical::CouplingFunction(-0.1, d1, d2, l1, l2),
              1e-15);

  const auto thin = electrical::WallFactors(0.5);
  EXPECT_NEAR(thin.sinhW, std::sinh(0.5), 1e-15);
  EXPECT_NEAR(thin.coshW, std::cosh(0.5), 1e-15);
  // At 0.5 this is about 1.0005/0.2500, or 4.0.
  EXPECT_NEAR(thin.r, (std::sinh(0.5) + std::sin(0.5)) / (std::cosh(0.5) - std::cos(0.5)), 1e-12);
  const auto thick = electrical::WallFactors(30);
  // At 30 the hyperbolic terms are near 5e12 and swamp sine and cosine, so the ratios reach 1
  // within the tolerance.
  EXPECT_NEAR(thick.r, 1, 1e-12);
  EXPECT_NEAR(thick.x, 1, 1e-12);
  // A wall of 0 gives 0/0 and raises no error, so a caller must test the result for being finite
  // before showing it.
  EXPECT_FALSE(std::isfinite(electrical::WallFactors(0).r)) << "no wall, no factor";
}

}  // namespace
