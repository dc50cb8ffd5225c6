/*
 * Checks the shield and shunt calculations against figures worked by hand. Shield() and Shunts()
 * give a complete input that computes; the tests change single fields of it, run the calculation
 * and look at the status and then at the figures. The calculation tests work on inputs of their
 * own, while ShieldDesign fills the global project and leaves it to its fixture to put that back.
 * A stopped shunt calculation hands back figures of the earlier result passed to it, so those
 * tests also watch which figures were replaced.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/record.h"
#include "shielding/shield.h"
#include "shielding/shunts.h"
#include "tests/support/design_test.h"

namespace {

using shielding::ShieldInput;
using shielding::ShieldStatus;
using shielding::ShuntInput;
using shielding::ShuntResult;
using shielding::ShuntStatus;
using state::Float6;

// ---- Shield ----

// A copper shield at 1 kHz and an aluminium one at 50 Hz around 20 turns.
ShieldInput Shield(Float6 frequency, Float6 conductivity, Float6 gek) {
  // dek 1.2 must stay apart from d1z 0.86: a case below sets them equal and expects no result.
  ShieldInput in;
  in.supplyFrequency = frequency;
  in.mu0 = 1.256637061e-6;
  in.shieldConductivity = conductivity;
  in.shieldFurnacePower = 500;
  in.shieldInductorCurrent = 3000;
  in.turnCount = 20;
  in.l1 = 0.8;
  in.d1v = 0.8;
  in.d2 = 0.5;
  in.d1z = 0.86;
  in.gek = gek;
  in.dek = 1.2;
  return in;
}

TEST(ShieldCalculation, LossesAgainstTheFormulasWorkedByHand) {
  struct Case {
    ShieldInput in;
    Float6 depth, losses, share;
  };
  // The depth is sqrt(1 / (pi * f * mu0 * conductivity)); for 1000 Hz and 56e6 that is 1 /
  // sqrt(221079), about 0.00213. The share is a percentage of the furnace power: 43.054 of 500
  // gives 8.611.
  const Case cases[] = {
      {Shield(1000, 56e6, 0.005), 0.0021267973877309434, 43.05429175788375, 8.61085835157675},
      {Shield(50, 35e6, 0.02), 0.01203098284059508, 11.40661175518052, 2.281322351036104},
  };
  for (const Case& c : cases) {
    const shielding::ShieldResult r = shielding::ComputeShieldLosses(c.in);
    ASSERT_EQ(r.status, ShieldStatus::kComputed);
    EXPECT_NEAR(r.shieldPenetrationDepth, c.depth, 1e-15);
    EXPECT_NEAR(r.shieldLosses, c.losses, 1e-10);
    EXPECT_NEAR(r.shieldLossShare, c.share, 1e-11);
  }
}

TEST(ShieldCalculation, WallFactorFromThinToThick) {
  struct Case {
    Float6 x, f, tolerance;
  };
  // The expected values follow (sinh x + sin x) / (cosh x - cos x): for x = 0.5 that is 1.000521 /
  // 0.250043 = 4.00139. Above the change of formula the small remainder still counts, since
  // 5.37e-9 at 20.01 is far more than the tolerance of 1e-14; returning a plain 1 from there on
  // would fail. At 800 the tolerance is zero, so the result has to be exactly 1.
  const Case cases[] = {
      {0.5, 4.001388682242018, 1e-13},  {2, 1.0856357047503278, 1e-14},
      {10, 0.9998744208281054, 1e-14},  {19.99, 1.0000000055211562, 1e-14},
      {20.01, 1.0000000053706208, 1e-14},  // either side of the change of formula
      {1e-6, 2e6, 1e-3},                // thin: 2/x
      {800, 1, 0},                      // far past where sinh overflows
  };
  for (const Case& c : cases) EXPECT_NEAR(shielding::WallFactor(c.x), c.f, c.tolerance) << c.x;
}

TEST(ShieldCalculation, MissingValuesLeaveTheLosses) {
  struct Case {
    const char* what;
    void (*change)(ShieldInput&);
    ShieldStatus status;
  };
  // A zero counts as a value not given yet and ends in kNotComputed. A negative conductivity is
  // given, but the root in the penetration depth has no real value for it, hence kUndefined. The
  // lambdas must stay without captures, because they are stored as plain function pointers.
  const Case cases[] = {
      {"no frequency", [](ShieldInput& in) { in.supplyFrequency = 0; }, ShieldStatus::kNotComputed},
      {"steel before its conductivity", [](ShieldInput& in) { in.shieldConductivity = 0; }, ShieldStatus::kNotComputed},
      {"no furnace power", [](ShieldInput& in) { in.shieldFurnacePower = 0; }, ShieldStatus::kNotComputed},
      {"no inductor height", [](ShieldInput& in) { in.l1 = 0; }, ShieldStatus::kNotComputed},
      {"dek equal to d1z", [](ShieldInput& in) { in.dek = in.d1z; }, ShieldStatus::kNotComputed},
      {"no wall", [](ShieldInput& in) { in.gek = 0; }, ShieldStatus::kNotComputed},
      {"negative conductivity", [](ShieldInput& in) { in.shieldConductivity = -1; }, ShieldStatus::kUndefined},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one change does not carry over into the next.
    ShieldInput in = Shield(1000, 56e6, 0.005);
    c.change(in);
    EXPECT_EQ(shielding::ComputeShieldLosses(in).status, c.status) << c.what;
  }
}

// The fixture saves the global project, starts an empty design with the program's constants and
// restores the saved one afterwards, so the test may write to app::project freely.
class ShieldDesign : public testing_support::DesignTest {};

TEST_F(ShieldDesign, MethodPowerAndMinimumDimensions) {
  auto& p = app::project;
  p.magnetic.chargePower = 400;
  p.magnetic.windingLoss = 60;
  p.magnetic.current = 2500;
  // The method is chosen by its name in Kamenický bytes, compared exactly: the same name with one
  // blank more at its end gives no power. The furnace power is the charge power plus the winding
  // loss, 400 + 60 = 460.
  const auto power = shielding::MethodPowerOf(p, testing_support::K("Magnetických odporů"));
  ASSERT_TRUE(power);
  EXPECT_EQ(power->furnacePower, 460);
  EXPECT_EQ(power->inductorCurrent, 2500);
  EXPECT_FALSE(shielding::MethodPowerOf(p, testing_support::K("Magnetických odporů ")));

  p.input.supplyFrequency = 1000;
  p.dimensions.l1 = 0.8;
  p.dimensions.d1v = 0.8;
  p.shield.shieldConductivity = 56e6;
  // The least wall is 1.6 penetration depths, the height 1.2 * 0.8 = 0.96 and the diameter 2 * 0.8
  // = 1.6. The two sizes need no conductivity, which is why the height is still there once the
  // conductivity is zero.
  shielding::ShieldMinimum m = shielding::MinimumShield(p);
  ASSERT_TRUE(m.gek);
  EXPECT_NEAR(*m.gek, 1.6 * 0.0021267973877309434, 1e-15);
  EXPECT_NEAR(m.lek, 0.96, 1e-15);
  EXPECT_EQ(m.dek, 1.6);
  // Steel before its conductivity is typed: no thickness can be told.
  p.shield.shieldConductivity = 0;
  m = shielding::MinimumShield(p);
  EXPECT_FALSE(m.gek);
  EXPECT_FALSE(m.penetrationDepth);
  EXPECT_NEAR(m.lek, 0.96, 1e-15);

  // Of() is dereferenced unchecked here, so the lambda may be called with names from the table
  // only; the unknown metal below asks Of() directly. A conductivity of 0 marks a metal whose
  // value has to be typed.
  const auto conductivity = [](const char* name) {
    return shielding::ConductivityOf(*shielding::kShieldMetals.Of(testing_support::K(name)));
  };
  EXPECT_EQ(conductivity("Měď"), 56e6);
  EXPECT_EQ(conductivity("Hliník"), 35e6);
  EXPECT_EQ(conductivity("Ocel"), 0);
  EXPECT_EQ(conductivity("Jiný kov"), 0);
  EXPECT_FALSE(shielding::kShieldMetals.Of(testing_support::K("Mosaz")));
}

// ---- Shunts ----

TEST(ShuntTable, FluxCoefficientInAndAtTheEdgesOfTheTable) {
  struct Case {
    Float6 r1, r2;
    std::optional<Float6> t;
  };
  // The table spans r1 from 1.0 to 1.4 and r2 from 1.0 to 1.5, ends included. Outside it there is
  // no value: the lookup neither extrapolates nor falls back to the nearest edge.
  const Case cases[] = {
      {1.0, 1.5, 25.0},   {1.4, 1.0, 3.0}, {1.4, 1.5, 9.5},  // corners; 1.4 exactly is in the table
      {1.15, 1.25, 19.025097509750978},                   // between rows and columns
      {1.1, 1.29999, 21.5},
      {1.0, 1.55, std::nullopt}, {1.0, 0.99, std::nullopt},
      {0.99, 1.2, std::nullopt}, {1.41, 1.2, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto t = shielding::LookUpShuntFlux(c.r1, c.r2);
    // Stops the test on a mismatch, so that below c.t holds a value whenever t does.
    ASSERT_EQ(t.has_value(), c.t.has_value()) << c.r1 << " " << c.r2;
    if (t) {
      EXPECT_NEAR(*t, *c.t, 1e-12) << c.r1 << " " << c.r2;
    }
  }
}

// Eight shunts of ET3 sheet around an inductor 0.86 m across and 0.8 m high.
ShuntInput Shunts() {
  // r1 is the diameter across the gaps over the inductor's, (0.86 + 2 * 0.043) / 0.86, and r2 the
  // height ratio 0.96 / 0.8. A change to d1z or l1 moves both the ratios and the figures expected
  // below.
  ShuntInput in;
  in.d1z = 0.86;
  in.l1 = 0.8;
  in.supplyFrequency = 50;
  in.inductorVoltage = 500;
  in.turnCount = 20;
  in.shuntHeight = 0.96;  // r2 = 1.2
  in.shuntGap = 0.043;    // r1 = 1.1
  in.mp = 0.1;
  in.mb = 0.05;
  in.shuntCount = 8;
  in.sheetLossNumber = 0.84;
  in.sheetLossFrequency = 50;
  in.sheetLossInduction = 1.5;
  in.sheetMaxInduction = 1.5;
  in.shuntFillFactor = 0.95;
  in.dlb = 0.3;
  in.szb = 0.05;
  return in;
}

TEST(ShuntCalculation, LossesAgainstTheFormulasWorkedByHand) {
  // The iron section is 8 * 0.3 * 0.05 * 0.95 = 0.114. The required pack has 0.0596, so the
  // induction is 1.5 * 0.0596 / 0.114 = 0.784 and the loss number 0.84 * (0.784 / 1.5)^1.8 =
  // 0.261. The surface is 8 * 0.96 * (0.3 + 0.05) = 2.688, and 0.21716 over it, times 1000, gives
  // the density 80.79.
  ShuntResult r = shielding::ComputeShuntLosses(Shunts(), {});
  ASSERT_EQ(r.status, ShuntStatus::kComputed);
  EXPECT_NEAR(r.shuntFluxFactor, 0.7933579335793361, 1e-14);
  EXPECT_NEAR(r.dlbCalc, 0.315243331286993, 1e-14);
  EXPECT_NEAR(r.szbCalc, 0.024860247254629653, 1e-15);
  EXPECT_NEAR(r.shuntIronSection, 0.114, 1e-15);
  EXPECT_NEAR(r.mbActual, 0.06742095004227774, 1e-14);
  EXPECT_NEAR(r.shuntInduction, 0.7837027161167773, 1e-14);
  EXPECT_NEAR(r.shuntLossNumber, 0.26108832570566043, 1e-14);
  EXPECT_NEAR(r.shuntLosses, 0.2171586483757288, 1e-13);
  EXPECT_NEAR(r.shuntSurface, 2.688, 1e-14);
  EXPECT_NEAR(r.shuntLossDensity, 80.78818763978006, 1e-11);
  EXPECT_FALSE(r.densityTooHigh);
  EXPECT_FALSE(r.inductionTooHigh);

  // Too thin a pack: both limits told, the results kept.
  ShuntInput thin = Shunts();
  // One twenty-fifth of the pack width also divides the iron section by 25, so the induction rises
  // to about 19.6 against a limit of 1.5. The status stays kComputed; the limits are reported by
  // the flags alone.
  thin.szb = 0.002;
  r = shielding::ComputeShuntLosses(thin, {});
  ASSERT_EQ(r.status, ShuntStatus::kComputed);
  EXPECT_TRUE(r.densityTooHigh);
  EXPECT_TRUE(r.inductionTooHigh);
  EXPECT_NEAR(r.shuntLossDensity, 1229.5918441414717, 1e-9);
}

TEST(ShuntCalculation, TheSheetAtItsReferenceLosesItsLossNumber) {
  ShuntInput in = Shunts();
  // Without a chosen length the calculation stops after the required sizes. Choosing exactly those
  // in a second run has to give the permitted induction and the planned gap mb again.
  in.dlb = 0;
  const ShuntResult required = shielding::ComputeShuntLosses(in, {});
  ASSERT_EQ(required.status, ShuntStatus::kRequiredOnly);
  in.dlb = required.dlbCalc;
  in.szb = required.szbCalc;
  const ShuntResult r = shielding::ComputeShuntLosses(in, {});
  EXPECT_NEAR(r.shuntInduction, 1.5, 1e-14);
  EXPECT_NEAR(r.shuntLossNumber, 0.84, 1e-14);
  EXPECT_NEAR(r.mbActual, 0.05, 1e-14) << "the planned gap";
}

TEST(ShuntCalculation, r1OfOneAndr2OfOneAndAHalfGiveTwentyFive) {
  ShuntInput in = Shunts();
  // No gap makes r1 = 1, and 1.2 / 0.8 puts r2 at the last column, where rounding of the quotient
  // must not push it off the table. The factor is then 0.2 + 0.8 * 25 / 27.1, about 0.938.
  in.shuntGap = 0;
  in.shuntHeight = 1.2;
  const ShuntResult r = shielding::ComputeShuntLosses(in, {});
  ASSERT_EQ(r.status, ShuntStatus::kComputed);
  EXPECT_NEAR(r.shuntFluxFactor, 0.2 + 0.8 * 25 / 27.1, 1e-15);
}

TEST(ShuntCalculation, StopsKeepWhatTheyDoNotReach) {
  // Values that no case computes, so a figure kept from here can be told from a new one.
  ShuntResult previous;
  previous.shuntFluxFactor = 0.5;
  previous.dlbCalc = 0.2;
  previous.shuntLosses = 3;
  struct Case {
    const char* what;
    void (*change)(ShuntInput&);
    ShuntStatus status;
    Float6 fluxFactor, losses;
  };
  // The flux factor shows how far a case came: 0.5 is the earlier value kept, 0 is written when
  // the ratios miss the table (1.24 / 0.8 = 1.55), and 0.793 means the factor was computed before
  // the stop. With mb = 1 the eight gaps need 8 m of a circle of about 3 m. The losses stay at 3
  // in all these cases.
  const Case cases[] = {
      {"a single shunt", [](ShuntInput& in) { in.shuntCount = 1; }, ShuntStatus::kNotComputed, 0.5, 3},
      {"no shunts", [](ShuntInput& in) { in.shuntCount = 0; }, ShuntStatus::kNotComputed, 0.5, 3},
      {"no fill factor", [](ShuntInput& in) { in.shuntFillFactor = 0; }, ShuntStatus::kNotComputed, 0.5, 3},
      {"no reference frequency", [](ShuntInput& in) { in.sheetLossFrequency = 0; }, ShuntStatus::kNotComputed, 0.5,
       3},
      {"r2 = 1.55", [](ShuntInput& in) { in.shuntHeight = 1.24; }, ShuntStatus::kOutOfTable, 0, 3},
      {"gaps longer than the circle", [](ShuntInput& in) { in.mb = 1; }, ShuntStatus::kNoRoom, 0.7933579335793361,
       3},
      {"no chosen width", [](ShuntInput& in) { in.szb = 0; }, ShuntStatus::kRequiredOnly, 0.7933579335793361, 3},
      {"negative reference induction", [](ShuntInput& in) { in.sheetLossInduction = -1.5; },
       ShuntStatus::kUndefined, 0.5, 3},
  };
  for (const Case& c : cases) {
    ShuntInput in = Shunts();
    c.change(in);
    const ShuntResult r = shielding::ComputeShuntLosses(in, previous);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_NEAR(r.shuntFluxFactor, c.fluxFactor, 1e-14) << c.what;
    EXPECT_EQ(r.shuntLosses, c.losses) << c.what;
    EXPECT_FALSE(r.densityTooHigh || r.inductionTooHigh) << c.what;
  }
}

TEST(ShuntSheets, CatalogueRowsFillTheFourSheetValues) {
  EXPECT_EQ(shielding::kSheets.size(), 8u);
  state::ProjectState p;
  // This row carries the same four sheet values that Shunts() sets by hand.
  shielding::TakeSheet(p, shielding::kSheets[1]);
  EXPECT_EQ(p.shunts.sheetLossNumber, 0.84);
  EXPECT_EQ(p.shunts.sheetLossInduction, 1.5);
  EXPECT_EQ(p.shunts.sheetLossFrequency, 50);
  EXPECT_EQ(p.shunts.sheetMaxInduction, 1.5);
  // A new row has to be padded to 73 bytes as well, and the count of 8 above changes with it.
  for (const shielding::Sheet& s : shielding::kSheets) EXPECT_EQ(s.text.size(), 73u);
}

}  // namespace
