/*
 * Drives the furnace's thermal screens with scripted keys and checks what they show and what they
 * store. A test fills the global project, passes a screen and a key string to Run, then reads the
 * snapshots taken at the word snap, numbered from 0, along with the beeps, the menu items and the
 * project itself. Screen text is compared as UTF-8, while strings held in the project go through K
 * into the program's code page. Screens write their results back into the project, so a second Run
 * in the same test starts from what the first one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>

#include "app/record.h"
#include "platform/graphics.h"
#include "tests/support/lining.h"
#include "tests/support/screen_test.h"
#include "thermal/screens.h"
#include "ui/main_menu.h"

namespace {

using app::project;
using testing_support::K;
using testing_support::Layer;
using testing_support::ScreenTest;
using thermal::Surface;

// The leading blank belongs to both mode strings. They are stored in the project as they stand
// here, so trimming one would store a different value.
constexpr const char* kSupplyMode = " Zadaný výkon a kmitočet zdroje";
constexpr const char* kMeltingMode = " Požadovaný tavicí výkon pece";

// Adds to the shared screen harness the steel input used throughout, shorthands that put a ready
// lining into the global project, and pixel access for the temperature chart, whose bars are
// graphics and cannot be read as text.
class ThermalScreens : public ScreenTest {
 protected:
  // The inputs are set after the base class's set-up, so nothing done there can overwrite them.
  // Tests that need the melting mode or another tk change it in their own body, before Run.
  void SetUp() override {
    ScreenTest::SetUp();
    project.input.calcMode = K(kSupplyMode);
    project.input.metalName = K("Ocel");
    // The expected temperatures below rest on this value: the side wall and the bottom start from
    // 1500 °C, the lid from the slag at tk - 100 = 1400 °C.
    project.input.tk = 1500;
  }
  static void TwoLayerSideWall() { testing_support::TwoLayerSideWall(project); }
  static void TwoLayerBottom() { testing_support::TwoLayerBottom(project); }
  static void OneLayerLid() { testing_support::OneLayerLid(project); }
  // A client pixel of the work window in a snapshot.
  int Pixel(size_t snap, int x, int y) {
    // The picture is 640 pixels wide and the client area starts one cell, 8 by 14 pixels, in from
    // the corner. Client pixel (320, 204) is therefore at index (14 + 204) * 640 + 8 + 320 =
    // 139848. The at() calls turn a missing snapshot or an index past the end into an exception.
    return run().snapshots().at(snap).pixels.at(static_cast<size_t>((14 + y) * 640 + 8 + x));
  }
  // The last client pixel of the chart bar of a client row, or -1 when the
  // row has no bar.
  int BarEnd(size_t snap, int row) {
    // A bar is a single pixel row, 8 below the top of its 14-pixel text row, so row 14 is probed
    // at y = 204.
    const int y = row * 14 + 8;
    if (Pixel(snap, 320, y) != 7) return -1;
    // Bars start at column 40, which is x = 320. The walk stops at the first pixel of another
    // colour or at x = 615, the last one inside 77 columns, so a bar that runs to the window's
    // edge gives 615.
    int x = 320;
    while (x + 1 < 77 * 8 && Pixel(snap, x + 1, y) == 7) ++x;
    return x;
  }
};

// ---- Basic dimensions ----

TEST_F(ThermalScreens, SteelCrucibleOfOneTonneFromTheProportionsList) {
  // One tonne at density 7.2 is 0.139 m3. The second row of the list gives g = 0.06, d2/l2 = 0.75
  // and l1/l2 = 1.3. From π/4 * d2² * l2 = 0.1389 follow d2 = 0.510 and l2 = 0.680, then d1v =
  // 0.510 + 2 * 0.06 = 0.630 and l1 = 1.3 * 0.680 = 0.884.
  project.input.crucibleContent = 1;
  project.input.metalDensity = 7.2;
  project.input.metalConductivity = 720000;
  ASSERT_TRUE(Run(thermal::BasicDimensionsScreen, "F1 snap Down Enter Enter snap Esc"));
  EXPECT_NE(run().Line(0, 2).find(" Geometrické rozměry pece "), std::string::npos);
  EXPECT_EQ(At(0, 45, 3, 31), "obj[m3]  l1/l2   d2/l2   g[m]  ");
  EXPECT_EQ(At(0, 45, 5, 31), "   0      1.5     0.6    0.05  ");
  EXPECT_EQ(At(1, 5, 2, 30), "Množství kovu    [m3]=   0.139");
  EXPECT_EQ(At(1, 38, 5, 17), "g    [m]=   0.060");
  EXPECT_EQ(At(1, 38, 7, 17), "d2/l2[-]=   0.750");
  EXPECT_EQ(At(1, 38, 8, 17), "l1/l2[-]=   1.300");
  EXPECT_EQ(At(1, 38, 9, 17), "d2   [m]=   0.510");
  EXPECT_EQ(At(1, 38, 10, 17), "l2   [m]=   0.680");
  EXPECT_EQ(At(1, 38, 11, 17), "d1v  [m]=   0.630");
  EXPECT_EQ(At(1, 38, 12, 17), "l1   [m]=   0.884");
  EXPECT_NEAR(project.dimensions.d2, 0.50997, 5e-6);
  EXPECT_NEAR(project.dimensions.l1, 0.88395, 5e-6);
  // With valid dimensions in the supply mode all four of these items open; the melting mode in the
  // next test leaves item 3 closed.
  for (const int item : {3, 4, 5, 6}) EXPECT_TRUE(Enabled(item)) << item;
}

TEST_F(ThermalScreens, DimensionsMessagesAndUnlocking) {
  project.input.calcMode = K(kMeltingMode);
  project.input.metalVolume = 1;
  project.dimensions.g = 0.1;
  project.dimensions.d2l2Ratio = 1;
  project.dimensions.l1l2Ratio = 1.2;
  project.dimensions.d2 = 1;
  // With d2 = 1 the section is π/4, so this l2 makes the metal column 1.06 m3 against a metal
  // volume of 1. Being 6 % over is enough for the message on leaving, while the 4 % of the next
  // test is not.
  project.dimensions.l2 = 1.06 * 4 / std::numbers::pi;
  project.dimensions.d1v = 1.2;
  project.dimensions.l1 = 1.5;
  ui::EnableMainItem(ui::MainItem::kHeatLossEstimate, true);
  // Field 9 with depth 0, then a negative l1, then leaving with a crucible too large.
  ASSERT_TRUE(Run(thermal::BasicDimensionsScreen, R"(End Enter snap Enter "2"
                                                     Up "5-" Enter snap Enter "1.5" Esc snap Enter)"));
  EXPECT_NE(run().Line(0, 18).find("Malá hloubka kelímku!"), std::string::npos);
  EXPECT_NE(run().Line(1, 18).find("Rozměr musí být kladný!"), std::string::npos);
  EXPECT_NE(run().Line(2, 18).find("Kelímek je příliš velký!"), std::string::npos);
  EXPECT_FALSE(Enabled(3));
  for (const int item : {4, 5, 6}) EXPECT_TRUE(Enabled(item)) << item;
}

// Leaving weighs the metal column against the metal volume: 4 % over
// passes, 0.2 % short is announced.
TEST_F(ThermalScreens, LeavingTheDimensionsWeighsTheColumn) {
  // An empty message stands for a silent exit. In that case the word that both size messages begin
  // with must not appear anywhere on the screen.
  for (const auto& [share, message] : {std::pair{1.04, ""}, std::pair{0.998, "Kelímek je příliš malý!"}}) {
    project.input.metalVolume = 1;
    project.dimensions.g = 0.1;
    project.dimensions.d2l2Ratio = 1;
    project.dimensions.l1l2Ratio = 1.2;
    project.dimensions.d2 = 1;
    // The factor 4/π cancels the section of a crucible with d2 = 1, so the column's volume equals
    // share: 1.04 or 0.998 m3 against a metal volume of 1.
    project.dimensions.l2 = share * 4 / std::numbers::pi;
    project.dimensions.d1v = 1.2;
    project.dimensions.l1 = 1.5;
    ASSERT_TRUE(Run(thermal::BasicDimensionsScreen, "Esc snap Enter"));
    if (*message)
      EXPECT_NE(run().Line(0, 18).find(message), std::string::npos) << share;
    else
      EXPECT_EQ(Screen(0).find("Kelímek"), std::string::npos) << share;
  }
}

// Without a metal volume the dimensions are not computed, and no field
// shows anything that is not a number.
TEST_F(ThermalScreens, NoMetalVolume) {
  // A proportions row is chosen from the list as in the first test, but no content or volume was
  // entered. The ratios alone cannot give a size, so d2 must stay 0 and the later menu items stay
  // closed.
  ASSERT_TRUE(Run(thermal::BasicDimensionsScreen, "F1 Down Enter Enter snap Enter Esc"));
  EXPECT_NE(run().Line(0, 18).find("Není zadáno množství kovu!"), std::string::npos);
  EXPECT_EQ(project.dimensions.d2, 0);
  EXPECT_EQ(Screen(0).find("nan"), std::string::npos);
  for (const int item : {3, 4, 5, 6}) EXPECT_FALSE(Enabled(item)) << item;
}

// ---- Side walls ----

TEST_F(ThermalScreens, TwoLayerSideWall) {
  // The temperatures listed for the layers are means of their two faces. Layer 1 lies between 1500
  // and 1196.624 °C, mean 1348.312; layer 2 between 1196.624 and the inductor's 50 °C, mean
  // 623.312. A change to either conductivity moves both figures and the loss.
  TwoLayerSideWall();
  // The first Enter closes the warning raised on opening. The form sees only the keys after it, so
  // a lining that raises no warning needs one key fewer.
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, "snap Enter Enter Enter snap Esc Enter"));
  EXPECT_NE(run().Line(0, 18).find("Teplota vrstvy 2 je větší než dovolená! "), std::string::npos);
  EXPECT_EQ(At(1, 5, 7, 42), "Tloušťka kelímku             [m]=    0.150");
  EXPECT_EQ(At(1, 5, 8, 42), "Tepelné ztráty stěnami pece  [kW]   12.415");
  EXPECT_EQ(At(1, 1, 14, 38), "  Ocel                        1500.000");
  EXPECT_EQ(At(1, 1, 15, 38), "1 Korund-magnez    0.100      1348.312");
  EXPECT_EQ(At(1, 1, 16, 38), "2 Azbest           0.050       623.312");
  EXPECT_EQ(At(1, 1, 17, 38), "  Induktor                      50.000");
  EXPECT_EQ(run().beeps(), 1) << "the warning, once";
  // The wall thickness is the sum of the layers, 0.1 + 0.05, and the outer diameter d1v grows by
  // twice that.
  EXPECT_NEAR(project.dimensions.g, 0.15, 1e-12);
  EXPECT_NEAR(project.dimensions.d1v, 0.8, 1e-12);
  EXPECT_NEAR(project.losses.totalHeatLosses, 12.415, 5e-4);
  EXPECT_TRUE(Enabled(7));
  EXPECT_TRUE(Enabled(8));
}

TEST_F(ThermalScreens, OneLayerSideWall) {
  TwoLayerSideWall();
  // The second layer's data is still in the project but must not count. Without the asbestos the
  // loss rises from 12.415 to 66.334 kW, and the remaining layer, permitted up to 1700 °C, raises
  // no warning at 1500 °C.
  project.losses.sideLayerCount = 1;
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, "snap Esc"));
  EXPECT_EQ(At(0, 5, 8, 42), "Tepelné ztráty stěnami pece  [kW]   66.334");
  EXPECT_EQ(run().beeps(), 0);
}

TEST_F(ThermalScreens, FewerSideLayersClearTheDroppedOnes) {
  TwoLayerSideWall();
  project.losses.sideLayerCount = 3;
  // Both layers use material 1, whose permitted 1700 °C lies above tk, so no warning box takes a
  // key from the script.
  Layer(project, Surface::kSideWall, 2, 1, 0.05);
  Layer(project, Surface::kSideWall, 3, 1, 0.05);
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, "Enter \"2\" Enter snap Esc"));
  EXPECT_EQ(At(0, 0, 17, 20), "   Induktor         ");
  EXPECT_EQ(At(0, 0, 18, 20), "                    ");
  // Lowering the count from 3 to 2 blanks the dropped layer's name and thickness but leaves its
  // material number. The wall thickness is then 0.1 + 0.05 again.
  EXPECT_EQ(project.lining.sideLayerNames[2], "");
  EXPECT_EQ(project.lining.sideLayers[2].thickness, 0);
  EXPECT_EQ(project.lining.sideLayers[2].material, 1);
  EXPECT_NEAR(project.dimensions.g, 0.15, 1e-12);
}

// A thickness of 0 is refused and Esc puts the last one back; the wall's
// thickness and the inductor's diameter follow it, not the 0.
TEST_F(ThermalScreens, EscPutsBackARefusedThickness) {
  TwoLayerSideWall();
  // Space closes the opening warning and six Downs lead to the thickness of layer 2. Had the
  // refused 0 been used, g would come out as 0.1 instead of 0.15.
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, R"(Space Down*6 "0" Enter snap Esc)"));
  EXPECT_EQ(At(0, 19, 16, 6), " 0.000") << "refused, the cursor stayed";
  EXPECT_EQ(run().beeps(), 2) << "the warning of opening and the refusal";
  EXPECT_EQ(project.lining.sideLayers[1].thickness, 0.05);
  EXPECT_NEAR(project.dimensions.g, 0.15, 1e-12);
  EXPECT_NEAR(project.dimensions.d1v, 0.8, 1e-12);
  EXPECT_NEAR(project.losses.sideWallLosses, 12.415, 5e-4);
}

// The name must equal a material's name with its trailing blanks.
TEST_F(ThermalScreens, LayerNameMatchesWithTrailingBlanks) {
  TwoLayerSideWall();
  project.losses.sideLayerCount = 1;
  // The first "Azbest" has no trailing blanks and is refused. The second is padded to 13
  // characters, matches material 3 and brings in that material's coefficients, as the A of 0.128
  // shows.
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen,
                  "Enter Enter Enter \"Azbest\" Enter snap \"Azbest       \" Enter Enter Esc Enter"));
  EXPECT_EQ(project.lining.sideLayerNames[0], "Azbest       ");
  EXPECT_EQ(project.lining.sideLayers[0].material, 3);
  EXPECT_EQ(project.lining.sideLayers[0].A, 0.128);
  // Refused at first: the cursor stayed on the name.
  EXPECT_EQ(run().Colours(0, 4, 16), "1e");
}

// A layer count of 0 on opening empties all six layers of the surface,
// even those a loaded project filled.
TEST_F(ThermalScreens, NoLayerCountClearsTheLayersOnOpening) {
  // The pointers lead into the live project, so reading through them after Run shows what the
  // screen did to the arrays, not a copy taken beforehand.
  struct Case {
    void (*screen)(state::ProjectState&);
    Surface surface;
    std::array<std::string, 6>* names;
    std::array<state::LiningLayer, 6>* layers;
  };
  for (const Case& c :
       {Case{thermal::SideWallLossesScreen, Surface::kSideWall, &project.lining.sideLayerNames,
             &project.lining.sideLayers},
        Case{thermal::BottomLossesScreen, Surface::kBottom, &project.lining.bottomLayerNames,
             &project.lining.bottomLayers},
        Case{thermal::LidLossesScreen, Surface::kLid, &project.lining.lidLayerNames, &project.lining.lidLayers}}) {
    // All six layers are filled while the layer count stays 0, so any value left after the run
    // would be one the screen failed to clear.
    for (int i = 1; i <= 6; ++i) Layer(project, c.surface, i, 2, 0.1);
    project.lining.bottomLayerDiameters.fill(0.7);
    ASSERT_TRUE(Run(c.screen, "Esc"));
    // Only the bottom's layers have diameters.
    EXPECT_EQ(project.lining.bottomLayerDiameters[5], c.screen == thermal::BottomLossesScreen ? 0 : 0.7);
    for (size_t i = 0; i < 6; ++i) {
      const state::LiningLayer& r = (*c.layers)[i];
      EXPECT_EQ((*c.names)[i], "") << i;
      EXPECT_EQ(r.A, 0);
      EXPECT_EQ(r.B, 0);
      EXPECT_EQ(r.C, 0);
      EXPECT_EQ(r.material, 0);
      EXPECT_EQ(r.thickness, 0);
    }
  }
}

TEST_F(ThermalScreens, SideWallWithoutDepthSaysSo) {
  TwoLayerSideWall();
  project.dimensions.crucibleDepth = 0;
  // The 4 is a marker: with no depth there is nothing to compute from, and the earlier loss must
  // survive untouched rather than become 0.
  project.losses.sideWallLosses = 4;
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, "snap Esc"));
  EXPECT_EQ(At(0, 5, 8, 28), "Není zadána hloubka kelímku!");
  EXPECT_EQ(project.losses.sideWallLosses, 4);
}

TEST_F(ThermalScreens, ZeroConductivityIsReportedNotComputed) {
  TwoLayerSideWall();
  // The fields are A, B, C, material and thickness. With all three coefficients 0 the conductivity
  // is 0 at any temperature, and the layer's thermal resistance would need a division by it.
  project.lining.sideLayers[1] = {0, 0, 0, 3, 0.05};
  project.losses.sideWallLosses = 4;
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, "snap Enter Enter Enter Esc Enter"));
  EXPECT_NE(run().Line(0, 18).find("Nulová tepelná vodivost vrstvy 2"), std::string::npos);
  EXPECT_EQ(project.losses.sideWallLosses, 4);
}

// ---- Loss modes ----

TEST_F(ThermalScreens, EnteredShareOfTheSupplyPower) {
  // An entered share is turned into kilowatts through the supply power: 12 % of 400 is 48. The
  // other two surfaces have no losses here, so the total is 48 as well.
  project.input.supplyPower = 400;
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, "F1 snap Down Enter Enter \"12\" Enter snap Esc"));
  EXPECT_EQ(At(0, 48, 2, 13), "     Výpočtem");
  EXPECT_EQ(At(0, 48, 3, 13), "     Zadané  ");
  EXPECT_EQ(At(1, 5, 3, 40), "Podíl ztrát z výkonu zdroje[%]=   12.000");
  EXPECT_EQ(At(1, 5, 4, 31), "Ztr. bočními stěnami pece [kW]=");
  EXPECT_EQ(project.losses.sideWallLossMode, K("Zadané"));
  EXPECT_DOUBLE_EQ(project.losses.sideWallLosses, 48);
  EXPECT_DOUBLE_EQ(project.losses.totalHeatLosses, 48);
  EXPECT_TRUE(Enabled(8));
}

TEST_F(ThermalScreens, MeltingRateModeOffersOnlyComputedLosses) {
  project.input.calcMode = K(kMeltingMode);
  // The entered mode is stored beforehand so that the change to the computed one must come from
  // the screen. An entered loss is a share of the supply power, and in this mode the list offers
  // only the computed choice, its second row being blank.
  project.losses.bottomLossMode = K("Zadané");
  ASSERT_TRUE(Run(thermal::BottomLossesScreen, "F1 snap Esc Esc"));
  EXPECT_EQ(project.losses.bottomLossMode, K("Výpočtem"));
  EXPECT_EQ(At(0, 48, 2, 13), "     Výpočtem");
  EXPECT_EQ(At(0, 48, 3, 13), "             ");
}

// The bottom alone makes the total available, not the electrical step.
TEST_F(ThermalScreens, BottomLossesAloneEnableOnlyTheTotal) {
  project.input.supplyPower = 100;
  project.losses.bottomLossMode = K("Zadané");
  // On opening, the share is worked back from the stored loss: 5 kW of 100 kW shows as 5 %.
  project.losses.bottomLosses = 5;
  ASSERT_TRUE(Run(thermal::BottomLossesScreen, "snap Esc"));
  EXPECT_EQ(At(0, 5, 3, 40), "Podíl ztrát z výkonu zdroje[%]=    5.000");
  EXPECT_TRUE(Enabled(7));
  EXPECT_FALSE(Enabled(8));
}

// ---- Bottom ----

TEST_F(ThermalScreens, TwoLayerBottom) {
  // Here too the listed temperatures are means of the two faces. Layer 1 runs from 1500 to
  // 1276.212 °C, mean 1388.106, and layer 2 from there to the surroundings at 20 °C, mean 648.106.
  TwoLayerBottom();
  ASSERT_TRUE(Run(thermal::BottomLossesScreen, "snap Esc"));
  EXPECT_EQ(At(0, 5, 4, 13), "Teplota okolí");
  EXPECT_EQ(At(0, 5, 7, 33), "Vnější průměr kelímku        [m]=");
  EXPECT_EQ(At(0, 5, 8, 42), "Tepelné ztráty dnem pece    [kW]=    1.557");
  EXPECT_EQ(At(0, 1, 15, 38), "1 Korund-magnez 0.150  0.600  1388.106");
  EXPECT_EQ(At(0, 1, 16, 38), "2 Sibral        0.050  0.900   648.106");
  EXPECT_EQ(At(0, 1, 17, 8), "  okolí ");
  EXPECT_EQ(run().beeps(), 0);
}

TEST_F(ThermalScreens, FewerBottomLayersHideButKeepTheRest) {
  TwoLayerBottom();
  project.losses.bottomLayerCount = 4;
  Layer(project, Surface::kBottom, 3, 1, 0.001);
  Layer(project, Surface::kBottom, 4, 1, 0.001);
  project.lining.bottomLayerDiameters[2] = project.lining.bottomLayerDiameters[3] = 0.9;
  // The count goes to 2 and back to 4. Unlike the side wall, the bottom only hides the dropped
  // layers, so their names, thicknesses and diameters return without being typed again.
  ASSERT_TRUE(Run(thermal::BottomLossesScreen, "Enter \"2\" Enter snap Up \"4\" Enter snap Esc"));
  EXPECT_EQ(At(0, 5, 8, 42), "Tepelné ztráty dnem pece    [kW]=    1.557");
  EXPECT_EQ(At(0, 0, 18, 20), "                    ");
  EXPECT_EQ(At(1, 1, 17, 22), "3 Korund-magnez 0.001 ");
  EXPECT_EQ(At(1, 1, 18, 22), "4 Korund-magnez 0.001 ");
  EXPECT_EQ(project.lining.bottomLayerNames[3], "Korund-magnez");
  EXPECT_EQ(project.lining.bottomLayerDiameters[3], 0.9);
}

// ---- Lid and melt surface ----

TEST_F(ThermalScreens, OneLayerLid) {
  // The total weighs the two losses by the opening time of 10 %: 0.9 * 4.002 + 0.1 * 43.562 =
  // 7.958 kW. The layer's 710 °C is the mean of the slag's 1400 and the surroundings' 20.
  OneLayerLid();
  ASSERT_TRUE(Run(thermal::LidLossesScreen, "snap Enter Enter snap Esc Enter"));
  EXPECT_EQ(At(1, 5, 6, 36), "Teplota strusky       [°C]= 1400.000");
  EXPECT_EQ(At(1, 5, 9, 51), "Tepelné ztráty víkem pece            [kW]=    4.002");
  EXPECT_EQ(At(1, 5, 10, 51), "Tepelné ztráty zářením               [kW]=   43.562");
  EXPECT_EQ(At(1, 5, 11, 51), "Celkové ztráty víkem a zářením       [kW]=    7.958");
  EXPECT_EQ(At(1, 1, 15, 38), "1 BJ 13/1.3        0.100       710.000");
  EXPECT_EQ(At(1, 3, 14, 7), "struska");
  EXPECT_EQ(run().beeps(), 1);
  EXPECT_NE(run().Line(0, 18).find("Teplote vrstvy 1 je větší než dovolená! "), std::string::npos);
}

TEST_F(ThermalScreens, EmissivityHintAndOpeningTimeLimits) {
  OneLayerLid();
  // Starting from 0.8 shows that the 0.5 found after the run was put in by the hint.
  project.losses.emissivity = 0.8;
  // Past the warning of opening and fields 1, 4 and 5, to the emissivity;
  // the hint; then the opening time 100, refused.
  ASSERT_TRUE(Run(thermal::LidLossesScreen, R"(Enter Enter Enter Enter F1 snap Enter Enter "100" Enter Esc)"));
  ExpectFrame(0, 43, 2, 77, " Emisivita ");
  EXPECT_EQ(At(0, 44, 3, 32), "Doporučená emisivita strusky:0.5");
  EXPECT_EQ(project.losses.emissivity, 0.5);
  EXPECT_EQ(project.losses.openingTime, 10);
  // 100 is refused and Esc put 10 back; the losses are those of ε = 0.5, τ = 10 %.
  EXPECT_NEAR(project.losses.lidSurfaceLosses, 7.958, 5e-4);
}

// 0 and 100 are refused and keep the cursor on the opening time; 99.99 %
// leaves almost the radiation alone. The slag follows tk on reopening.
TEST_F(ThermalScreens, OpeningTimeLimitsAndTheSlagFollowsTk) {
  OneLayerLid();
  project.lining.materials[4].tmax = 5000;  // no warnings in the way
  // The box is out of the way, so the four Enters all go to the form. At 99.99 % the total is
  // 0.0001 * 4.002 + 0.9999 * 43.562 = 43.558 kW.
  ASSERT_TRUE(Run(thermal::LidLossesScreen, R"(Enter Enter Enter Enter "0" Enter "100" Enter "99.99" Enter snap Esc)"));
  EXPECT_NEAR(project.losses.openingTime, 99.99, 1e-9);
  EXPECT_EQ(At(0, 5, 11, 51), "Celkové ztráty víkem a zářením       [kW]=   43.558");

  // The second run uses the same project, with only tk changed. The slag must be worked out afresh
  // on opening as 1600 - 100 = 1500 °C and not kept from the first visit.
  project.input.tk = 1600;
  ASSERT_TRUE(Run(thermal::LidLossesScreen, "snap Esc"));
  EXPECT_EQ(At(0, 5, 6, 36), "Teplota strusky       [°C]= 1500.000");
}

// ---- Permitted-temperature warnings ----

// The computation runs on opening (three times) and from every field left,
// but each surface warns of an overheated layer once a visit: the Space that
// closes the box is the only key it takes, the keys after it reach the form
// once each, and the loss mode is left as it was.
TEST_F(ThermalScreens, OneWarningPerVisitAndTheNextKeysReachTheForm) {
  struct Case {
    void (*screen)(state::ProjectState&);
    const char* warning;
  };
  for (const Case& c : {Case{thermal::SideWallLossesScreen, "Teplota vrstvy 2 je větší než dovolená! "},
                        Case{thermal::BottomLossesScreen, "Teplota vrstvy 2 je větší než dovolená! "},
                        Case{thermal::LidLossesScreen, "Teplote vrstvy 1 je větší než dovolená! "}}) {
    SCOPED_TRACE(c.warning);
    // The linings are laid again for each case, because the screen run before worked on the same
    // project.
    TwoLayerSideWall();
    TwoLayerBottom();
    project.lining.materials[3].tmax = 500;  // the bottom's "Sibral" at 1276 °C
    OneLayerLid();
    // The snapshots show the box, the form after Space, the form after two Downs, and the screen
    // after leaving. The warning may stand only in the first, although the computation runs again
    // in between.
    ASSERT_TRUE(Run(c.screen, "snap Space snap Down Down snap Esc snap"));
    EXPECT_NE(run().Line(0, 18).find(c.warning), std::string::npos);
    for (const size_t snap : {1, 2, 3}) EXPECT_EQ(Screen(snap).find("dovolená"), std::string::npos) << snap;
    EXPECT_EQ(run().Colours(2, 41, 5), "1e") << "two Downs took the cursor to field 5";
    EXPECT_EQ(run().beeps(), 1);
    EXPECT_EQ(project.losses.sideWallLossMode, K("Výpočtem"));
    EXPECT_EQ(project.losses.bottomLossMode, K("Výpočtem"));
    EXPECT_EQ(project.losses.lidLossMode, K("Výpočtem"));
  }
}

// Another temperature is another result, and warns again; the same value
// typed again does not.
TEST_F(ThermalScreens, ANewResultWarnsAgain) {
  TwoLayerSideWall();
  // Space closes the opening warning and 60 goes into the inductor temperature, which gives a new
  // result and a second box. Typing 60 again changes nothing, so the run ends with two beeps, not
  // three.
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, R"(Space Down Down "60" Enter snap Space Up "60" Enter snap Esc)"));
  EXPECT_NE(run().Line(0, 18).find("Teplota vrstvy 2 je větší než dovolená! "), std::string::npos);
  EXPECT_EQ(Screen(1).find("dovolená"), std::string::npos);
  EXPECT_EQ(run().beeps(), 2);
  EXPECT_EQ(project.losses.inductorTemperature, 60);
}

// ---- Temperature chart ----

// 50 °C a cell from column 40, one pixel row 8 below the row's top; 2000 °C
// runs past the arrow to the window's edge.
TEST_F(ThermalScreens, ChartBarsOnAllThreeScreens) {
  TwoLayerSideWall();
  project.losses.sideLayerCount = 1;
  project.lining.sideLayers[0].thickness = 0.2;
  TwoLayerBottom();
  project.losses.bottomLayerCount = 1;
  OneLayerLid();
  // The lid's layer is set by hand to material 1 with that material's coefficients. All three
  // screens then rest on one material, and raising its single limit below keeps every one of them
  // free of warnings.
  project.lining.lidLayers[0] = {4.826, -0.00326, 1.27e-6, 1, 0.1};
  project.lining.lidLayerNames[0] = project.lining.materialNames[0];
  project.losses.inductorTemperature = 50;
  project.lining.materials[0].tmax = 5000;  // no warnings in the way
  // The last pixel a bar can reach, 615, is the same bound that BarEnd stops at.
  constexpr int kClientEdge = 77 * 8 - 1;
  for (const double tk : {1500.0, 2000.0, 2100.0}) {
    project.input.tk = tk;
    for (const auto screen : {thermal::SideWallLossesScreen, thermal::BottomLossesScreen, thermal::LidLossesScreen}) {
      ASSERT_TRUE(Run(screen, "snap Esc"));
      const double inner = screen == thermal::LidLossesScreen ? tk - 100 : tk;
      // At 1500 °C the bar ends at (40 + 30) * 8 = 560, and for the lid's 1400 °C at 544. At 2000
      // °C the formula gives 640, which is cut to 615.
      EXPECT_EQ(BarEnd(0, 14), std::min((40 + static_cast<int>(inner / 50)) * 8, kClientEdge)) << tk;
      // The pixels just above and below the bar must be dark, which proves it is one pixel high.
      EXPECT_NE(Pixel(0, 330, 14 * 14 + 7), 7);
      EXPECT_NE(Pixel(0, 330, 14 * 14 + 9), 7);
      // The inductor at 50 °C reaches one cell; the surroundings at 20 °C none.
      EXPECT_EQ(BarEnd(0, 16), screen == thermal::SideWallLossesScreen ? 41 * 8 : 320);
      // The chart's horizontal line runs from x = 8 to x = 605; the pixel after its end must be
      // dark.
      EXPECT_EQ(Pixel(0, 8, 13 * 14 + 6), 7);
      EXPECT_EQ(Pixel(0, 75 * 8 + 5, 13 * 14 + 6), 7);
      EXPECT_NE(Pixel(0, 75 * 8 + 6, 13 * 14 + 6), 7);
    }
  }
}

// ---- Material table ----

TEST_F(ThermalScreens, MaterialListAndItsEditor) {
  TwoLayerSideWall();
  project.losses.sideLayerCount = 1;
  // To the name field, F1, row 2, F6: the name is typed anew without its
  // blanks, B and C in the units shown; then row 2 is chosen.
  ASSERT_TRUE(Run(thermal::SideWallLossesScreen, R"(Enter Enter Enter F1 snap Down F6
        "Křemelina" Enter Enter "7" Enter "3" Enter "900" snap Enter snap Enter snap Enter Enter Esc Enter)"));
  EXPECT_EQ(At(0, 4, 3, 68), " Lp.  materiál          A       B*1e-4      C*1e-6   Tepl. dov. [°C]");
  EXPECT_EQ(At(0, 4, 5, 63), "  1   Korund-magnez   4.826000  -32.60000     1.270        1700");
  EXPECT_EQ(At(0, 4, 6, 63), "  2   Křemelina       1.450000   -5.10000     0.908        1500");
  EXPECT_NE(run().Line(0, 23).find("F6-Editace tepelných parametrů materiálů"), std::string::npos);
  // The small form's fields in yellow on black.
  EXPECT_EQ(run().Colours(1, 27, 7), "e0");
  EXPECT_EQ(At(2, 4, 6, 63), "  2   Křemelina       1.450000    7.00000     3.000         900");
  EXPECT_EQ(project.lining.materialNames[1], K("Křemelina    ")) << "its ř typed, its blanks put back";
  // The form takes B in units of 1e-4 and C in units of 1e-6, so the typed 7 and 3 are stored as
  // 7e-4 and 3e-6.
  EXPECT_DOUBLE_EQ(project.lining.materials[1].B, 7e-4);
  EXPECT_DOUBLE_EQ(project.lining.materials[1].C, 3e-6);
  EXPECT_EQ(project.lining.materials[1].tmax, 900);
  // Choosing the row copies the edited name and coefficients into the layer, so the layer's own
  // record must hold the new B as well.
  EXPECT_EQ(project.lining.sideLayerNames[0], K("Křemelina    "));
  EXPECT_EQ(project.lining.sideLayers[0].B, 7e-4);
  EXPECT_EQ(run().Line(3, 23).find("F6-"), std::string::npos);
}

// ---- Estimate and total ----

TEST_F(ThermalScreens, EstimateSplitsOnlyWhatChanged) {
  project.input.supplyPower = 500;
  // The 12 does not fit the 75 : 10 : 15 split. It proves that a visit without a change leaves
  // losses entered elsewhere alone.
  project.losses.sideWallLosses = 12;
  ASSERT_TRUE(Run(thermal::HeatLossEstimateScreen, "Esc"));
  EXPECT_EQ(project.losses.sideWallLosses, 12);
  // With 80 typed, the remaining 20 % of 500 kW is lost, 100 kW in all. It is shared out as 75 for
  // the side wall, 10 for the bottom and 15 for the lid and surface.
  ASSERT_TRUE(Run(thermal::HeatLossEstimateScreen, "\"80\" Enter snap Esc"));
  EXPECT_EQ(At(0, 18, 5, 41), "Celkové tepelné ztráty    [kW]=    100.00");
  EXPECT_DOUBLE_EQ(project.losses.sideWallLosses, 75);
  EXPECT_DOUBLE_EQ(project.losses.bottomLosses, 10);
  EXPECT_DOUBLE_EQ(project.losses.lidSurfaceLosses, 15);
  EXPECT_TRUE(Enabled(7));
  EXPECT_TRUE(Enabled(8));
}

TEST_F(ThermalScreens, TotalHeatLosses) {
  // The total is 30 + 5 + 10 = 45 kW, which is 9 % of the 500 kW supply.
  project.losses.sideWallLosses = 30;
  project.losses.bottomLosses = 5;
  project.losses.lidSurfaceLosses = 10;
  project.input.supplyPower = 500;
  ASSERT_TRUE(Run(thermal::TotalHeatLossesScreen, "snap Enter"));
  EXPECT_EQ(At(0, 16, 8, 46), "Celkové tepelné ztráty          [kW]=    45.00");
  EXPECT_EQ(At(0, 16, 9, 46), "Podíl ztrát z výkonu zdroje      [%]=     9.00");

  // A share of no supply power cannot be computed, so a dash is shown and 0 stored in place of the
  // earlier 9.
  project.input.supplyPower = 0;
  ASSERT_TRUE(Run(thermal::TotalHeatLossesScreen, "snap Enter"));
  EXPECT_EQ(At(0, 16, 9, 46), "Podíl ztrát z výkonu zdroje      [%]=        -");
  EXPECT_EQ(project.losses.totalLossShare, 0);

  project.input.calcMode = K(kMeltingMode);
  // In the melting mode the share's row stays blank and the stored value is not touched, which the
  // marker 3 shows.
  project.losses.totalLossShare = 3;
  ASSERT_TRUE(Run(thermal::TotalHeatLossesScreen, "snap Enter"));
  EXPECT_EQ(At(0, 16, 9, 46), std::string(46, ' '));
  EXPECT_EQ(project.losses.totalLossShare, 3);
}

}  // namespace
