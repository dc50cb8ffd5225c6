/*
 * Checks the cooling calculation apart from the screen: the table look-ups and the section count
 * alone, then ComputeCooling, which works from them, then Recommend and the heat load taken from
 * the project record. The calculation tests start from the one valid input of Winding() and alter
 * a few fields, so a changed outcome traces back to those fields, and a change to Winding() shifts
 * the expected numbers throughout. ComputeCooling also takes the earlier result, whose values
 * survive where new ones cannot be computed; tests pass {} for no history or a result filled with
 * recognisable values.
 */
#include "cooling/cooling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/record.h"
#include "tests/support/design_test.h"

namespace {

using cooling::CoolingInput;
using cooling::CoolingNote;
using cooling::CoolingResult;
using cooling::CoolingStatus;
using state::Float6;

constexpr Float6 kPi = std::numbers::pi;

// 20 round turns of 0.8 m with a 10 mm channel, water from 20 to 50 °C,
// the wall allowed 80 °C, 50 kW to carry away.
CoolingInput Winding() {
  // The water flow and the number of sections are left unset here, which asks for both to be
  // computed; a test that wants a typed value sets it afterwards.
  CoolingInput in;
  in.waterInletTemp = 20;
  in.waterOutletTemp = 50;
  in.allowedInductorTemp = 80;
  in.coolingHeatLoad = 50000;
  in.profileNumber = 1;
  in.dw = 0.01;
  in.lz = 0.02;
  in.h = 0.015;
  in.drg = 0.003;
  in.turnMeanDiameter = 0.8;
  in.turnMeanRadius = 0.4;
  in.turnCount = 20;
  in.parallelBranches = 1;
  // The conductor's length, π · 0.8 · 20, times half the channel's circumference, π · 0.01 / 2.
  // Tests that switch the profile keep this figure, so it has to be changed separately if a case
  // needs another surface.
  in.cooledSurface = kPi * kPi * 20 * 0.8 * 0.01 / 2;
  return in;
}

// Copies just the first noteCount entries, so a comparison covers both the order and the number of
// notes and ignores unused places in the array.
std::vector<CoolingNote> Notes(const CoolingResult& r) {
  return {r.notes.begin(), r.notes.begin() + r.noteCount};
}

TEST(CoolingTables, WaterPropertiesBetweenAndBeyondTheRows) {
  struct Case {
    Float6 t;
    Float6 density, heatCapacity, conductivity, viscosity, prandtl;
  };
  // Beyond 50 °C each property follows the line through the last two rows: density drops 4.1 per
  // 10 °C, so 90 °C gives 988.1 - 4 · 4.1 = 971.7. On the same line the Prandtl number is down to
  // 0.46 at 90 °C and would reach zero near 96 °C.
  const Case cases[] = {
      {35, 993.95, 4174, (0.617999 + 0.635) / 2, 0.732, 4.865},  // halfway between 30 and 40 °C
      {0, 999.9, 4212, 0.551, 1.78899, 13.67},
      {40, 992.2, 4174, 0.635, 0.659, 4.31},
      {50, 988.1, 4174, 0.648, 0.556, 3.54},
      {70, 979.9, 4174, 0.674, 0.35, 2.0},  // on the line through 40 and 50 °C
      {90, 971.7, 4174, 0.7, 0.144, 0.46},
  };
  for (const Case& c : cases) {
    const auto p = cooling::LookUpWaterProperties(c.t);
    ASSERT_TRUE(p) << c.t;
    EXPECT_NEAR(p->density, c.density, 1e-9) << c.t;
    EXPECT_NEAR(p->heatCapacity, c.heatCapacity, 1e-9) << c.t;
    EXPECT_NEAR(p->conductivity, c.conductivity, 1e-12) << c.t;
    EXPECT_NEAR(p->viscosity, c.viscosity, 1e-12) << c.t;
    EXPECT_NEAR(p->prandtl, c.prandtl, 1e-12) << c.t;
  }
  // Both ends of the range, 0 and 90 °C, are accepted, and these values lie just outside or
  // further. NaN compares false with every limit, so a check written only as "below 0 or above 90"
  // would let it through.
  for (const Float6 t : {-0.001, 90.001, 95.0, std::nan("")}) EXPECT_FALSE(cooling::LookUpWaterProperties(t)) << t;
}

TEST(CoolingTables, EntryFactorInsideAndOutsideTheTable) {
  struct Case {
    Float6 re, lengthRatio;
    std::optional<Float6> factor;
  };
  // Arguments are the Reynolds number, then length over diameter. The factor is interpolated in
  // both directions, except that below 10000 the first row serves unchanged. An empty factor means
  // the look-up must fail instead of clamping to the nearest edge.
  const Case cases[] = {
      {5000, 5, 1.33999},     // between 2300 and 10000 both rows are the first
      {2300, 1, 1.65},        // the table's corners
      {1000000, 1, 1.14},
      {1000000, 40, 1.01},
      {15000, 7.5, 1.2549975},  // halfway in both directions
      {50000, 50, 1.0},         // from l/d = 50 on, 1
      {20000, 1e6, 1.0},
      {2299, 10, std::nullopt},
      {1000001, 10, std::nullopt},
      {20000, 0.99, std::nullopt},
      {1e3, 60, std::nullopt},  // the range is checked before the length
  };
  for (const Case& c : cases) {
    const auto f = cooling::LookUpEntryFactor(c.re, c.lengthRatio);
    // Stopping here on a mismatch is what makes reading *c.factor below valid: once past it, a
    // found value implies an expected one.
    ASSERT_EQ(f.has_value(), c.factor.has_value()) << c.re << " " << c.lengthRatio;
    if (f) {
      EXPECT_NEAR(*f, *c.factor, 1e-12) << c.re << " " << c.lengthRatio;
    }
  }
}

// Cutting the winding into n sections divides both flow and length by n, and the drop goes with
// length times velocity squared, so it falls by n cubed. For 5.4 MPa the ratio to 200 kPa is 27,
// whose cube root gives 3. A drop of zero still gives one section, which keeps later divisions by
// the count defined.
TEST(CoolingTables, SectionsKeepEachDropBelowTwoHundredKilopascals) {
  // The root lands just under 2, so plain truncation would give 1.
  EXPECT_EQ(cooling::SectionsFor(1.6e6), 2);  // (8)^0.333333 = 1.99999…
  EXPECT_EQ(cooling::SectionsFor(2e5), 1);
  EXPECT_EQ(cooling::SectionsFor(1e5), 1);
  EXPECT_EQ(cooling::SectionsFor(0), 1);
  EXPECT_EQ(cooling::SectionsFor(5.4e6), 3);
  EXPECT_FALSE(cooling::SectionsFor(1e30)) << "no 16-bit count";
}

// Against the formulas worked by hand: round, rectangular, two branches.
TEST(CoolingCalculation, WholeWindingByProfileAndBranches) {
  struct Case {
    int profile, branches;
    Float6 area;
    int sections;
    Float6 velocity, reynolds, branchLength, pressureDropK, nusselt, maxHeatFlowK;
  };
  // The rectangular channel is the profile less the wall on both sides: (0.02 - 0.006) · (0.015 -
  // 0.006) = 0.000126 m². The number of sections is per branch.
  const Case cases[] = {
      {1, 1, 7.853981633974484e-05, 3, 1.7049852677955242, 23292.148467151972, 16.755160819145562, 217.68662069699246,
       190.34061793311122, 423.6960837218677},
      {2, 1, 0.000126, 2, 1.5941574975551325, 21778.10789009744, 25.132741228718345, 285.4592939106754,
       180.37649811337837, 401.51606460035873},
      {1, 2, 7.853981633974484e-05, 2, 1.2787389508466431, 17469.11135036398, 25.132741228718345,
       183.67308621308743, 151.20999032603606, 673.1834898558247},
  };
  for (const Case& c : cases) {
    CoolingInput in = Winding();
    in.profileNumber = c.profile;
    in.parallelBranches = c.branches;
    // With no earlier result, nothing checked below can have been carried over.
    const CoolingResult r = cooling::ComputeCooling(in, {});
    ASSERT_EQ(r.status, CoolingStatus::kComputed) << c.profile;
    EXPECT_EQ(r.noteCount, 0);
    EXPECT_NEAR(r.channelArea, c.area, 1e-15);
    EXPECT_NEAR(r.frictionFactor, 0.0599537115332127, 1e-14);
    // The flow is 50000 / (993.95 · 4174 · 30) · 3600 m³/h, with the water's properties at the
    // mean of 35 °C. Profile and branches do not enter, so it is the same in all three cases.
    EXPECT_NEAR(r.waterFlow, 1.4462196817820163, 1e-12) << "from the heat load";
    // In the first case the undivided winding would drop 217.7 · 27 = 5878 kPa, 29.4 times 200
    // kPa. The cube root is 3.09 and the count is 3, so the root is not simply rounded up.
    EXPECT_EQ(r.coolingSections, c.sections);
    EXPECT_EQ(r.coolingSectionsTotal, c.sections * c.branches);
    // Sections and branches all share the flow: two of each leave a quarter, about 0.362 m³/h, in
    // the conductor.
    EXPECT_NEAR(r.conductorFlow, r.waterFlow / (c.sections * c.branches), 1e-12);
    EXPECT_NEAR(r.waterVelocity, c.velocity, 1e-12);
    EXPECT_EQ(r.waterVelocitySI, r.waterVelocity);
    EXPECT_NEAR(r.reynolds, c.reynolds, 1e-8);
    EXPECT_NEAR(r.reynoldsK, c.reynolds / 1000, 1e-11);
    // The winding's 50.27 m is divided by the sections alone; a second branch does not shorten it,
    // so two sections give 25.13 m in the third case too.
    EXPECT_NEAR(r.coolingBranchLength, c.branchLength, 1e-12);
    EXPECT_NEAR(r.pressureDropK, c.pressureDropK, 1e-9);
    EXPECT_NEAR(r.coilFactor, 1.04425, 1e-14);
    EXPECT_NEAR(r.lengthRatio, c.branchLength / 0.01, 1e-9);
    // The shortest length here is about 1676 diameters, far past the 50 from which the entry
    // factor is 1.
    EXPECT_EQ(r.entryFactor, 1);
    EXPECT_NEAR(r.prandtlWall, 1.23, 1e-12);  // 80 °C, on the line of the last two rows
    EXPECT_NEAR(r.prandtlWater, 4.865, 1e-12);
    // The wall's Prandtl number comes from the same water table, so this catches wall properties
    // left behind in the water fields.
    EXPECT_NEAR(r.water.density, 993.95, 1e-9) << "back at the mean temperature";
    EXPECT_NEAR(r.nusselt, c.nusselt, 1e-9);
    EXPECT_NEAR(r.maxHeatFlowK, c.maxHeatFlowK, 1e-9);
  }
}

// A flow or a number of sections once computed is kept like a typed one.
TEST(CoolingCalculation, TypedFlowAndSectionsAreUsedUnchanged) {
  CoolingInput in = Winding();
  // A value other than 0 takes the place of the computed one, which would be 1.446 m³/h and 3
  // sections for this winding.
  in.waterFlow = 2.5;
  in.coolingSections = 5;
  const CoolingResult r = cooling::ComputeCooling(in, {});
  ASSERT_EQ(r.status, CoolingStatus::kComputed);
  EXPECT_EQ(r.waterFlow, 2.5);
  EXPECT_EQ(r.coolingSections, 5);
  EXPECT_NEAR(r.conductorFlow, 0.5, 1e-12);
}

TEST(CoolingCalculation, WhatCannotBeComputedKeepsTheResults) {
  // Values that this winding would not produce, so finding them afterwards shows that a refused
  // calculation handed back the earlier result and not a half-filled one.
  CoolingResult previous;
  previous.waterFlow = 7;
  previous.channelArea = 1e-4;
  previous.prandtlWall = 2.5;
  struct Case {
    const char* what;
    void (*change)(CoolingInput&);
    CoolingStatus status;
  };
  // The wall of 0.0075 m taken twice uses up the whole height of 0.015 m, leaving no hollow. The
  // kept channel area does not rescue that case or a missing dw. A typed flow does not excuse a
  // cold outlet either, although the temperatures are then not needed to find the flow.
  const Case cases[] = {
      {"no inlet temperature", [](CoolingInput& in) { in.waterInletTemp = 0; }, CoolingStatus::kTemperatureMissing},
      {"no channel", [](CoolingInput& in) { in.dw = 0; }, CoolingStatus::kConductorMissing},
      {"no turns", [](CoolingInput& in) { in.turnCount = 0; }, CoolingStatus::kConductorMissing},
      {"no branches", [](CoolingInput& in) { in.parallelBranches = 0; }, CoolingStatus::kConductorMissing},
      {"rectangle without a hollow", [](CoolingInput& in) { in.profileNumber = 2, in.drg = 0.0075; },
       CoolingStatus::kConductorMissing},
      {"outlet as cold as the inlet", [](CoolingInput& in) { in.waterOutletTemp = 20; },
       CoolingStatus::kOutletNotAboveInlet},
      {"outlet colder", [](CoolingInput& in) { in.waterOutletTemp = 10; }, CoolingStatus::kOutletNotAboveInlet},
      {"outlet colder, the flow typed", [](CoolingInput& in) { in.waterOutletTemp = 4, in.waterFlow = 2.5; },
       CoolingStatus::kOutletNotAboveInlet},
      {"negative flow", [](CoolingInput& in) { in.waterFlow = -1; }, CoolingStatus::kUndefined},
      {"negative sections", [](CoolingInput& in) { in.coolingSections = -2; }, CoolingStatus::kUndefined},
  };
  for (const Case& c : cases) {
    // A fresh input for each case keeps one case's change from reaching the next.
    CoolingInput in = Winding();
    c.change(in);
    const CoolingResult r = cooling::ComputeCooling(in, previous);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.waterFlow, 7) << c.what;
    EXPECT_EQ(r.prandtlWall, 2.5) << c.what;
  }
}

// No channel is defined for another profile: the last one stays.
TEST(CoolingCalculation, AnotherProfileKeepsTheChannelArea) {
  CoolingInput in = Winding();
  in.profileNumber = 4;
  CoolingResult previous;
  previous.channelArea = 1e-4;
  // Here the earlier result is an input to a successful calculation, not just a fallback after a
  // refusal.
  const CoolingResult r = cooling::ComputeCooling(in, previous);
  ASSERT_EQ(r.status, CoolingStatus::kComputed);
  EXPECT_EQ(r.channelArea, 1e-4);
  EXPECT_EQ(cooling::ComputeCooling(in, {}).status, CoolingStatus::kConductorMissing) << "none known yet";
}

TEST(CoolingCalculation, MessagesInTheOrderTheyArise) {
  // The wall above 90 °C: its look-up fails and its Prandtl number stays.
  CoolingInput hot = Winding();
  hot.allowedInductorTemp = 95;
  CoolingResult previous;
  previous.prandtlWall = 1.5;
  // Only the wall's look-up fails, as the mean water is still at 35 °C. That yields a note while
  // the status stays computed, so callers have to look at both.
  CoolingResult r = cooling::ComputeCooling(hot, previous);
  ASSERT_EQ(r.status, CoolingStatus::kComputed);
  EXPECT_EQ(Notes(r), std::vector{CoolingNote::kWaterTempOutOfRange});
  EXPECT_EQ(r.prandtlWall, 1.5);
  EXPECT_NEAR(r.water.density, 993.95, 1e-9);

  // A slow flow: both Reynolds messages, one after the other.
  CoolingInput slow = Winding();
  slow.waterFlow = 0.02;
  // This flow needs one section and moves at about 0.071 m/s, a Reynolds number near 966. That is
  // below the entry table's 2300 as well, hence two notes from one cause.
  r = cooling::ComputeCooling(slow, {});
  ASSERT_EQ(r.status, CoolingStatus::kComputed);
  EXPECT_EQ(Notes(r), (std::vector{CoolingNote::kReynoldsOutOfRange, CoolingNote::kReynoldsTooSmall}));
  EXPECT_EQ(r.entryFactor, 1);
  EXPECT_LT(r.reynolds, 2300);

  // No heat to carry away: everything 0, nothing undefined.
  CoolingInput idle = Winding();
  // The computed flow is itself 0 here, the value that otherwise asks for a computation; the
  // single section keeps the split of the flow defined.
  idle.coolingHeatLoad = 0;
  r = cooling::ComputeCooling(idle, {});
  ASSERT_EQ(r.status, CoolingStatus::kComputed);
  EXPECT_EQ(r.waterFlow, 0);
  EXPECT_EQ(r.coolingSections, 1);
  EXPECT_EQ(r.maxHeatFlow, 0);
}

TEST(CoolingCalculation, RecommendationLeavesNothingUndefined) {
  cooling::Recommendation rec = cooling::Recommend(Winding());
  // Both are optional and are read below, so the test has to stop if either is empty.
  ASSERT_TRUE(rec.waterFlow && rec.sections);
  EXPECT_NEAR(*rec.waterFlow, 1.4462196817820163, 1e-12);
  EXPECT_EQ(*rec.sections, 3);

  CoolingInput still = Winding();
  // No warming of the water would mean dividing by zero for the flow, and without a flow there is
  // no pressure drop to choose sections by.
  still.waterOutletTemp = 20;
  rec = cooling::Recommend(still);
  EXPECT_FALSE(rec.waterFlow);
  EXPECT_FALSE(rec.sections);

  CoolingInput bare = Winding();
  bare.dw = 0;
  rec = cooling::Recommend(bare);
  // The flow needs just the heat and the temperatures, so it can be advised even without a
  // channel; the sections cannot.
  EXPECT_TRUE(rec.waterFlow);
  EXPECT_FALSE(rec.sections);

  CoolingInput boiling = Winding();
  // The mean is (20 + 180) / 2 = 100 °C, above the table's 90, so there is no density or heat
  // capacity to compute a flow with.
  boiling.waterOutletTemp = 180;
  rec = cooling::Recommend(boiling);
  EXPECT_TRUE(rec.waterTempOutOfRange);
  EXPECT_FALSE(rec.waterFlow);
}

class CoolingHeatLoad : public testing_support::DesignTest {};

TEST_F(CoolingHeatLoad, WindingLossesOfTheMethodScaledByTheVoltageRatio) {
  auto& p = app::project;
  p.air.windingLoss = 10;
  p.introduced.windingLoss = 20;
  p.magnetic.windingLoss = 30;
  p.mean.windingLoss = 40;
  p.losses.sideWallLosses = 5;
  // Losses scale with the square of secondary over terminal voltage: (200 / 400)² = 1/4, so the
  // four methods give 2.5, 5, 7.5 and 10 kW. Such quarters are exact in binary, which allows the
  // exact comparisons below.
  p.compensation.inductorTerminalVoltage = 400;
  p.compensation.transformerSecondaryVoltage = 200;
  // Matches none of the scaled losses, so it shows when the stored value was kept.
  p.cooling.windingLosses = 99;
  // In the order of the losses 10 to 40 set above, since the expected value is worked out from the
  // index.
  const char* const names[] = {"Vzduchového transformátoru", "Vnesených odporů", "Magnetických odporů",
                               "Střední hodnoty"};
  for (int k = 0; k < 4; ++k) {
    const cooling::HeatLoad h = cooling::HeatLoadOf(p, testing_support::K(names[k]));
    EXPECT_TRUE(h.methodKnown) << names[k];
    EXPECT_EQ(h.windingLosses, 10.0 * (k + 1) / 4) << names[k];
    EXPECT_EQ(h.coolingTotalLosses, h.windingLosses + 5);
    EXPECT_EQ(h.coolingHeatLoad, h.coolingTotalLosses * 1000);
  }
  // Any other text keeps the losses; so does an unknown terminal voltage.
  cooling::HeatLoad h = cooling::HeatLoadOf(p, testing_support::K(" Střední hodnoty"));
  // The leading space alone makes the name unknown: names are compared without trimming.
  EXPECT_FALSE(h.methodKnown);
  EXPECT_EQ(h.windingLosses, 99);
  // The kept 99 kW is not scaled again, but the side walls are still added: (99 + 5) · 1000 W.
  EXPECT_EQ(h.coolingHeatLoad, 104000);
  p.compensation.inductorTerminalVoltage = 0;
  h = cooling::HeatLoadOf(p, testing_support::K("Střední hodnoty"));
  // A known method does not by itself mean fresh losses: with a zero terminal voltage there is no
  // ratio to scale by, and the stored 99 stays.
  EXPECT_TRUE(h.methodKnown);
  EXPECT_EQ(h.windingLosses, 99);
}

}  // namespace
