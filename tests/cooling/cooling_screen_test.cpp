#include "cooling/cooling_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/record.h"
#include "cooling/cooling.h"
#include "tests/support/screen_test.h"

namespace {

using app::project;
using testing_support::K;

constexpr double kPi = std::numbers::pi;

class CoolingScreen : public testing_support::ScreenTest {
 protected:
  // 20 round turns of 0.8 m with a 10 mm channel; the mean method lost 40 kW
  // in the winding and the side walls let 10 kW through.
  void SetUp() override {
    ScreenTest::SetUp();
    project.conductor.profileNumber = 1;
    project.conductor.dw = 0.01;
    project.conductor.lz = 0.02;
    project.conductor.h = 0.015;
    project.input.drg = 0.003;
    project.conductor.turnMeanDiameter = 0.8;
    project.conductor.turnMeanRadius = 0.4;
    project.conductor.turnCount = 20;
    project.conductor.parallelBranches = 1;
    project.conductor.cooledSurface = kPi * kPi * 20 * 0.8 * 0.01 / 2;
    project.air.windingLoss = 30;
    project.mean.windingLoss = 40;
    project.losses.sideWallLosses = 10;
    project.compensation.inductorTerminalVoltage = 400;
    project.compensation.transformerSecondaryVoltage = 400;
  }
  // The water from 20 to 50 °C, the wall at 80 °C and the heat of the mean
  // method, as a visit that chose them left them.
  static void Chosen() {
    project.cooling.coolingLossMethod = K("Střední hodnoty");
    project.cooling.windingLosses = 40;
    project.cooling.coolingTotalLosses = 50;
    project.cooling.coolingHeatLoad = 50000;
    project.cooling.waterInletTemp = 20;
    project.cooling.waterOutletTemp = 50;
    project.cooling.allowedInductorTemp = 80;
  }
  bool Run(std::string_view keys) { return ScreenTest::Run(cooling::ShowCoolingScreen, keys); }
  // The message box's text line, from its left frame on.
  std::string Message(size_t snap) { return run().Line(snap, 18); }
  void ExpectNoNumberMissing(size_t snap) const {
    EXPECT_EQ(Screen(snap).find("nan"), std::string::npos) << Screen(snap);
    EXPECT_EQ(Screen(snap).find("inf"), std::string::npos) << Screen(snap);
  }
};

// The method from its list, then the temperatures: the whole calculation
// appears once the wall temperature is left.
TEST_F(CoolingScreen, MethodAndTemperaturesTypedInTurn) {
  ASSERT_TRUE(Run(R"(F1 snap Down*3 Enter Enter "20" Enter "50" Enter "80" Enter snap Esc)"));
  ExpectFrame(0, 37, 2, 77, " Metoda určení ztát ve vinutí ");
  EXPECT_EQ(At(1, 11, 1, 15), "Střední hodnoty");
  EXPECT_EQ(At(1, 42, 3, 33), "Ztráty ve vinutí   [kW]=   40.000");
  EXPECT_EQ(At(1, 42, 4, 33), "Celkové ztráty     [kW]=   50.000");
  EXPECT_EQ(At(1, 42, 5, 33), "Počet paral. závitů [-]=        1");
  const char* const rows[] = {
      "Celkový průtok            [m³/h]=       1.446",
      "Průtok ve vodiči          [m³/h]=       0.482",
      "Rychlost vody ve vodiči    [m/s]=       1.705",
      "Úbytek tlaku              [N/m²]=     217.687",
      "Pčet sekcí chlazení          [-]=           3",
      "Celkový počet sekcí          [-]=           3",
      "Délka větve chlazení         [m]=      16.755",
      "Reynoldsovo číslo            [-]=      23.292",
      "Max. odnímatelný tepelný tok [kW]=    423.696          50.000",
  };
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(At(1, 2, 12 + k, testing_support::Utf8Length(rows[k])), rows[k]) << rows[k];
  EXPECT_EQ(At(1, 53, 11, 23), "Hodn. zad.   Hodn. dop.");
  EXPECT_EQ(At(1, 53, 18, 10), "5.0 - 10.0");
  // The water at 35 °C lies halfway between the 30 °C and 40 °C rows.
  EXPECT_NEAR(project.cooling.water.density, 993.95, 1e-9);
  EXPECT_EQ(project.cooling.water.heatCapacity, 4174);
  EXPECT_NEAR(project.cooling.prandtlWater, 4.865, 1e-12);
  EXPECT_EQ(run().beeps(), 0);
  ExpectNoNumberMissing(1);
}

// A value's background reaches one pixel into the unit written beside it,
// over the left edge of its "e": the unit still reads, in the text's colours.
TEST_F(CoolingScreen, UnitsBesideValuesRead) {
  Chosen();
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_EQ(At(0, 35, 15, 14), "     217.687e3");
  EXPECT_EQ(At(0, 35, 19, 14), "      23.292e3");
  for (const int row : {15, 19}) {
    EXPECT_EQ(run().Colours(0, 1 + 47, 1 + row), run().Colours(0, 1 + 2, 1 + row)) << "as the label's";
    EXPECT_EQ(run().Colours(0, 1 + 48, 1 + row), run().Colours(0, 1 + 2, 1 + row));
  }
}

// The side walls were computed for an inductor temperature: it replaces a
// typed one on every opening, and the calculation runs at once.
TEST_F(CoolingScreen, SideWallTemperatureOverridesOnOpening) {
  Chosen();
  project.cooling.allowedInductorTemp = 60;
  project.losses.inductorTemperature = 80;
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_EQ(At(0, 42, 6, 33), "Zadaná teplota ind.[°C]=   80.000");
  EXPECT_EQ(At(0, 2, 5, 36), "Teplota induktoru     [°C]=   80.000");
  EXPECT_EQ(project.cooling.allowedInductorTemp, 80);
  EXPECT_EQ(At(0, 36, 12, 11), "      1.446");

  project.losses.inductorTemperature = 0;
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_EQ(At(0, 42, 6, 33), std::string(33, ' ')) << "none to show";
}

TEST_F(CoolingScreen, MeanWaterNotBelowTheWallSendsTheCursorBack) {
  Chosen();
  // Outlet 150 °C: mean 85 °C above the wall's 80; the cursor stays, and 60
  // typed there is accepted.
  ASSERT_TRUE(Run(R"(Down Down "150" Enter snap Enter "60" Enter snap Esc)"));
  EXPECT_NE(Message(0).find("Střední teplota vody je větší než teplota induktoru"), std::string::npos);
  EXPECT_EQ(run().beeps(), 1);
  EXPECT_EQ(project.cooling.waterOutletTemp, 60);
  EXPECT_EQ(project.cooling.waterMeanTemp, 40);
  EXPECT_NEAR(project.cooling.water.density, 992.2, 1e-9) << "computed when accepted";
  EXPECT_NEAR(project.cooling.waterFlow, 1.4462196817820163, 1e-12) << "the flow of the opening, kept";
}

// 70 °C is extrapolated from the last two rows; above 90 °C the look-ups
// fail, say so each time and keep what they had.
TEST_F(CoolingScreen, WaterTemperaturesBeyondTheTable) {
  Chosen();
  project.cooling.waterInletTemp = 40;
  project.cooling.waterOutletTemp = 100;
  project.cooling.allowedInductorTemp = 90;
  ASSERT_TRUE(Run("Esc"));
  EXPECT_NEAR(project.cooling.water.density, 979.9, 1e-9);
  EXPECT_EQ(run().beeps(), 0);

  const double wall = project.cooling.prandtlWall;
  project.cooling.waterInletTemp = 90;
  project.cooling.waterOutletTemp = 100;
  project.cooling.allowedInductorTemp = 99;
  // Mean water, wall, mean water again.
  // Esc checks the method field once more, and the messages come again.
  ASSERT_TRUE(Run("snap Enter snap Enter snap Enter snap Esc Enter*3"));
  for (size_t snap = 0; snap < 3; ++snap)
    EXPECT_NE(Message(snap).find("Střední teplota vody mimo rozsah"), std::string::npos) << snap;
  EXPECT_EQ(Screen(3).find("POZOR"), std::string::npos);
  EXPECT_EQ(project.cooling.prandtlWall, wall);
  EXPECT_NEAR(project.cooling.water.density, 979.9, 1e-9) << "the last values found";
  ExpectNoNumberMissing(3);
}

// A laminar flow leaves the entry-length table and is too slow: each is
// told in a box of its own, in the order noted.
TEST_F(CoolingScreen, ALaminarFlowIsToldAsNoted) {
  Chosen();
  project.cooling.waterFlow = 0.02;
  ASSERT_TRUE(Run("snap Enter snap Enter snap Esc Enter Enter"));
  EXPECT_NE(Message(0).find("Reynoldsovo číslo mimo rozsah"), std::string::npos) << Message(0);
  EXPECT_NE(Message(1).find("Reynoldsovo číslo je příliš malé"), std::string::npos) << Message(1);
  EXPECT_EQ(Screen(2).find("POZOR"), std::string::npos);
  EXPECT_LT(project.cooling.reynolds, 2300);
}

TEST_F(CoolingScreen, SectionsChosenByThePressureDropOfTheWhole) {
  Chosen();
  // The flow that gives the whole winding a drop of 1.6 MPa, then of 0.2 MPa.
  const double density = 993.95, friction = 0.01 * std::exp(0.314 * std::log(3 / 0.01));
  const double area = kPi * 0.01 * 0.01 / 4;
  auto flowFor = [&](double dp) {
    return area * std::sqrt(dp * 2 * 0.01 / (1.5 * density * friction * kPi * 20 * 0.8)) * 3600;
  };
  for (const auto& [dp, sections] : {std::pair{1.6e6, 2}, std::pair{2e5, 1}}) {
    project.cooling.waterFlow = flowFor(dp);
    project.cooling.coolingSections = 0;
    ASSERT_TRUE(Run("snap Esc"));
    EXPECT_EQ(project.cooling.coolingSections, sections) << dp;
    EXPECT_EQ(At(0, 29, 7, 9), "        " + std::to_string(sections)) << dp;
    EXPECT_EQ(project.cooling.coolingSectionsTotal, sections) << dp;
  }
  // A number typed is used as it is.
  ASSERT_TRUE(Run(R"(Down*5 "2" Enter Esc)"));
  EXPECT_EQ(project.cooling.coolingSections, 2);
  EXPECT_NEAR(project.cooling.coolingBranchLength, 20 * kPi * 0.8 / 2, 1e-12);
}

// A flow computed once is used like a typed one until 0 is typed again.
TEST_F(CoolingScreen, PumpCapacityZeroAsksForTheFlow) {
  Chosen();
  ASSERT_TRUE(Run(R"(Down Down "60" Enter snap Down "0" Enter snap Esc)"));
  EXPECT_EQ(At(0, 36, 12, 11), "      1.446") << "kept through the outlet's change";
  EXPECT_EQ(At(1, 36, 12, 11), "      1.087") << "50 kW warming the water by 40 K";
  EXPECT_NEAR(project.cooling.waterFlow, 50000 / (992.2 * 4174 * 40) * 3600, 1e-12);
}

TEST_F(CoolingScreen, ATemperatureOfZeroKeepsTheLastResults) {
  Chosen();
  project.cooling.waterOutletTemp = 0;
  project.cooling.waterFlow = 2.5;
  project.cooling.reynoldsK = 12.5;
  project.cooling.coolingSections = 4;
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_EQ(At(0, 36, 12, 11), "      2.500");
  EXPECT_EQ(At(0, 36, 19, 11), "     12.500");
  EXPECT_EQ(project.cooling.coolingSections, 4);
  EXPECT_EQ(project.cooling.channelArea, 0) << "nothing computed";
}

// The rectangular profile's channel is its hollow; the Reynolds number and
// the rest still go by dw. No channel is defined for another profile: the
// last one is kept, and without one nothing is computed.
TEST_F(CoolingScreen, ChannelByProfile) {
  Chosen();
  project.conductor.profileNumber = 2;
  ASSERT_TRUE(Run("Esc"));
  EXPECT_NEAR(project.cooling.channelArea, 0.014 * 0.009, 1e-15);
  EXPECT_EQ(project.cooling.coolingSections, 2);
  EXPECT_NEAR(project.cooling.waterVelocity, 1.5941574975551325, 1e-12);
  EXPECT_NEAR(project.cooling.reynolds, 21778.10789009744, 1e-8);

  project.conductor.profileNumber = 4;
  project.cooling.waterFlow = 0;
  ASSERT_TRUE(Run("Esc"));
  EXPECT_NEAR(project.cooling.channelArea, 0.014 * 0.009, 1e-15) << "kept";
  EXPECT_NEAR(project.cooling.waterFlow, 1.4462196817820163, 1e-12);

  project.cooling.channelArea = 0;
  ASSERT_TRUE(Run("snap Enter snap Esc Enter"));
  EXPECT_NE(Message(0).find("Nejsou zadány rozměry vodiče induktoru!"), std::string::npos);
  ExpectNoNumberMissing(1);
}

TEST_F(CoolingScreen, HelpWindows) {
  Chosen();
  ASSERT_TRUE(Run("Down F1 snap Esc Down Down F1 snap Esc Down F1 snap Esc Esc"));
  // A help's client cell (x, y) is the work window's (37 + x, 2 + y).
  ExpectFrame(0, 37, 2, 77, " Dovolené teploty vody ");
  EXPECT_EQ(At(0, 40, 3, 14), "vtok  - 20[°C]");
  EXPECT_EQ(At(0, 40, 4, 30), "výtok - 50[°C]-otevřený systém");
  EXPECT_EQ(At(0, 40, 5, 30), "výtok - 80[°C]-uzavřený systém");
  ExpectFrame(1, 37, 2, 77, " Dovolená teplota induktoru ");
  EXPECT_EQ(At(1, 40, 4, 28), "Teplota induktoru > 35  [°C]");
  // This title is as wide as its window and covers the corners.
  EXPECT_EQ(testing_support::Cells(run().Line(2, 2), 37, 41), " Doporučené parametry chladícího systému ");
  EXPECT_EQ(At(2, 40, 3, 32), "Výkon čerpadla  -   1.446 [m³/h]");
  EXPECT_EQ(At(2, 40, 4, 32), "Počet sekcí clazení       -    3");

  // With the outlet as cold as the inlet no flow can be advised (the screen
  // keeps the cursor on the temperatures then).
  project.cooling.waterOutletTemp = 20;
  const cooling::Recommendation none = cooling::Recommend(cooling::CoolingInputOf(project));
  EXPECT_FALSE(none.waterFlow);
  EXPECT_FALSE(none.sections);
}

TEST_F(CoolingScreen, BadInputIsRefusedWithTheCursorBack) {
  Chosen();
  // A negative flow, a negative number of sections, a method that is none.
  ASSERT_TRUE(Run(R"(Down*4 "5-" Enter snap Enter "3" Enter "2-" Enter snap Enter "4" Enter
                     Home "x" Enter snap Esc)"));
  EXPECT_NE(Message(0).find("Výkon čerpadla nesmí být záporný!"), std::string::npos);
  EXPECT_NE(Message(1).find("Počet sekcí nesmí být záporný!"), std::string::npos);
  EXPECT_EQ(project.cooling.waterFlow, 3);
  EXPECT_EQ(project.cooling.coolingSections, 4);
  EXPECT_EQ(At(2, 11, 1, 2), "x ") << "refused, the cursor stayed";
  EXPECT_EQ(project.cooling.coolingLossMethod, K("Střední hodnoty")) << "Esc put the method back";
  EXPECT_EQ(project.cooling.windingLosses, 40) << "no method: the losses stay";
  EXPECT_EQ(run().beeps(), 4) << "two refusals, Enter on the last field, the method";

  // The outlet as cold as the inlet leaves nothing to compute the flow from.
  project.cooling.waterFlow = 0;
  project.cooling.waterOutletTemp = 20;
  project.cooling.allowedInductorTemp = 80;
  ASSERT_TRUE(Run("snap Enter snap Esc Enter"));
  EXPECT_NE(Message(0).find("Teplota vody na výtoku musí být vyšší než na vtoku!"), std::string::npos);
  ExpectNoNumberMissing(1);
}

// An outlet colder than the inlet is refused on its field whatever the pump
// gives, told in a box once; the next refusal says why on the status line,
// and the value typed after it is taken whole.
TEST_F(CoolingScreen, AnOutletColderThanTheInletIsRefusedOnce) {
  Chosen();
  project.cooling.waterFlow = 2.5;
  ASSERT_TRUE(Run(R"(Down Down "4" Enter snap Enter snap Enter snap "50" Enter snap Esc)"));
  EXPECT_NE(Message(0).find("Teplota vody na výtoku musí být vyšší než na vtoku!"), std::string::npos);
  EXPECT_EQ(Screen(1).find("musí být vyšší"), std::string::npos) << "the box took the Enter";
  EXPECT_EQ(Screen(2).find("musí být vyšší"), std::string::npos) << "not shown again";
  EXPECT_NE(run().Line(2, 23).find("Výtok musí být teplejší než vtok"), std::string::npos) << run().Line(2, 23);
  EXPECT_EQ(run().beeps(), 2);
  EXPECT_EQ(project.cooling.waterOutletTemp, 50) << "no key swallowed";
  EXPECT_EQ(At(3, 29, 5, 9), "   80.000") << "the cursor went on to the wall";
  EXPECT_NEAR(project.cooling.waterMeanTemp, 35, 1e-12);

  // Opened so, the screen says it once however many fields are left, and the
  // outlet's field keeps the cursor.
  project.cooling.waterOutletTemp = 4;
  ASSERT_TRUE(Run(R"(snap Enter Enter Enter snap Enter snap Esc)"));
  int boxes = 0;
  for (size_t snap = 0; snap < 3; ++snap) boxes += Screen(snap).find("musí být vyšší") != std::string::npos;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(project.cooling.waterOutletTemp, 4);
}

// Branches outside 5 to 10 m are told in the free rows above the results,
// taking no key, for as long as they are.
TEST_F(CoolingScreen, ABranchTooLongIsToldAboveTheResults) {
  Chosen();
  project.cooling.waterFlow = 2.5;
  project.cooling.coolingSections = 2;
  ASSERT_TRUE(Run(R"(snap Down*5 "6" Up snap Esc)"));
  EXPECT_EQ(At(0, 2, 9, 50), "Upozornění: délka větve chlazení je mimo 5 až 10 m");
  EXPECT_NEAR(project.cooling.coolingBranchLength, 20 * kPi * 0.8 / 6, 1e-12);
  EXPECT_EQ(At(1, 2, 9, 50), std::string(50, ' ')) << "8.4 m";
  EXPECT_EQ(run().beeps(), 0);
}

// With an axial offset the list keeps the cursor on the air-transformer method.
TEST_F(CoolingScreen, OffsetChargeOffersOnlyTheAirTransformer) {
  project.dimensions.ods = 0.05;
  ASSERT_TRUE(Run("F1 Down Down Enter Enter snap Esc"));
  EXPECT_EQ(project.cooling.coolingLossMethod, K("Vzduchového transformátoru"));
  EXPECT_EQ(At(0, 42, 3, 33), "Ztráty ve vinutí   [kW]=   30.000");
}

}  // namespace
