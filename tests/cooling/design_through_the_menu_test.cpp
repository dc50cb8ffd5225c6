// Whole designs from the title screen through the main menu: the cooling of
// each conductor profile, then the shield or the shunts, saved; every value
// is read back from its line of the project file.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_program.h"
#include "app/record.h"
#include "state/project_file.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "tests/support/temp_directory.h"
#include "tests/support/project_lines.h"

namespace {

using app::project;
using testing_support::K;

constexpr double kPi = std::numbers::pi;

struct Line {
  const char* name;
  double value;
};

struct Design {
  int profile;
  double dw;
  const char* construction;
  const char* item14;  // the keys on the shield or shunt screen
  int sections;
  std::vector<Line> cooling, item14Lines;
};

// The method from its list (the mean), then the three temperatures.
constexpr const char* kCoolingKeys = R"(F1 Down*3 Enter Enter "20" Enter "50" Enter "80" Enter Esc)";

// Magnetic method, copper; the dek check sends the cursor to dek, then lek
// and the wall.
constexpr const char* kShieldKeys = R"(F1 Down Down Enter Enter F1 Enter Enter Enter Enter "1.2" Enter
                                       Up "1" Up "0.005" Enter Esc)";

// Ratio, height, gaps and count; ET3 from F2; fill factor; the chosen size.
constexpr const char* kShuntKeys = R"("1.2" Enter "0.96" Enter "0.043" Enter "0.1" Enter "0.05" Enter "8" Enter
                                      F2 Down Enter Enter Enter Enter Enter "0.95" Enter "0.3" Enter "0.05" Enter Esc)";

const std::vector<Line> kCopperShield = {
    {"shieldConductivity", 56e6},
    {"gek", 0.005},
    {"lek", 1},
    {"dek", 1.2},
    {"shieldLosses", 43.05429175788375},
    {"shieldLossShare", 8.61085835157675},
    {"shuntLosses", 0},
    {"shieldPenetrationDepth", 0.0021267973877309434},
    {"shieldFurnacePower", 500},
    {"shieldInductorCurrent", 3000},
};

const std::vector<Line> kEightShunts = {
    {"shieldLosses", 0},
    {"shuntLosses", 0.2171586483757288},
    {"shuntGap", 0.043},
    {"shuntHeight", 0.96},
    {"shuntFluxFactor", 0.7933579335793361},
    {"sheetMaxInduction", 1.5},
    {"shuntFillFactor", 0.95},
    {"dlbCalc", 0.315243331286993},
    {"szbCalc", 0.024860247254629653},
    {"mp", 0.1},
    {"mb", 0.05},
    {"shuntIronSection", 0.114},
    {"szb", 0.05},
    {"dlb", 0.3},
    {"mbActual", 0.06742095004227774},
    {"shuntInduction", 0.7837027161167773},
    {"shuntLossNumber", 0.26108832570566043},
    {"sheetLossNumber", 0.84},
    {"sheetLossInduction", 1.5},
    {"sheetLossFrequency", 50},
    {"shuntSurface", 2.688},
    {"shuntLossDensity", 80.78818763978006},
    {"shuntHeightCalc", 0.96},
    {"shuntHeightRatio", 1.2},
};

// Worked by hand from the formulas, for 20 turns of 0.8 m carrying 50 kW
// away with water from 20 to 50 °C and the wall at 80 °C.
const Design kDesigns[] = {
    {1,
     0.01,
     " Stíněná",
     kShieldKeys,
     3,
     {{"waterInletTemp", 20},
      {"waterOutletTemp", 50},
      {"allowedInductorTemp", 80},
      {"conductorFlowSI", 0.00013390922979463114},
      {"channelArea", 7.853981633974484e-05},
      {"waterFlowSI", 0.00040172768938389345},
      {"waterVelocitySI", 1.7049852677955242},
      {"reynolds", 23292.148467151972},
      {"frictionFactor", 0.0599537115332127},
      {"pressureDrop", 217686.62069699247},
      {"coilFactor", 1.04425},
      {"lengthRatio", 1675.5160819145563},
      {"prandtlWall", 1.23},
      {"prandtlWater", 4.865},
      {"nusselt", 190.34061793311122},
      {"heatTransferCoeff", 11924.83019647852},
      {"maxHeatFlow", 423696.0837218677},
      {"coolingBranchLength", 16.755160819145562},
      {"coolingTotalLosses", 50},
      {"waterFlow", 1.4462196817820163},
      {"conductorFlow", 0.4820732272606721},
      {"pressureDropK", 217.68662069699246},
      {"waterVelocity", 1.7049852677955242},
      {"reynoldsK", 23.29214846715197},
      {"maxHeatFlowK", 423.6960837218677}},
     kCopperShield},
    {2,
     0.01,
     " Uzavřená",
     kShuntKeys,
     2,
     {{"waterInletTemp", 20},
      {"waterOutletTemp", 50},
      {"allowedInductorTemp", 80},
      {"conductorFlowSI", 0.00020086384469194672},
      {"channelArea", 0.000126},
      {"waterFlowSI", 0.00040172768938389345},
      {"waterVelocitySI", 1.5941574975551325},
      {"reynolds", 21778.10789009744},
      {"frictionFactor", 0.0599537115332127},
      {"pressureDrop", 285459.2939106754},
      {"coilFactor", 1.04425},
      {"lengthRatio", 2513.2741228718346},
      {"prandtlWall", 1.23},
      {"prandtlWater", 4.865},
      {"nusselt", 180.37649811337837},
      {"heatTransferCoeff", 11300.578587978249},
      {"maxHeatFlow", 401516.0646003587},
      {"coolingBranchLength", 25.132741228718345},
      {"coolingTotalLosses", 50},
      {"waterFlow", 1.4462196817820163},
      {"conductorFlow", 0.7231098408910082},
      {"pressureDropK", 285.4592939106754},
      {"waterVelocity", 1.5941574975551325},
      {"reynoldsK", 21.778107890097438},
      {"maxHeatFlowK", 401.51606460035873}},
     kEightShunts},
    {3,
     0.012,
     " Stíněná",
     kShieldKeys,
     2,
     {{"waterInletTemp", 20},
      {"waterOutletTemp", 50},
      {"allowedInductorTemp", 80},
      {"conductorFlowSI", 0.00020086384469194672},
      {"channelArea", 0.00011309733552923255},
      {"waterFlowSI", 0.00040172768938389345},
      {"waterVelocitySI", 1.776026320620338},
      {"reynolds", 29115.18558393997},
      {"frictionFactor", 0.056617822522679405},
      {"pressureDrop", 278827.99333309376},
      {"coilFactor", 1.0531},
      {"lengthRatio", 2094.3951023931954},
      {"prandtlWall", 1.23},
      {"prandtlWater", 4.865},
      {"nusselt", 229.46931231793144},
      {"heatTransferCoeff", 11980.20078604399},
      {"maxHeatFlow", 510796.1191847356},
      {"coolingBranchLength", 25.132741228718345},
      {"coolingTotalLosses", 50},
      {"waterFlow", 1.4462196817820163},
      {"conductorFlow", 0.7231098408910082},
      {"pressureDropK", 278.8279933330938},
      {"waterVelocity", 1.776026320620338},
      {"reynoldsK", 29.11518558393997},
      {"maxHeatFlowK", 510.7961191847356}},
     kCopperShield},
};

// What the steps before the cooling left: the conductor of the profile and
// the results of the electrical methods.
void EarlierSteps(const Design& d) {
  project.input.constructionType = K(d.construction);
  project.input.supplyFrequency = d.profile == 2 ? 50 : 1000;
  project.electrical.inductorVoltage = 500;
  project.dimensions.l1 = 0.8;
  project.dimensions.d1v = 0.8;
  project.dimensions.d2 = 0.5;
  project.conductor.d1z = 0.86;
  project.conductor.turnCount = 20;
  project.conductor.parallelBranches = 1;
  project.conductor.profileNumber = static_cast<int16_t>(d.profile);
  project.conductor.dw = d.dw;
  project.conductor.lz = 0.02;
  project.conductor.h = 0.015;
  project.input.drg = 0.003;
  project.conductor.turnMeanDiameter = 0.8;
  project.conductor.turnMeanRadius = 0.4;
  project.conductor.cooledSurface = kPi * kPi * 20 * 0.8 * d.dw / 2;
  project.losses.sideWallLosses = 10;
  project.mean.windingLoss = 40;
  project.magnetic.chargePower = 440;
  project.magnetic.windingLoss = 60;
  project.magnetic.current = 3000;
  project.compensation.inductorTerminalVoltage = 400;
  project.compensation.transformerSecondaryVoltage = 400;
}

class DesignThroughTheMenu : public testing_support::DesignTest {};

TEST_F(DesignThroughTheMenu, CoolingThenShieldOrShuntsSaved) {
  for (const Design& d : kDesigns) {
    testing_support::TempDirectory directory;
    app::NewProject();
    EarlierSteps(d);
    state::MenuFlags flags{};
    for (const int item : {1, 13, 14, 15, 16, 17, 18, 19}) flags[static_cast<size_t>(item - 1)] = true;
    ASSERT_TRUE(state::SaveProjectFile("PEC", project, flags));
    app::NewProject();

    // Title, item 13, item 14, save under the same name, leave.
    const std::string keys =
        std::string("Enter Down Enter ") + kCoolingKeys + " Down Enter " + d.item14 + R"( Down*4 Enter Enter Esc "a")";
    testing_support::HeadlessRun run(keys);
    int code = -1;
    run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, "PEC"); });
    ASSERT_EQ(code, 0) << d.profile;

    const auto lines = state::ReadProjectFile("PEC").lines;
    ASSERT_EQ(lines.size(), 477u) << d.profile;
    auto real = [&](const char* name) {
      return state::ParseFileReal(testing_support::LineNamed(lines, name)).value_or(-1);
    };
    for (const std::vector<Line>* group : {&d.cooling, &d.item14Lines})
      for (const Line& l : *group)
        EXPECT_NEAR(real(l.name), l.value, std::fabs(l.value) * 1e-13 + 1e-18)
            << "profile " << d.profile << ", line " << l.name;
    EXPECT_EQ(testing_support::LineNamed(lines, "coolingLossMethod"), K("Střední hodnoty"));
    EXPECT_EQ(testing_support::LineNamed(lines, "coolingSections"), std::to_string(d.sections));
    EXPECT_EQ(testing_support::LineNamed(lines, "coolingSectionsTotal"), std::to_string(d.sections)) << "one branch";
    if (d.profile == 2) {
      EXPECT_EQ(testing_support::LineNamed(lines, "shuntCount"), "8");
    } else {
      EXPECT_EQ(testing_support::LineNamed(lines, "shieldLossMethod"), K("Magnetických odporů"));
      EXPECT_EQ(testing_support::LineNamed(lines, "shieldMetal"), K("Měď"));
    }
    EXPECT_EQ(run.beeps(), d.profile == 2 ? 0 : 2) << "the shield's refused conductivity and Enter on dek";
  }
}

// The project file keeps the cooling's total losses, not the heat load or
// the winding share of it: a design loaded at the start, or loaded over one
// whose cooling was just worked out, shows its own winding losses on the
// cooling screen, and its heat load is its own.
TEST_F(DesignThroughTheMenu, LoadedDesignKeepsItsOwnHeatLoad) {
  struct Case {
    const char* start;  // the project loaded with the program
    const char* keys;   // from the title screen to a snapshot of the cooling
  };
  const Case cases[] = {
      {"PEC2", "Enter Down Enter snap"},
      // PEC1's cooling worked out, then PEC2 loaded over it.
      {"PEC1", "Enter Down Enter Down Esc Down*6 Enter \"a\" \"PEC2\" Enter Down Down Enter snap"},
      // PEC3's side walls let more through since its cooling was worked out.
      {"PEC3", "Enter Down Enter snap"},
  };
  for (const Case& c : cases) {
    testing_support::TempDirectory directory;
    state::MenuFlags flags{};
    for (const int item : {1, 13, 14, 15, 16, 17, 18, 19}) flags[static_cast<size_t>(item - 1)] = true;
    // With 10 kW through the side walls when the cooling was worked out:
    // PEC1's winding takes 40 kW, PEC2's and PEC3's 15 kW.
    for (const auto& [name, winding] : {std::pair{"PEC1", 40.0}, std::pair{"PEC2", 15.0}, std::pair{"PEC3", 15.0}}) {
      app::NewProject();
      EarlierSteps(kDesigns[0]);
      project.mean.windingLoss = winding;
      project.cooling.coolingLossMethod = K("Střední hodnoty");
      project.cooling.waterInletTemp = 20;
      project.cooling.waterOutletTemp = 50;
      project.cooling.allowedInductorTemp = 80;
      project.cooling.waterFlow = 2;
      project.cooling.coolingSections = 1;
      project.cooling.coolingTotalLosses = winding + project.losses.sideWallLosses;
      if (std::string_view(name) == "PEC3") project.losses.sideWallLosses = 30;
      ASSERT_TRUE(state::SaveProjectFile(name, project, flags));
    }
    app::NewProject();
    project.cooling.windingLosses = 0;
    project.cooling.coolingHeatLoad = 0;

    testing_support::HeadlessRun run(std::string(c.keys) + R"( Esc Esc "a")");
    int code = -1;
    run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, c.start); });
    ASSERT_EQ(code, 0) << c.start;
    ASSERT_EQ(run.snapshots().size(), 1u) << c.start;
    EXPECT_EQ(testing_support::Cells(run.Line(0, 4), 67, 9), "   15.000") << c.start << "\n" << run.snapshots()[0].text;
    EXPECT_EQ(testing_support::Cells(run.Line(0, 5), 67, 9), "   25.000") << c.start;
    EXPECT_DOUBLE_EQ(project.cooling.windingLosses, 15) << c.start;
  }
}

// The conductor chosen on item 9 is the channel the water runs through: a
// tube of profile 3, 20 mm across with a 2 mm wall, ten turns on d1v 0.5 m.
TEST_F(DesignThroughTheMenu, ConductorChoiceFeedsTheCooling) {
  testing_support::TempDirectory directory;
  project.conductor.turnCount = 10;
  project.conductor.parallelBranches = 1;
  project.electrical.Kcu = 0.8;
  project.dimensions.l1 = 0.3;
  project.dimensions.l2 = 0.25;
  project.dimensions.d2 = 0.3;
  project.dimensions.d1v = 0.5;
  project.input.drgOpt = 0.0035;
  project.losses.sideWallLosses = 10;
  project.mean.windingLoss = 40;
  project.compensation.inductorTerminalVoltage = 400;
  project.compensation.transformerSecondaryVoltage = 400;
  state::MenuFlags flags{};
  for (const int item : {1, 9, 15, 16, 17, 18, 19}) flags[static_cast<size_t>(item - 1)] = true;
  ASSERT_TRUE(state::SaveProjectFile("PEC", project, flags));
  app::NewProject();

  // Item 9 opens 10, 11, 13 and 14; the cooling is the third item after it.
  const std::string keys = R"(Enter Down Enter "3" Enter "0.002" Enter "0.02" Enter "0.005" Enter Esc
                              Down*3 Enter )" +
                           std::string(kCoolingKeys) + R"( Esc "a")";
  testing_support::HeadlessRun run(keys);
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, "PEC"); });
  ASSERT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(project.conductor.dw, 0.016);
  EXPECT_NEAR(project.cooling.channelArea, kPi * 0.016 * 0.016 / 4, 1e-18);
  EXPECT_EQ(project.cooling.coolingSections, 1);
  EXPECT_NEAR(project.cooling.waterVelocity, 1.9980296106978799, 1e-12);
  EXPECT_NEAR(project.cooling.reynolds, 43672.77837590995, 1e-8);
  EXPECT_NEAR(project.cooling.coolingBranchLength, 16.336281798666924, 1e-12);
  EXPECT_NEAR(project.cooling.coilFactor, 1.108923076923077, 1e-14);
  EXPECT_NEAR(project.cooling.maxHeatFlowK, 241.78856947960614, 1e-9);
}

// The whole road from the title screen: a 2 t steel charge at 1 kHz with
// its losses estimated, 8 turns of the round tube, the results page, the
// air-transformer method compensated without a transformer, then the
// cooling; the open furnace has neither shield nor shunts.
TEST_F(DesignThroughTheMenu, FromTheInputValuesToTheCooling) {
  testing_support::TempDirectory directory;
  app::NewProject();
  const std::string keys = std::string(R"(
      Enter Enter F1 Down Enter Enter
      Enter F1 Down Enter Enter Up Up "2" Enter Enter Enter Enter Enter Enter "5" Enter "1500" Enter "0.05" Enter
      "1000" Enter "800" Enter "5" Enter "750" Enter "90" Enter
      F1 Enter Enter Enter Enter F1 Down*4 Enter Esc            # open furnace, 3 mm wall
      Down Enter F1 Down Enter Enter Esc                        # proportions
      Down Enter "80" Enter Esc                                 # losses estimated
      Down*5 Enter "10" Enter Enter "0.8" Enter Enter "8" Enter "1" Enter Esc
      Down Enter "3" Enter F2 Down*4 Enter Enter Enter "0.01" Enter Esc
      Down Enter Enter                                          # results
      Down Enter F1 Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter "1000" Enter "0.004" Enter Enter Esc
      Down Down Enter )") + R"(F1 Down*3 Enter Enter "20" Enter "50" Enter "80" Enter snap Esc
      Down Enter snap Enter                                     # item 14
      Down*4 Enter "PEC1" Enter Esc "a")";
  testing_support::HeadlessRun run(keys);
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
  ASSERT_EQ(code, 0);
  ASSERT_EQ(run.snapshots().size(), 2u);
  EXPECT_NE(run.Line(0, 0).find(" Chladící soustava"), std::string::npos);
  EXPECT_EQ(run.snapshots()[0].text.find("nan"), std::string::npos);
  EXPECT_NE(run.Line(1, 18).find("Pec je otevřené konstrukce !"), std::string::npos);

  // The mean method's winding losses at the voltage ratio 1, and the flow
  // that warms the water at 35 °C by 30 K.
  ASSERT_NE(project.mean.windingLoss, 0);
  EXPECT_EQ(project.compensation.transformerSecondaryVoltage, project.compensation.inductorTerminalVoltage);
  EXPECT_DOUBLE_EQ(project.cooling.windingLosses, project.mean.windingLoss);
  EXPECT_DOUBLE_EQ(project.cooling.coolingTotalLosses, project.cooling.windingLosses + project.losses.sideWallLosses);
  EXPECT_NEAR(project.cooling.waterFlow, project.cooling.coolingTotalLosses * 1000 / (993.95 * 4174 * 30) * 3600,
              project.cooling.waterFlow * 1e-12);
  EXPECT_NEAR(project.cooling.coolingBranchLength,
              8 * kPi * project.conductor.turnMeanDiameter / project.cooling.coolingSections, 1e-12);
  const auto lines = state::ReadProjectFile("PEC1").lines;
  ASSERT_EQ(lines.size(), 477u);
  EXPECT_EQ(testing_support::LineNamed(lines, "waterFlow"), state::FormatFileReal(project.cooling.waterFlow));
  EXPECT_EQ(testing_support::LineNamed(lines, "coolingTotalLosses"),
            state::FormatFileReal(project.cooling.coolingTotalLosses));
}

}  // namespace
