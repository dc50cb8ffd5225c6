/*
 * Checks the per-turn circuits that RunMethods works out for the air, introduced and magnetic
 * methods, then the numbers of turns and the design powers built on them. The first tests pass
 * plain MethodInputs by value, starting from one steel furnace and changing a dimension at a time.
 * The TurnsTest fixture copies the same furnace into the global app::project, from which
 * ComputeTurns reads. Its results reach a project only through StoreTurns, so the tests call the
 * two in that order and look at both sides.
 */
#include "electrical/methods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/record.h"
#include "tests/support/design_test.h"

namespace {

using electrical::Float6;
using testing_support::K;

// Both texts begin with a space, which is part of the mode. They reach calcMode through K, and a
// text that is neither of them leaves the turns uncomputed.
constexpr const char* kSupplyMode = " Zadaný výkon a kmitočet zdroje";
constexpr const char* kMeltingMode = " Požadovaný tavicí výkon pece";

// A 1 kHz steel furnace, centred charge.
electrical::MethodInputs Steel() {
  // The two penetration depths are given, not derived here, yet they belong to the other values:
  // sqrt(2 / (2π · 1000 · mu0 · 5e7)) = 0.00225 and, with 7.14e5, 0.0188. Whoever changes the
  // frequency or a conductivity must change them too, and work out the reference figures again.
  return {.frequency = 1000,
          .mu0 = 1.256637061e-6,
          .conductorConductivity = 5e7,
          .metalConductivity = 7.14e5,
          .delta1 = 0.002250790790783156,
          .delta2 = 0.01883523425102313,
          .d1v = 0.6,
          .d2 = 0.45,
          .l1 = 0.75,
          .l2 = 0.6,
          .ods = 0,
          .drg = 0.004,
          .Kcu = 0.8};
}

// The tolerance is relative, because the circuits are around 1e-5 to 1e-3 and a fixed one would
// hide real differences: 2.8e-05 may be off by 2.8e-14. An expected 0 leaves no tolerance at all.
void ExpectClose(Float6 actual, Float6 expected, const char* what) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-9) << what;
}

// The reference figures were worked out apart from this code, from the
// formulas with the Kelvin functions of an arbitrary-precision library.
TEST(MethodsTest, ThreeMethodsGiveTheReferenceCircuits) {
  const electrical::Methods m = electrical::RunMethods(Steel());
  // The flags stand in the order air, introduced, magnetic, the same as the rows of TurnsResult.
  EXPECT_EQ(m.defined, (std::array<bool, 3>{true, true, true}));
  EXPECT_TRUE(m.chartsInRange);
  EXPECT_EQ(m.lMin, 0.6);
  ExpectClose(m.air.r1, 2.802017654883335e-05, "r1Air");
  ExpectClose(m.air.rCharge, 9.944036958303002e-05, "rChargeAir");
  // A circuit's r is winding plus charge, 2.802e-05 + 9.944e-05 = 1.2746e-04, and z is the
  // hypotenuse of r and x.
  ExpectClose(m.air.r, 0.00012746054613186337, "rAir");
  ExpectClose(m.air.x, 0.001305469129510017, "xAir");
  ExpectClose(m.air.z, 0.0013116767280560687, "zAir");
  ExpectClose(m.introduced.Fr, 0.4613333333333333, "Fr");
  ExpectClose(m.introduced.Fx, 0.6004444444444444, "Fx");
  ExpectClose(m.introduced.r1Winding, 2.5875128118517906e-05, "r1Winding");
  ExpectClose(m.introduced.rCharge, 7.739666712283884e-05, "rChargeIntroduced");
  ExpectClose(m.introduced.x, 0.0010583392069272418, "xIntroduced");
  ExpectClose(m.introduced.z, 0.0010633658545447827, "zIntroduced");
  ExpectClose(m.magnetic.rCharge, 0.00010245402727599275, "rChargeMagnetic");
  // There is no winding figure of the magnetic method's own: 1.28329e-04 is its charge's
  // 1.02454e-04 plus the introduced method's winding, 2.5875e-05.
  ExpectClose(m.magnetic.r, 0.00012832915539451065, "rMagnetic");
  ExpectClose(m.magnetic.x, 0.0012920420127369508, "xMagnetic");
  ExpectClose(m.magnetic.z, 0.0012983993741532763, "zMagnetic");
  // rCharge / r and r / z of the values above, to 25 digits.
  ExpectClose(m.air.eta, 0.7801658834895836508, "etaAir");
  ExpectClose(m.air.cosPhi, 0.09717374975521786049, "cosPhiAir");
  ExpectClose(m.introduced.eta, 0.7494463221245928657, "etaIntroduced");
  ExpectClose(m.introduced.cosPhi, 0.09711784029925096762, "cosPhiIntroduced");
  ExpectClose(m.magnetic.eta, 0.7983690608811976737, "etaMagnetic");
  ExpectClose(m.magnetic.cosPhi, 0.09883642733438453438, "cosPhiMagnetic");
  // The magnetic method works on the introduced method's functions.
  EXPECT_EQ(m.magnetic.nagaoka1, m.introduced.nagaoka1);
  EXPECT_EQ(m.magnetic.kelvinP, m.introduced.kelvinP);
  EXPECT_EQ(m.magnetic.kelvinQ, m.introduced.kelvinQ);
  EXPECT_DOUBLE_EQ(m.magnetic.invDenom, 1 / m.magnetic.denom);
}

TEST(MethodsTest, ShorterHeightOffsetAndUndefinedCircuits) {
  electrical::MethodInputs in = Steel();
  // lMin is the smaller of the inductor's and the charge's heights, so equal heights and a taller
  // charge both give l1.
  in.l2 = in.l1;
  EXPECT_EQ(electrical::RunMethods(in).lMin, 0.75);
  in.l2 = 0.9;
  EXPECT_EQ(electrical::RunMethods(in).lMin, 0.75) << "the inductor is the shorter";

  // An offset charge couples less; the other methods do not see it.
  in = Steel();
  const electrical::Methods centred = electrical::RunMethods(in);
  in.ods = 0.1;
  const electrical::Methods offset = electrical::RunMethods(in);
  EXPECT_LT(offset.air.couplingFunction, centred.air.couplingFunction);
  EXPECT_EQ(offset.introduced.r, centred.introduced.r);

  // Charts left: Fr = Fx = 0, the circuits still stand.
  in = Steel();
  in.d1v = 1.5;  // d1v/d2 = 3.33
  const electrical::Methods wide = electrical::RunMethods(in);
  EXPECT_FALSE(wide.chartsInRange);
  EXPECT_EQ(wide.introduced.Fr, 0);
  EXPECT_EQ(wide.introduced.rCharge, 0);
  // Zero factors take away the charge's share but not the winding's, so the circuit still has a
  // resistance and counts as defined.
  EXPECT_TRUE(wide.defined[1]);

  // No wall: the winding of the introduced and magnetic methods has no value.
  in = Steel();
  in.drg = 0;
  const electrical::Methods noWall = electrical::RunMethods(in);
  EXPECT_EQ(noWall.defined, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(noWall.introduced.r, 0);
  EXPECT_EQ(noWall.magnetic.x, 0);
  // A charge thinner than its penetration depth leaves the air method's current layer without a value.
  in = Steel();
  in.delta2 = in.d2;
  EXPECT_FALSE(electrical::RunMethods(in).defined[0]);
  // No dimensions at all: nothing defined, nothing infinite.
  const electrical::Methods none = electrical::RunMethods({});
  EXPECT_EQ(none.defined, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(none.lMin, 0);
}

// Puts the Steel() furnace into the global project with 450 kW of design power. calcMode is left
// open, so a test that needs computed turns must set it first.
class TurnsTest : public testing_support::DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    auto& p = app::project;
    const electrical::MethodInputs in = Steel();
    p.input.supplyFrequency = in.frequency;
    p.input.conductorConductivity = in.conductorConductivity;
    p.input.metalConductivity = in.metalConductivity;
    p.input.delta1 = in.delta1;
    p.input.delta2 = in.delta2;
    p.dimensions.d1v = in.d1v;
    p.dimensions.d2 = in.d2;
    p.dimensions.l1 = in.l1;
    p.dimensions.l2 = in.l2;
    p.input.drg = in.drg;
    p.electrical.Kcu = 0.93;  // left by a conductor choice; the turns use 0.8
    // The drop is a percentage: 500 V less 5 % gives the 475 V the turns are worked out from.
    p.input.supplyVoltage = 500;
    p.input.voltageDrop = 5;
    p.electrical.designPower = 450;
  }
};

TEST_F(TurnsTest, EachModeGivesTheReferenceTurns) {
  struct Case {
    const char* mode;
    std::array<Float6, 3> turns;
  };
  // The turns follow U · sqrt(R / P) / z. The supply mode takes the whole r as R, the melting mode
  // only the charge's share. For the air method 475 / 0.00131168 · sqrt(1.2746e-04 / 450000) =
  // 6.09, and with 9.944e-05 it is 5.38.
  const Case cases[] = {
      {kMeltingMode, {5.383217217257839, 5.858221275504867, 5.520057129318605}},
      {kSupplyMode, {6.094645181795164, 6.76698954353226, 6.17791207731785}},
  };
  for (const Case& c : cases) {
    app::project.input.calcMode = K(c.mode);
    const electrical::TurnsResult t = electrical::ComputeTurns(app::project);
    ASSERT_TRUE(t.computed);
    EXPECT_EQ(t.inductorVoltage, 475);
    for (size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(t.rows[k].turns) << k;
      ExpectClose(t.rows[k].turns->turns, c.turns[k], c.mode);
      // The height of a turn is l1 · Kcu / turns, here 0.6 / 5.383 = 0.111. It uses 0.8, not the
      // 0.93 the fixture left in the project.
      ExpectClose(*t.rows[k].turnHeight, 0.75 * 0.8 / c.turns[k], "turn height");
    }
    // Storing into a copy keeps the second mode from starting with the first one's results.
    state::ProjectState p = app::project;
    electrical::StoreTurns(t, p);
    EXPECT_EQ(p.electrical.Kcu, 0.8);
    EXPECT_EQ(p.electrical.inductorVoltage, 475);
    EXPECT_EQ(p.magnetic.turns, t.rows[2].turns->turns);
    EXPECT_EQ(p.air.ampereTurns * p.air.z, p.air.turnVoltage);
    EXPECT_EQ(p.introduced.rCharge, t.methods.introduced.rCharge);
  }
}

TEST_F(TurnsTest, TurnsThatHaveNoValueAreNone) {
  auto& p = app::project;
  p.input.calcMode = K(kMeltingMode);
  p.air.turns = 9;
  p.shield.shieldLosses = 4;
  p.shunts.shuntLosses = 5;

  p.electrical.designPower = -10;  // under the square root
  electrical::TurnsResult t = electrical::ComputeTurns(p);
  // The computed flag speaks for the mode and the charts. A power that gives no root only empties
  // the rows, and StoreTurns then writes 0 over the old 9.
  EXPECT_TRUE(t.computed);
  EXPECT_FALSE(t.rows[0].turns);
  electrical::StoreTurns(t, p);
  EXPECT_EQ(p.air.turns, 0);
  EXPECT_EQ(p.shield.shieldLosses, 0) << "the air method clears the shield's and the shunts' losses";
  EXPECT_EQ(p.shunts.shuntLosses, 0);

  p.electrical.designPower = 450;
  // Zero volts give zero turns, which is still a value, but the height would divide 0.6 by it.
  p.input.supplyVoltage = 0;  // no voltage: no turns, and no height of a turn
  t = electrical::ComputeTurns(p);
  EXPECT_EQ(t.rows[1].turns->turns, 0);
  EXPECT_FALSE(t.rows[1].turnHeight);

  p.input.supplyVoltage = 500;
  p.electrical.designPower = 0;
  EXPECT_FALSE(electrical::ComputeTurns(p).rows[2].turns);

  // Out of the charts: the methods run, the turns stay as they were.
  p.electrical.designPower = 450;
  // The 9 is a marker: had StoreTurns written the turns, it would be gone.
  p.air.turns = 9;
  p.dimensions.d1v = 1.5;
  t = electrical::ComputeTurns(p);
  EXPECT_FALSE(t.computed);
  electrical::StoreTurns(t, p);
  EXPECT_EQ(p.air.turns, 9);
  EXPECT_EQ(p.introduced.Fr, 0);
  EXPECT_EQ(p.electrical.Kcu, 0.8);

  // The diameter goes back into the charts' range first, so that the unknown mode alone is the
  // reason for the refusal.
  p.dimensions.d1v = 0.6;
  p.input.calcMode = K("Jiný");
  EXPECT_FALSE(electrical::ComputeTurns(p).computed);
}

TEST_F(TurnsTest, DesignPowerFromTheLossesOrTheMeltTime) {
  auto& p = app::project;
  p.input.supplyPower = 500;
  // Ten percent of the 500 kW supply is 50 kW, leaving 450. The reverse call turns 25 kW into 25 /
  // 500 = 5 % and leaves 475.
  electrical::DesignPower d = electrical::FromAddLossShare(p, 10);
  EXPECT_DOUBLE_EQ(d.addLosses, 50);
  EXPECT_DOUBLE_EQ(d.designPower, 450);
  d = electrical::FromAddLosses(p, 25);
  EXPECT_DOUBLE_EQ(d.addLossShare, 5);
  EXPECT_DOUBLE_EQ(d.designPower, 475);
  p.input.supplyPower = 0;
  p.electrical.addLossShare = 7;
  EXPECT_EQ(electrical::FromAddLosses(p, 25).addLossShare, 7) << "no supply power, no share";

  p.input.crucibleContent = 2;
  p.input.meltingRate = 1.6;
  p.losses.totalHeatLosses = 100;
  p.input.meltHeat = 1000;
  // Melting 2 at a rate of 1.6 takes 1.25 h, of which 0.8 at full power is 1 h. The heat of 1000
  // over that hour plus 100 of losses asks for 1100.
  d = electrical::FromMeanToMax(p, 0.8);
  EXPECT_DOUBLE_EQ(d.fullPowerMeltTime, 1);
  EXPECT_DOUBLE_EQ(d.designPower, 1100);
  // Without a melting rate there is no time to divide by, and both figures come back as 0 instead
  // of infinite.
  p.input.meltingRate = 0;
  d = electrical::FromMeanToMax(p, 0.8);
  EXPECT_EQ(d.fullPowerMeltTime, 0);
  EXPECT_EQ(d.designPower, 0);
}

}  // namespace
