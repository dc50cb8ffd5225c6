#include "shielding/shielding_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/record.h"
#include "platform/graphics.h"
#include "tests/support/headless.h"
#include "tests/support/screen_test.h"
#include "ui/screen.h"

namespace {

using app::project;
using testing_support::K;

class ShieldingScreens : public testing_support::ScreenTest {
 protected:
  // The furnace of 20 turns at 1 kHz; the magnetic method puts 440 kW into
  // the charge and 60 kW into the winding at 3000 A.
  void SetUp() override {
    ScreenTest::SetUp();
    project.input.supplyFrequency = 1000;
    project.conductor.turnCount = 20;
    project.dimensions.l1 = 0.8;
    project.dimensions.d1v = 0.8;
    project.dimensions.d2 = 0.5;
    project.conductor.d1z = 0.86;
    project.magnetic.chargePower = 440;
    project.magnetic.windingLoss = 60;
    project.magnetic.current = 3000;
    project.air.chargePower = 300;
    project.air.current = 2000;
  }
  // A copper shield 1.0 m high and 1.2 m across, its wall still to be given.
  static void CopperShield() {
    project.shield.shieldLossMethod = K("Magnetických odporů");
    project.shield.shieldMetal = K("Měď");
    project.shield.shieldConductivity = 56e6;
    project.shield.lek = 1;
    project.shield.dek = 1.2;
  }
  // Eight shunts of ET3 sheet at 50 Hz.
  static void EightShunts() {
    project.input.supplyFrequency = 50;
    project.electrical.inductorVoltage = 500;
    project.shunts.shuntHeightRatio = 1.2;
    project.shunts.shuntHeight = 0.96;
    project.shunts.shuntGap = 0.043;
    project.shunts.mp = 0.1;
    project.shunts.mb = 0.05;
    project.shunts.shuntCount = 8;
    project.shunts.sheetLossNumber = 0.84;
    project.shunts.sheetLossFrequency = 50;
    project.shunts.sheetLossInduction = 1.5;
    project.shunts.sheetMaxInduction = 1.5;
    project.shunts.shuntFillFactor = 0.95;
    project.shunts.dlb = 0.3;
    project.shunts.szb = 0.05;
  }
  std::string Message(size_t snap) { return run().Line(snap, 18); }
  // A client pixel of the work window.
  int Pixel(size_t snap, int x, int y) {
    return run().snapshots().at(snap).pixels.at(static_cast<size_t>((14 + y) * 640 + 8 + x));
  }
};

// ---- The dispatcher ----

TEST_F(ShieldingScreens, ConstructionTypeChoosesTheScreen) {
  struct Case {
    const char* type;
    const char* shown;  // on the title line or in the message box
    int row;
  };
  const Case cases[] = {
      {" Otevřená", "Pec je otevřené konstrukce !", 18},
      {" Stíněná", " Elektromagnetické stínění ", 0},
      {" Uzavřená", " Bočníky ", 0},
      {"Stíněná", "Nekorektní druh konstrukce !", 18},
      {"", "Nekorektní druh konstrukce !", 18},
  };
  for (const Case& c : cases) {
    project.input.constructionType = K(c.type);
    ASSERT_TRUE(Run(shielding::ShowShieldOrShunts, "snap Esc snap")) << c.type;
    EXPECT_NE(run().Line(0, c.row).find(c.shown), std::string::npos) << c.type;
    // The work window is left empty.
    for (int row = 1; row <= 22; ++row) EXPECT_EQ(At(1, 0, row - 1, 77), std::string(77, ' ')) << c.type << row;
  }
}

// Whichever of the two screens was opened last has zeroed the other's losses.
TEST_F(ShieldingScreens, EachScreenZeroesTheOthersLosses) {
  project.shield.shieldLosses = 5;
  project.shunts.shuntLosses = 7;
  project.input.constructionType = K(" Stíněná");
  ASSERT_TRUE(Run(shielding::ShowShieldOrShunts, "Esc"));
  EXPECT_EQ(project.shunts.shuntLosses, 0);
  EXPECT_EQ(project.shield.shieldLosses, 5);
  project.shunts.shuntLosses = 7;
  project.input.constructionType = K(" Uzavřená");
  ASSERT_TRUE(Run(shielding::ShowShieldOrShunts, "Esc"));
  EXPECT_EQ(project.shield.shieldLosses, 0);
  EXPECT_EQ(project.shunts.shuntLosses, 7) << "nothing to compute yet";
}

// ---- The shield ----

TEST_F(ShieldingScreens, CopperShieldLossesOnceTheWallIsGiven) {
  CopperShield();
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, R"(snap Down*3 "0.005" Enter snap Esc)"));
  EXPECT_EQ(At(0, 37, 8, 38), "Ztráty ve stínění     [kW] =     0.000") << "nothing on opening";
  EXPECT_EQ(At(1, 37, 4, 38), "Vodivost stínění     [S/m] =  56000000");
  EXPECT_EQ(At(1, 37, 8, 38), "Ztráty ve stínění     [kW] =    43.054");
  EXPECT_EQ(At(1, 37, 9, 38), "Ztr.ve sť./ výkon pece [%] =     8.611");
  EXPECT_EQ(project.shield.shieldFurnacePower, 500);
  EXPECT_EQ(project.shield.shieldInductorCurrent, 3000);
  EXPECT_NEAR(project.shield.shieldPenetrationDepth, 0.0021267973877309434, 1e-15);
  EXPECT_NEAR(project.shield.shieldLosses, 43.05429175788375, 1e-10);
}

// Choosing a metal changes its name only; leaving the field sets its
// conductivity, 0 for steel, which leaves the losses until one is typed.
TEST_F(ShieldingScreens, SteelWaitsForItsConductivity) {
  CopperShield();
  project.shield.gek = 0.005;
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, R"(Down F1 snap Down Enter snap Enter snap "7000000" Enter snap Esc)"));
  ExpectFrame(0, 60, 14, 77, " Kov ");
  EXPECT_EQ(At(0, 61, 14, 14), "Měď       (Cu)");
  EXPECT_EQ(At(0, 61, 17, 14), "Jiný kov      ");
  EXPECT_EQ(At(1, 66, 3, 4), "Ocel");
  EXPECT_EQ(At(1, 66, 4, 9), " 56000000");
  EXPECT_EQ(At(2, 66, 4, 8), std::string(8, ' ')) << "0, under the cursor";
  EXPECT_EQ(At(2, 66, 8, 9), "   43.054") << "computed on leaving the method, kept since";
  EXPECT_EQ(At(3, 66, 8, 9), "  155.491");
  EXPECT_EQ(At(3, 66, 9, 9), "   31.098");
}

TEST_F(ShieldingScreens, DimensionChecksAtTheirLimits) {
  CopperShield();
  project.shield.gek = 0.005;
  project.shield.dek = 0.96;  // 1.2·d1v: refused
  project.shield.lek = 0.8;   // l1: refused
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen,
                  R"(Down Down Enter snap Enter "1.2" Enter Up Up snap Enter "1" Enter snap Esc)"));
  EXPECT_NE(Message(0).find("Chybný rozměr dek! viz. \"Pomoc\""), std::string::npos);
  EXPECT_NE(Message(1).find("Chybný rozměr lek! viz \"Pomoc\""), std::string::npos);
  EXPECT_EQ(project.shield.dek, 1.2);
  EXPECT_EQ(project.shield.lek, 1);
  EXPECT_NEAR(project.shield.shieldLosses, 43.05429175788375, 1e-10);
  // Two refusals and Enter on the last field.
  EXPECT_EQ(run().beeps(), 3);
}

TEST_F(ShieldingScreens, DimensionHelpOffersTheMinima) {
  CopperShield();
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, "Down*3 F1 snap Esc F1 Enter snap Esc"));
  ExpectFrame(0, 37, 14, 77, " Dovolené parametry stínění ");
  // The help's client cell (x, y) is the work window's (37 + x, 14 + y).
  EXPECT_EQ(At(0, 40, 15, 18), "gek >=   0.003 [m]");
  EXPECT_EQ(At(0, 40, 16, 18), "lek >=   0.960 [m]");
  EXPECT_EQ(At(0, 40, 17, 18), "dek >=   1.600 [m]");
  EXPECT_NEAR(project.shield.gek, 1.6 * 0.0021267973877309434, 1e-15);
  EXPECT_NEAR(project.shield.lek, 0.96, 1e-15);
  EXPECT_EQ(project.shield.dek, 1.6);
  EXPECT_EQ(At(1, 66, 6, 9), "    0.960") << "shown at once";

  // Other metal before its conductivity: no thickness can be told, and
  // Enter takes the other two only.
  project.shield.shieldMetal = K("Jiný kov");
  project.shield.shieldConductivity = 0;
  project.shield.gek = 0.01;
  project.shield.lek = 0;
  project.shield.dek = 1.2;
  project.shield.shieldPenetrationDepth = 0.5;
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, "Down*3 F1 snap Enter Esc"));
  EXPECT_EQ(At(0, 40, 15, 18), "gek >= neurčeno[m]");
  EXPECT_EQ(project.shield.gek, 0.01);
  EXPECT_NEAR(project.shield.lek, 0.96, 1e-15);
  EXPECT_EQ(project.shield.dek, 1.6);
  EXPECT_EQ(project.shield.shieldPenetrationDepth, 0.5) << "none to store";
  EXPECT_EQ(Screen(0).find("nan"), std::string::npos);
  EXPECT_EQ(Screen(0).find("inf"), std::string::npos);
}

TEST_F(ShieldingScreens, MethodListAndMethodCheck) {
  CopperShield();
  project.shield.shieldLossMethod.clear();
  project.shield.gek = 0.005;
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, R"(F1 snap Down Down Enter Enter Esc)"));
  ExpectFrame(0, 37, 14, 77, " Metoda určení ztrát ve vinutí ");
  EXPECT_EQ(project.shield.shieldLossMethod, K("Magnetických odporů"));
  EXPECT_NEAR(project.shield.shieldLosses, 43.05429175788375, 1e-10);

  // With an axial offset only the air transformer; a text that is no method
  // keeps the current and the power, and Esc puts the method back.
  project.dimensions.ods = 0.02;
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, R"(F1 Down Enter Enter Up "x" Enter Esc)"));
  EXPECT_EQ(project.shield.shieldLossMethod, K("Vzduchového transformátoru"));
  EXPECT_EQ(project.shield.shieldFurnacePower, 300) << "the air transformer's, from the first Enter";
  EXPECT_EQ(project.shield.shieldInductorCurrent, 2000);
  EXPECT_EQ(run().beeps(), 1);
}

TEST_F(ShieldingScreens, ShieldSketch) {
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, "snap Esc"));
  const int x = 90, y = 95;  // the sketch's origin
  EXPECT_EQ(Pixel(0, x - 10, y + 60), 14) << "inductor";
  EXPECT_EQ(Pixel(0, x + 107, y + 60), 14);
  EXPECT_EQ(Pixel(0, x - 32, y + 100), 13) << "shield wall, below the pointer to gek";
  EXPECT_EQ(Pixel(0, x + 133, y + 100), 13);
  EXPECT_EQ(Pixel(0, x - 20, y + 127), 5) << "inside the shield, under the crucible";
  EXPECT_EQ(Pixel(0, x + 50, y + 150), 7) << "d1v dimension line";
  EXPECT_EQ(Pixel(0, x + 173, y + 65), 7) << "lek dimension line";
}

// The sketches' labels reach the terminal as text, in the cells nearest to
// them, over the picture.
TEST_F(ShieldingScreens, TheSketchesLabelsAreTextOnTheTerminal) {
  CopperShield();
  project.shield.gek = 0.005;
  ASSERT_TRUE(Run(shielding::ShowShieldingScreen, "snap Esc"));
  EXPECT_EQ(At(0, 16, 4, 3), "dek");
  EXPECT_EQ(At(0, 4, 7, 3), "gek");
  EXPECT_EQ(At(0, 30, 11, 6), "l1│lek");
  EXPECT_EQ(At(0, 16, 17, 3), "d1v");
  EXPECT_EQ(run().Colours(0, 17, 5), "71") << "the sketch's grey on the window's blue";

  EightShunts();
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, "snap Esc"));
  EXPECT_EQ(At(0, 23, 9, 2), "mb");
  EXPECT_EQ(At(0, 30, 14, 2), "mp");
  EXPECT_EQ(At(0, 3, 13, 3), "szb");
  EXPECT_EQ(At(0, 1, 15, 3), "dlb");
  EXPECT_EQ(At(0, 16, 21, 3), "d1z");
}

// ---- The shunts ----

TEST_F(ShieldingScreens, EightShuntsOfSheetET3) {
  EightShunts();
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, "Down Down snap Esc"));
  const char* const rows[] = {
      "Vyp. délka bočníků  dlb[m]    0.315", "Vyp. šířka bočníků  szb[m]    0.025",
      "Délka bočníků       dlb[m]    0.300", "Šířka bočníků       szb[m]    0.050",
      "Skutečná mezera      mb[m]    0.067", "Magnetická indukce     [T]    0.784",
      "Ztrátové číslo      [W/kg]    0.261", " - pro kmitočet       [Hz]   50.000",
      " - pro indukci         [T]    0.784", "Výkonové ztráty       [kW]    0.217",
      "Hustota ztrát       [W/m²]   80.788",
  };
  for (int k = 0; k < 11; ++k) EXPECT_EQ(At(0, 40, 6 + k, 35), rows[k]) << rows[k];
  EXPECT_NEAR(project.shunts.shuntFluxFactor, 0.7933579335793361, 1e-14);
  EXPECT_NEAR(project.shunts.shuntSurface, 2.688, 1e-14);
  EXPECT_EQ(run().beeps(), 0);
}

// The ratio only sets the computed height; the losses wait for another field.
TEST_F(ShieldingScreens, RatioOnlyUpdatesTheComputedHeight) {
  EightShunts();
  project.dimensions.l1 = 0.8;
  project.shunts.shuntLosses = 3;
  project.shunts.shuntHeightCalc = 0;
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, R"("1.1" Enter snap Esc)"));
  EXPECT_EQ(At(0, 2, 2, 33), "Vypoč. výš. bočníku [m]=    0.880");
  EXPECT_EQ(At(0, 66, 15, 9), "    3.000");
  EXPECT_NEAR(project.shunts.shuntLosses, 0.2171586483757288, 1e-13) << "Esc left the height field";
}

TEST_F(ShieldingScreens, SheetCatalogueOnF2) {
  EightShunts();
  project.shunts.sheetLossNumber = 1.9;
  project.shunts.sheetLossInduction = 1;
  project.shunts.sheetMaxInduction = 1;
  project.shunts.shuntLosses = 3;
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, "snap F2 snap Down Enter snap Down Down Esc"));
  EXPECT_NE(run().Line(0, 23).find("F2-Transformátorové plechy"), std::string::npos);
  EXPECT_EQ(testing_support::Cells(run().Line(1, 15), 1, 77),
            "┌─ Typ plechu        Tloušťka[mm] Ztráty[W/kg]  při B[T] f[Hz] Bmax Výrobce─┐");
  EXPECT_EQ(At(1, 1, 15, 74), " válcované za tepla 4Si               1.06         1.0   50    1.0        ");
  EXPECT_EQ(At(2, 66, 1, 9), "    0.840");
  EXPECT_EQ(At(2, 66, 2, 9), "   50.000");
  EXPECT_EQ(At(2, 66, 3, 9), "    1.500");
  EXPECT_EQ(At(2, 66, 4, 9), "    1.500");
  EXPECT_EQ(At(2, 66, 15, 9), "    3.000") << "the losses follow on leaving a field";
  EXPECT_NEAR(project.shunts.shuntLosses, 0.2171586483757288, 1e-13);
}

TEST_F(ShieldingScreens, ShuntMessages) {
  struct Case {
    const char* what;
    void (*change)();
    std::vector<const char*> messages;
  };
  const Case cases[] = {
      {"r2 = 1.55", [] { project.shunts.shuntHeight = 1.24; }, {"Bočníky-parametr mimo rozsah"}},
      {"r1 = 1.4", [] { project.conductor.d1z = 1, project.shunts.shuntGap = 0.2; }, {}},
      {"too thin a pack",
       [] { project.shunts.szb = 0.002; },
       {"Příliš velká hustota výkonu!", "Příliš vysoká magnetická indukce!"}},
      {"gaps longer than the circle", [] { project.shunts.mb = 1; }, {"Mezery nenechávají místo pro bočníky!"}},
  };
  for (const Case& c : cases) {
    EightShunts();
    project.conductor.d1z = 0.86;
    project.shunts.shuntFluxFactor = 0.5;
    c.change();
    // Leaving the height computes; Esc on the gap field computes once more
    // but does not repeat what still holds.
    std::string keys = "Down Down";
    for (size_t k = 0; k < c.messages.size(); ++k) keys += " snap Enter";
    keys += " snap Esc";
    ASSERT_TRUE(Run(shielding::ShowShuntScreen, keys)) << c.what;
    for (size_t k = 0; k < c.messages.size(); ++k)
      EXPECT_NE(Message(k).find(c.messages[k]), std::string::npos) << c.what << " " << k;
    EXPECT_EQ(Screen(c.messages.size()).find("POZOR"), std::string::npos) << c.what;
    EXPECT_EQ(Screen(c.messages.size()).find("nan"), std::string::npos) << c.what;
  }
  EXPECT_NEAR(project.shunts.shuntFluxFactor, 0.7933579335793361, 1e-14) << "the last case still has its table";
}

// Walked field by field, a pack too thin warns once of each condition, not
// on every field left.
TEST_F(ShieldingScreens, ShuntWarningsShowOncePerCondition) {
  EightShunts();
  project.shunts.szb = 0.002;
  std::string keys = "Down Down";
  for (int k = 0; k < 14; ++k) keys += " snap Down";
  keys += " snap Esc";
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, keys));
  int density = 0, induction = 0;
  for (const auto& snap : run().snapshots()) {
    density += snap.text.find("Příliš velká hustota výkonu!") != std::string::npos;
    induction += snap.text.find("Příliš vysoká magnetická indukce!") != std::string::npos;
  }
  EXPECT_EQ(density, 1);
  EXPECT_EQ(induction, 1);
  EXPECT_EQ(run().beeps(), 1) << "Down on the last field";
}

TEST_F(ShieldingScreens, ASingleShuntIsNeverComputed) {
  EightShunts();
  project.shunts.shuntCount = 1;
  project.shunts.dlbCalc = 0.25;
  project.shunts.shuntLosses = 3;
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, "Down*12 Esc"));
  EXPECT_EQ(project.shunts.dlbCalc, 0.25);
  EXPECT_EQ(project.shunts.shuntLosses, 3);
  EXPECT_EQ(project.shunts.shuntFluxFactor, 0);
}

TEST_F(ShieldingScreens, AllowedRatioHelp) {
  ASSERT_TRUE(Run(shielding::ShowShuntScreen, "F1 snap Esc Esc"));
  ExpectFrame(0, 27, 2, 77, " Dovolené hodnoty parametru ");
  EXPECT_EQ(At(0, 29, 3, 41), "Výška bočníku/wýška induktoru = 1.1 - 1.2");
}

// The plan view is scaled by the adapter's aspect ratio, as circles are, so
// that on either screen the shunts keep their places on the rings.
TEST_F(ShieldingScreens, PlanViewIsRoundOnEitherAdapter) {
  struct Case {
    platform::Adapter adapter;
    int width, left;  // screen width and the client area's first column, in pixels
    double aspect;
  };
  for (const Case& c : {Case{platform::Adapter::Vga, 640, 8, 0.775}, Case{platform::Adapter::Hercules, 720, 9, 0.644}}) {
    testing_support::HeadlessRun run("snap Esc", c.adapter);
    run.Run([] {
      ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
      shielding::ShowShuntScreen(app::project);
    });
    ASSERT_EQ(run.snapshots().size(), 1u);
    const int background = ui::desktopColours.background;
    auto lit = [&](int x, int y) {
      return run.snapshots()[0].pixels.at(static_cast<size_t>((14 + y) * c.width + c.left + x)) != background;
    };
    auto row = [&](double y) { return static_cast<int>(std::lround((270 + y) * c.aspect)); };
    const int x = 140, y = row(0), ry = static_cast<int>(std::lround(97 * c.aspect));
    // The inductor's outer circle: 97 pixels out across, 97 × aspect down.
    EXPECT_TRUE(lit(x - 97, y)) << c.width;
    EXPECT_FALSE(lit(x - 98, y)) << c.width;
    EXPECT_TRUE(lit(x, y - ry)) << c.width;
    EXPECT_FALSE(lit(x, y - ry - 1)) << c.width;
    // The shunt above the melt has its top edge on its own scaled row.
    EXPECT_TRUE(lit(x + 15, row(-88))) << c.width;
  }
}

}  // namespace
