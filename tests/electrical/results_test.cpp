/*
 * Checks how the stored circuits become a page of results, how one method's column is handed on to
 * the compensation, and how the user picks that method. ComputeResults reads a state and gives a
 * page; StoreResults writes the page into a state; TransferMethod then reads the stored columns by
 * the method's name, and StoreTransfer writes them. The calculation tests keep their own states
 * and copies, whereas the choice screen works on the global project. Expected figures are written
 * out as formulas over the small furnace's numbers.
 */
#include "electrical/results.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/record.h"
#include "electrical/method_choice_screen.h"
#include "tests/support/method_values.h"
#include "tests/support/screen_test.h"

namespace {

using electrical::Method;
using electrical::ResultsPage;
using app::project;
using testing_support::K;

// Returns a fresh state by value, so a test can spoil it and call again for an unspoilt one.
state::ProjectState Furnace() {
  state::ProjectState p;
  testing_support::SmallFurnaceMethods(p);
  return p;
}

TEST(ResultsTest, ColumnsFollowTheCircuitOfEachMethodAndTheirMean) {
  const state::ProjectState p = Furnace();
  const ResultsPage page = electrical::ComputeResults(p);
  ASSERT_EQ(page.status, electrical::ResultsStatus::kComputed);
  EXPECT_DOUBLE_EQ(page.conductorSection, 0.02 * 0.002);

  const electrical::Column& air = page.columns[0];
  // The 100 is the square of ten turns, since r and x are for a single turn. Thus z = 0.003105 and
  // i = 400 / 0.3105 = 1288 A.
  const double r = 0.0008, z = std::hypot(0.0008, 0.0030), i = 400 / (z * 100);
  EXPECT_DOUBLE_EQ(air.r, r);
  EXPECT_DOUBLE_EQ(air.z, z);
  EXPECT_DOUBLE_EQ(*air.eta, 0.75);
  EXPECT_DOUBLE_EQ(*air.cosPhi, r / z);
  EXPECT_DOUBLE_EQ(*air.current, i);
  // Current squared times the winding's resistance gives watts, and 1000 makes them kilowatts:
  // 1288² · 0.06 / 1000 is about 99.6 kW in the charge. The winding's 0.02 gives 33.2 kW.
  EXPECT_DOUBLE_EQ(*air.chargePower, i * i * 0.0006 * 100 / 1000);
  EXPECT_DOUBLE_EQ(*air.windingLoss, i * i * 0.0002 * 100 / 1000);
  EXPECT_DOUBLE_EQ(*air.reactivePower, i * i * 0.0030 * 100 / 1000);
  // Heat losses of 20 kW come off the charge's 99.6, leaving 79.6 useful. The melt heat of 300
  // then takes about 3.77 h, and the rate is 0.5 / 3.77 · 0.8 = 0.106.
  EXPECT_DOUBLE_EQ(*air.usefulPower, *air.chargePower - 20);
  EXPECT_DOUBLE_EQ(*air.meltTime, 300 / *air.usefulPower);
  // The efficiency divides the sum: (99.6 + 33.2 + 5) / 0.9 is about 153 kW from the network.
  EXPECT_DOUBLE_EQ(*air.networkPower, (*air.chargePower + *air.windingLoss + 5) / 0.9);
  EXPECT_DOUBLE_EQ(*air.currentDensity, i / 4e-5 * 1e-6);
  EXPECT_DOUBLE_EQ(*air.meltingRate, 0.5 / *air.meltTime * 0.8);

  // The magnetic column's winding is the introduced method's.
  EXPECT_DOUBLE_EQ(page.columns[2].r, 0.00025 + 0.00055);
  const electrical::Column& mean = page.columns[3];
  // The introduced method's winding counts twice, because the magnetic method shares it: (0.0005 +
  // 0.0002) / 3 = 0.000233.
  EXPECT_DOUBLE_EQ(mean.r1, (2 * 0.00025 + 0.0002) / 3);
  EXPECT_DOUBLE_EQ(mean.r, (0.0008 + 0.00075 + 0.0008) / 3);
  EXPECT_DOUBLE_EQ(mean.x, (0.0030 + 0.0028 + 0.0032) / 3);
  EXPECT_DOUBLE_EQ(mean.rCharge, (0.0006 + 0.0005 + 0.00055) / 3);
  EXPECT_DOUBLE_EQ(page.rMeanSum, mean.r1 + mean.rCharge);
  // The mean's efficiency comes from the mean resistances, 0.00055 / 0.000783 = 0.702, and is not
  // an average of the three efficiencies.
  EXPECT_DOUBLE_EQ(*mean.eta, mean.rCharge / page.rMeanSum);
  // Likewise the mean current follows from the mean r and x, about 1290 A, so the fourth column is
  // a circuit of its own.
  EXPECT_DOUBLE_EQ(*mean.current, 400 / (std::hypot(mean.r, mean.x) * 100));

  state::ProjectState stored = p;
  electrical::StoreResults(page, stored);
  EXPECT_EQ(stored.air.current, *air.current);
  // Results go to fields of their own such as r1Result. The magnetic method has no winding
  // resistance of its own here either; its r uses the introduced one.
  EXPECT_EQ(stored.air.r1Result, 0.0002);
  EXPECT_EQ(stored.introduced.r1Result, 0.00025);
  EXPECT_EQ(stored.mean.rResult, mean.r);
  EXPECT_EQ(stored.mean.rSum, page.rMeanSum);
  EXPECT_EQ(stored.mean.etaResult, *mean.eta);
  EXPECT_EQ(stored.magnetic.windingLoss, *page.columns[2].windingLoss);
  EXPECT_EQ(stored.electrical.conductorSection, page.conductorSection);
}

TEST(ResultsTest, SectionBranchesLossesAndMissingValues) {
  state::ProjectState p = Furnace();
  p.input.drg = 0.005;  // deeper than 1.5 penetration depths: only delta1 carries current
  // The section is 0.02 · 0.003 = 6e-5, and not the 1e-4 that the full wall of 0.005 would give.
  EXPECT_DOUBLE_EQ(electrical::ComputeResults(p).conductorSection, 0.02 * 0.003);
  const double density = *electrical::ComputeResults(p).columns[0].currentDensity;
  // Two branches share the current, so each carries half of it through the same section.
  p.conductor.parallelBranches = 2;
  EXPECT_DOUBLE_EQ(*electrical::ComputeResults(p).columns[0].currentDensity, density / 2);

  p.losses.totalHeatLosses = 1e6;  // losses above the induced power
  const ResultsPage losing = electrical::ComputeResults(p);
  // Useful power below zero still divides, so the time and the rate come out negative instead of
  // missing. Only a useful power of exactly zero leaves them without a value.
  EXPECT_LT(*losing.columns[1].meltTime, 0);
  EXPECT_LT(*losing.columns[1].meltingRate, 0);

  // Heat losses that take the whole induced power leave no useful power, so
  // no melt time and no melting rate.
  p = Furnace();
  // The charge power does not depend on the heat losses, so taking it from a first calculation
  // makes the difference exactly 0 in the second.
  p.losses.totalHeatLosses = *electrical::ComputeResults(p).columns[0].chargePower;
  const ResultsPage idle = electrical::ComputeResults(p);
  EXPECT_EQ(*idle.columns[0].usefulPower, 0);
  EXPECT_FALSE(idle.columns[0].meltTime);
  EXPECT_FALSE(idle.columns[0].meltingRate);
  // The network's power is built from the charge, the winding and the added losses, and needs no
  // melt time.
  EXPECT_TRUE(idle.columns[0].networkPower);

  // Values a zero divisor leaves without a value are none, and stored as 0.
  p.conductor.lz = 0;
  // An empty air circuit has no impedance to divide the voltage by. The introduced method keeps
  // its circuit and current, and only the zero section takes away its density.
  p.air = {};
  const ResultsPage page = electrical::ComputeResults(p);
  EXPECT_FALSE(page.columns[0].current);
  EXPECT_FALSE(page.columns[0].eta);
  EXPECT_FALSE(page.columns[0].meltingRate);
  EXPECT_FALSE(page.columns[1].currentDensity);
  EXPECT_TRUE(page.columns[1].current);
  electrical::StoreResults(page, p);
  EXPECT_EQ(p.air.current, 0);

  // The state has been spoilt by now, so each refusal starts from a new furnace with a single zero
  // in it.
  p = Furnace();
  p.input.supplyEfficiency = 0;
  EXPECT_EQ(electrical::ComputeResults(p).status, electrical::ResultsStatus::kNoSupplyEfficiency);
  p = Furnace();
  p.conductor.turnCount = 0;
  EXPECT_EQ(electrical::ComputeResults(p).status, electrical::ResultsStatus::kNoTurns);
}

TEST(ResultsTest, TransferTakesTheNamedMethodsStoredValues) {
  state::ProjectState p = Furnace();
  // TransferMethod reads stored columns, so the results have to be in the state before any name is
  // transferred.
  electrical::StoreResults(electrical::ComputeResults(p), p);
  p.shield.shieldLosses = 3;
  p.shunts.shuntLosses = 2;
  // A marker that shows later whether tan φ was written or left alone.
  p.compensation.methodTanPhi = 7;

  // As a project file holds them.
  const char* const names[] = {"Vzduchového transformátoru", "Vnesených odporů", "Magnetických odporů",
                               "Střední hodnoty"};
  // The names stand in the order of the Method values, with the mean last. Reordering either one
  // alone breaks this loop.
  for (int m = 0; m < electrical::kMethodCount; ++m) {
    const std::string name = K(names[m]);
    EXPECT_EQ(electrical::kMethods.Of(name), static_cast<Method>(m));
    const state::ResultColumn& c = electrical::StoredColumn(p, static_cast<Method>(m));
    state::ProjectState to = p;
    ASSERT_TRUE(electrical::StoreTransfer(electrical::TransferMethod(p, name), to)) << m;
    // Shield losses of 3 and shunt losses of 2 are added to the column's two powers, and the 20 of
    // heat losses are taken off. The air column gives about 99.6 + 33.2 + 5 - 20 = 117.8 kW.
    EXPECT_DOUBLE_EQ(to.compensation.methodActivePower, c.chargePower + c.windingLoss + 3 + 2 - 20);
    EXPECT_EQ(to.compensation.methodReactivePower, c.reactivePower);
    EXPECT_EQ(to.compensation.methodCurrent, c.current);
    EXPECT_EQ(to.compensation.methodCosPhi, c.cosPhiResult);
    EXPECT_EQ(to.compensation.methodEfficiency, c.etaResult);
    EXPECT_EQ(to.compensation.methodChargePower, c.chargePower);
    EXPECT_EQ(to.compensation.methodWindingLoss, c.windingLoss);
    EXPECT_EQ(to.compensation.inductorTerminalVoltage, 400);
  }
  // The mean takes rMean, xMean and etaMean.
  state::ProjectState to = p;
  electrical::StoreTransfer(electrical::TransferMethod(p, K("Střední hodnoty")), to);
  EXPECT_EQ(to.compensation.methodTanPhi, p.mean.x / p.mean.rResult);
  EXPECT_EQ(to.compensation.methodEfficiency, p.mean.etaResult);

  // A zero resistance leaves tan φ as it was; a name of no method only takes the voltage.
  p.air.rResult = 0;
  to = p;
  EXPECT_TRUE(electrical::StoreTransfer(electrical::TransferMethod(p, K("Vzduchového transformátoru")), to));
  EXPECT_EQ(to.compensation.methodTanPhi, 7);
  // Names must match exactly: an empty text, a space before or after, and a small first letter are
  // all refused.
  for (const char* other : {"", " Střední hodnoty", "Střední hodnoty ", "vnesených odporů"}) {
    to = p;
    // Cleared first, so the 400 found afterwards must have come from this transfer.
    to.compensation.inductorTerminalVoltage = 0;
    EXPECT_FALSE(electrical::StoreTransfer(electrical::TransferMethod(p, K(other)), to)) << other;
    EXPECT_EQ(to.compensation.inductorTerminalVoltage, 400);
    EXPECT_EQ(to.compensation.methodCurrent, p.compensation.methodCurrent);
  }
}

class MethodChoiceTest : public testing_support::ScreenTest {};

// An offset charge, in either direction, leaves the air method as the sole choice, so the arrow
// keys cannot move off it. Without an offset, Up from the first item goes round to the fourth.
TEST_F(MethodChoiceTest, OffersTheMethodsTheOffsetAllows) {
  struct Case {
    double ods;
    const char* keys;
    int item;
    const char* name;
  };
  const Case cases[] = {
      {0, "Enter", 1, "Vzduchového transformátoru"},
      {0, "Down Enter", 2, "Vnesených odporů"},
      {0, "Down Down Enter", 3, "Magnetických odporů"},
      {0, "Up Enter", 4, "Střední hodnoty"},
      {0.05, "Down Enter", 1, "Vzduchového transformátoru"},
      {-0.05, "Up Up End Enter", 1, "Vzduchového transformátoru"},
      {0, "Down Esc", 0, "dřívější"},
  };
  // Static, so that the lambda can write it without a capture.
  static int chosen;
  for (const Case& c : cases) {
    project.dimensions.ods = c.ods;
    // The earlier name is put back for each case. Esc has to leave it there and return 0, while
    // Enter replaces it and returns the item's number, counted from 1.
    project.compensation.methodName = K("dřívější");
    // No case expects -1, so a choice that never returned could not pass.
    chosen = -1;
    ASSERT_TRUE(Run([] { chosen = electrical::MethodChoice(project, project.compensation.methodName); }, c.keys)) << c.keys;
    EXPECT_EQ(chosen, c.item) << c.ods << " " << c.keys;
    EXPECT_EQ(project.compensation.methodName, K(c.name)) << c.ods << " " << c.keys;
  }
}

TEST_F(MethodChoiceTest, ListsTheFourMethodsInItsWindow) {
  // The chooser writes to whichever text it is handed. Here that is the cooling's method name,
  // where the cases above gave it the compensation's.
  ASSERT_TRUE(Run([] { electrical::MethodChoice(project, project.cooling.coolingLossMethod); }, "snap Esc"));
  ExpectFrame(0, 37, 2, 77, " Metoda určení parametrů pece ");
  EXPECT_NE(run().Line(0, 3).find("  Metoda vzduchového transformátoru"), std::string::npos);
  EXPECT_NE(run().Line(0, 6).find("  Střední hodnoty"), std::string::npos);
  EXPECT_EQ(project.cooling.coolingLossMethod, "");
}

}  // namespace
