/*
 * Checks the choice of an inductor's conductor on two levels: ConductorTest calls the catalogue
 * and geometry functions directly, while ConductorScreen plays scripted keys into the screen and
 * then examines its snapshots and the shared project record. In a script, snap stores a picture,
 * counted from 0, and Esc leaves the form. The path followed runs from a typed or catalogued
 * profile through wall, height and spacing to the winding, whose height and copper filling replace
 * l1 and Kcu on leaving. Because project is global and keeps its values between two runs of one
 * test, the loops set the profile again before they run the screen.
 */
#include "electrical/conductor_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/record.h"
#include "electrical/conductor.h"
#include "tests/support/screen_test.h"
#include "ui/form.h"

namespace {

using app::project;

TEST(ConductorTest, CataloguesAsTheirListsShowThem) {
  const auto bars = electrical::CatalogueLines(1);
  ASSERT_EQ(bars.size(), 19u);
  EXPECT_EQ(bars[0], " lz [m]   h [m]    dv [m]   drg [m] ");
  EXPECT_EQ(bars[18], "  0.0500   0.0540   0.0360   0.0110 ");
  const auto tubes = electrical::CatalogueLines(2);
  ASSERT_EQ(tubes.size(), 176u);
  EXPECT_EQ(tubes[0], " lz [m]   h [m]    lzw [m]  hv [m]   drg[m] ");
  EXPECT_EQ(tubes[1], " 0.008    0.008    0.006    0.006    0.0010 ");
  EXPECT_EQ(tubes[2], " 0.0086   0.005    0.0056   0.002    0.0015 ");
  EXPECT_EQ(tubes[175], " 0.072    0.034    0.068    0.030    0.0020 ");
  const auto rounds = electrical::CatalogueLines(3);
  ASSERT_EQ(rounds.size(), 7u);
  EXPECT_EQ(rounds[0], "  lz [m]   dv [m]   drg [m] ");
  EXPECT_EQ(rounds[6], "  0.100    0.085    0.0075");
  EXPECT_TRUE(electrical::CatalogueLines(4).empty());

  // Each shown row agrees with what it sets: to the shown four decimals,
  // but for the bar whose wall is made thicker than catalogued.
  for (size_t k = 0; k < electrical::kBarCatalogue.size(); ++k) {
    // The table counts from 0 and has no heading, so entry k is row k + 1 of the list.
    const auto& row = electrical::kBarCatalogue[k];
    double lz, h, dv, drg;
    ASSERT_EQ(std::sscanf(std::string(row.text).c_str(), "%lf %lf %lf %lf", &lz, &h, &dv, &drg), 4);
    EXPECT_EQ(lz, row.lz) << k;
    EXPECT_EQ(h, row.h) << k;
    EXPECT_EQ(dv, row.dv) << k;
    // Row 10 is the exception named above; its wall is compared separately after the loop.
    if (k + 1 != 10) {
      // Half a unit of the fourth decimal is the most that rounding can hide. Row 7 sits right on
      // that limit, with a wall of 0.01125, so the extra 1e-12 absorbs the floating-point error.
      EXPECT_NEAR(drg, row.drg, 0.00005 + 1e-12) << k;
    }
  }
  EXPECT_EQ(electrical::CatalogueRow(1, 10)->drg, 0.0128);
  for (const auto& row : electrical::kRoundTubeCatalogue) {
    double lz, dv, drg;
    ASSERT_EQ(std::sscanf(std::string(row.text).c_str(), "%lf %lf %lf", &lz, &dv, &drg), 3);
    EXPECT_EQ(lz, row.lz);
    EXPECT_EQ(dv, row.dv);
    // The listed wall has to follow from the two diameters: row 6 gives (0.100 − 0.085)/2 =
    // 0.0075.
    EXPECT_NEAR(drg, (row.lz - row.dv) / 2, 1e-12);
  }
  const auto& tube = electrical::kTubeCatalogue;
  // Equal outer heights may stand side by side, since the comparison is strict; only a step back
  // in lz fails.
  EXPECT_TRUE(std::is_sorted(tube.begin(), tube.end(), [](const auto& a, const auto& b) { return a.lz < b.lz; }));

  // What a row sets.
  const auto bar = *electrical::CatalogueRow(1, 7);
  EXPECT_EQ(bar.lz, 0.016);
  EXPECT_EQ(*bar.dw, 0.0135);
  EXPECT_EQ(bar.drg, 0.01125);
  // h and dw are optional, and an absent one tells that the profile has no such catalogue value. A
  // bar brings dw and no h, a rectangular tube h and no dw, because its dw is worked out from the
  // channel.
  EXPECT_FALSE(bar.h);
  const auto rect = *electrical::CatalogueRow(2, 2);
  EXPECT_EQ(rect.lz, 0.0086);
  EXPECT_EQ(*rect.h, 0.005);
  // Both sides of the tube agree on this wall: (0.0086 − 0.0056)/2 and (0.005 − 0.002)/2.
  EXPECT_DOUBLE_EQ(rect.drg, 0.0015);
  EXPECT_FALSE(rect.dw);
  EXPECT_DOUBLE_EQ(electrical::CatalogueRow(3, 2)->drg, 0.004);
  // The list has 175 tubes, so 176 is the first number past its end. Row 0 would be the heading,
  // and there is no profile 4; these give an empty result too.
  EXPECT_FALSE(electrical::CatalogueRow(2, 176));
  EXPECT_FALSE(electrical::CatalogueRow(1, 0));
  EXPECT_FALSE(electrical::CatalogueRow(4, 1));
}

TEST(ConductorTest, WindingGeometryOfEachProfile) {
  electrical::GeometryInputs in{.profile = 2,
                                .turns = 10,
                                .branches = 1,
                                .drg = 0.002,
                                .lz = 0.020,
                                .turnSpacing = 0.005,
                                .dw = 0,
                                .h = 0.015,
                                .d1v = 0.6};
  auto g = *electrical::ConductorGeometry(in);
  EXPECT_NEAR(g.dw, 0.013037, 5e-7);
  // This is the hydraulic diameter 2ab/(a + b) of the rectangular channel, whose sides are 0.020 −
  // 2·0.002 = 0.016 and 0.015 − 2·0.002 = 0.011.
  EXPECT_DOUBLE_EQ(g.dw, 2 * 0.016 * 0.011 / 0.027);
  // Ten turns count as eleven conductor heights and ten gaps: 11·0.020 + 10·0.005 = 0.27. The
  // copper share is then 0.22/0.27 = 0.8148.
  EXPECT_DOUBLE_EQ(g.windingHeight, 0.27);
  EXPECT_NEAR(g.KcuComputed, 0.8148, 5e-5);
  EXPECT_DOUBLE_EQ(g.turnMeanDiameter, 0.615);
  // The first factor, 0.027, is half the channel's inner perimeter of 2·(0.016 + 0.011), so half
  // of the wetted wall counts as cooled surface.
  EXPECT_DOUBLE_EQ(g.cooledSurface, (0.015 + 0.020 - 0.008) * std::numbers::pi * 10 * 0.615);
  EXPECT_DOUBLE_EQ(g.d1z, 0.63);
  EXPECT_EQ(g.channelHydraulicDiameter, g.dw);

  in.branches = 2;
  // A second branch doubles the conductor heights but not the gaps: 0.44 + 0.05 = 0.49.
  EXPECT_DOUBLE_EQ(electrical::ConductorGeometry(in)->windingHeight, 11 * 0.02 * 2 + 10 * 0.005);

  in = {.profile = 3,
        .turns = 10,
        .branches = 1,
        .drg = 0.002,
        .lz = 0.020,
        .turnSpacing = 0.005,
        .dw = 9,
        .h = 0,
        .d1v = 0.6};
  g = *electrical::ConductorGeometry(in);
  // The 9 entered for dw must be ignored, as a round tube's bore is fixed by 0.020 − 2·0.002. A
  // leftover dw from another profile therefore cannot spoil the result.
  EXPECT_DOUBLE_EQ(g.dw, 0.016) << "derived from lz and drg";
  EXPECT_DOUBLE_EQ(g.turnMeanDiameter, 0.6 + 0.004 + 0.016);
  // Here too half the channel's circumference counts, π·0.016/2, times the length of ten turns of
  // mean diameter 0.62.
  EXPECT_DOUBLE_EQ(g.cooledSurface, std::numbers::pi * std::numbers::pi * 0.016 * 10 * 0.62 / 2);
  EXPECT_DOUBLE_EQ(g.d1z, 0.64);
  in.profile = 1;
  in.dw = 0.012;
  EXPECT_EQ(electrical::ConductorGeometry(in)->dw, 0.012) << "as entered";

  // Nothing without a profile or one of its dimensions, or where a divisor is 0.
  for (auto change : std::initializer_list<void (*)(electrical::GeometryInputs&)>{
           [](auto& i) { i.profile = 0; }, [](auto& i) { i.drg = 0; }, [](auto& i) { i.lz = 0; },
           [](auto& i) { i.turnSpacing = 0; }, [](auto& i) { i.profile = 2, i.h = 0; },
           [](auto& i) { i.profile = 2, i.h = 1.5, i.lz = 0.5, i.drg = 0.5; }, [](auto& i) { i.turns = -3; }}) {
    // A fresh copy of valid inputs keeps the cases independent. The one with h 1.5 and lz and drg
    // 0.5 has channel sides of 0.5 and −0.5, whose sum, the divisor of dw, is 0. With −3 turns the
    // height would come out as −2·0.02 − 3·0.005 = −0.055.
    electrical::GeometryInputs bad = in;
    change(bad);
    EXPECT_FALSE(electrical::ConductorGeometry(bad));
  }

  // The arguments are the winding height, l2 and d2. A winding is too short when it is below l2
  // and also below half of d2: 0.2 is less than 0.5 and than 0.25.
  EXPECT_TRUE(electrical::WindingTooShort(0.2, 0.5, 0.5));
  // The limit itself passes: 0.2 equals half of 0.4 and is not below it.
  EXPECT_FALSE(electrical::WindingTooShort(0.2, 0.5, 0.4)) << "half the crucible";
  EXPECT_FALSE(electrical::WindingTooShort(0.6, 0.5, 2));
  EXPECT_FALSE(electrical::WindingTooShort(0, 0.5, 2)) << "no winding yet";
}

class ConductorScreen : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    // The base set-up comes first so that nothing it does can overwrite the values below.
    ScreenTest::SetUp();
    project.conductor.turnCount = 10;
    project.conductor.parallelBranches = 1;
    project.electrical.Kcu = 0.8;
    project.dimensions.l1 = 0.3;
    project.dimensions.l2 = 0.25;
    project.dimensions.d2 = 0.3;
    project.dimensions.d1v = 0.5;
    project.input.drgOpt = 0.0035;
  }
  bool Run(std::string_view keys) { return ScreenTest::Run(electrical::ConductorChoiceScreen, keys); }
  // The colours of the pixels of a client rectangle.
  std::set<int> Colours(size_t snap, int x1, int y1, int x2, int y2) {
    std::set<int> colours;
    // The limits are inclusive. The picture is 640 pixels wide, and the client area starts one
    // character cell, 8 by 14 pixels, in from the corner, hence the offsets 14 and 8.
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        colours.insert(run().snapshots().at(snap).pixels.at(static_cast<size_t>((14 + y) * 640 + 8 + x)));
    return colours;
  }
};

TEST_F(ConductorScreen, RoundTubeTypedInGivesTheWinding) {
  // The values go to profile, wall, height and spacing in that order. Snapshot 0 shows the
  // untouched form, 1 the finished winding and 2 the screen after leaving.
  ASSERT_TRUE(Run(R"(snap "3" Enter "0.002" Enter "0.02" Enter "0.005" Enter snap Esc snap)"));
  EXPECT_NE(run().Line(0, 0).find(" Výběr vodiče "), std::string::npos);
  EXPECT_EQ(At(0, 2, 1, 20), "Číslo profilu:     0");
  EXPECT_EQ(At(0, 4, 4, 25), "Počet závitů  [-]=   10.0");
  EXPECT_EQ(At(0, 4, 5, 25), "Poč.par.větví [-]=      1");
  EXPECT_EQ(At(0, 4, 6, 25), "Výška vodiče  [m]~ 0.0218");  // 0.3·0.8/11
  // The gaps share what the copper leaves of l1: 0.3·(1 − 0.8)/10 = 0.006.
  EXPECT_EQ(At(0, 4, 7, 25), "Mez. mezi záv.[m]~ 0.0060");
  EXPECT_EQ(At(0, 4, 8, 25), "Výšk.vinutí l1[m]= 0.3000");
  EXPECT_EQ(At(0, 4, 11, 25), "drg optimální [m]= 0.0035");
  // Row 8 shows the l1 designed earlier, while rows 19 and 20 belong to the winding of the chosen
  // conductor and stay at zero until it is computed.
  EXPECT_EQ(At(0, 4, 19, 25), "Výšk.vinutí l1[m]= 0.0000");
  EXPECT_EQ(At(0, 4, 20, 25), "Čin.plnění Kcu[-]= 0.0000");
  EXPECT_NE(run().Line(0, 23).find("F2-Rozměry vodičů"), std::string::npos);
  EXPECT_EQ(At(1, 23, 19, 6), "0.2700");
  EXPECT_EQ(At(1, 23, 20, 6), "0.8148");
  EXPECT_EQ(At(1, 4, 15, 26), std::string(26, ' ')) << "profile 3 hides dw and h";
  // The field is hidden for a round tube, yet dw is still derived and stored: 0.02 − 2·0.002.
  EXPECT_DOUBLE_EQ(project.conductor.dw, 0.016);
  // Left: the winding is the inductor now.
  EXPECT_DOUBLE_EQ(project.dimensions.l1, 0.27);
  EXPECT_DOUBLE_EQ(project.electrical.Kcu, 0.22 / 0.27);
  // The ratio must be renewed along with l1, or it would still describe the former 0.3 m inductor.
  EXPECT_DOUBLE_EQ(project.dimensions.l1l2Ratio, 0.27 / 0.25);
  for (int item : {10, 11, 13, 14, 15}) EXPECT_TRUE(Enabled(item)) << item;
  EXPECT_FALSE(Enabled(12));
  // F2 opens the catalogue on this form alone, so leaving has to release the key as well as clear
  // its hint from the bottom line.
  EXPECT_TRUE(ui::IsNoAction(ui::fKeyHandler[2]));
  EXPECT_EQ(run().Line(2, 23).find("Rozměry"), std::string::npos);
}

// A negative wall from the input values' wider field is refused here too:
// the cursor stays on it until a positive one is typed.
TEST_F(ConductorScreen, ANegativeWallIsRefused) {
  project.conductor.profileNumber = 3;
  project.input.drg = -0.002;
  // The first Enter accepts the preset profile 3 and the second offers the stored −0.002, which is
  // refused. The typed 0.002 therefore lands in the wall field and not in lz.
  ASSERT_TRUE(Run(R"(Enter Enter "0.002" Enter "0.02" Enter "0.005" Enter Esc)"));
  EXPECT_GE(run().beeps(), 1) << "refused";
  EXPECT_DOUBLE_EQ(project.input.drg, 0.002);
  EXPECT_DOUBLE_EQ(project.conductor.lz, 0.02);
}

TEST_F(ConductorScreen, TubeFromTheCatalogue) {
  project.conductor.profileNumber = 2;
  project.dimensions.l2 = 0.5;
  project.dimensions.d2 = 0.6;
  // Row 2 of the list: lz 0.0086, h 0.005, hv 0.002.
  ASSERT_TRUE(Run(R"(snap F2 snap Down Enter snap Enter Enter Enter "0.005" Enter snap Enter Esc Enter)"));
  EXPECT_EQ(At(0, 4, 15, 25), "h             [m]= 0.0000") << "profile 2 shows h";
  ExpectFrame(1, 30, 15, 77, "");
  EXPECT_NE(run().Line(1, 16).find(" lz [m]   h [m]    lzw [m]  hv [m]   drg[m] "), std::string::npos);
  EXPECT_EQ(At(2, 23, 12, 6), "0.0015");
  EXPECT_EQ(At(2, 23, 13, 6), "0.0086");
  EXPECT_EQ(At(2, 23, 15, 6), "0.0050");
  // Choosing a row fills in the dimensions but leaves the winding at zero until the fields have
  // been gone through with Enter.
  EXPECT_EQ(At(2, 23, 19, 6), "0.0000") << "the list computes nothing";
  // 11·0.0086 + 10·0.005 = 0.1446 m: shorter than the metal and half the crucible.
  EXPECT_NE(Screen(3).find("Výška vinutí l1 je příliš malá, změň lz nebo mezizávitovou vzdálenost !"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(project.electrical.windingHeight, 11 * 0.0086 + 10 * 0.005);
  // The catalogued tube has a 0.0056 by 0.002 channel, so dw becomes about 0.00295.
  EXPECT_DOUBLE_EQ(project.conductor.dw, 2 * (0.0086 - 0.003) * (0.005 - 0.003) / (0.0136 - 0.006));
}

// Two branches of the 20 × 15 mm tube with a 2 mm wall; h refused at 2·drg.
TEST_F(ConductorScreen, TypedTubeInTwoBranches) {
  project.conductor.parallelBranches = 2;
  ASSERT_TRUE(Run(R"("2" Enter "0.002" Enter "0.02" Enter "0.005" Enter "0.004" Enter "0.015" Enter snap Esc)"));
  // With a 0.002 wall, an h of 0.004 would leave a channel of no height, so the limit itself is
  // refused and the cursor waits for 0.015.
  EXPECT_DOUBLE_EQ(project.conductor.h, 0.015);
  EXPECT_NEAR(project.conductor.dw, 0.013037, 5e-7);
  EXPECT_DOUBLE_EQ(project.electrical.windingHeight, 11 * 0.02 * 2 + 10 * 0.005);
  EXPECT_EQ(At(0, 23, 19, 6), "0.4900");
  EXPECT_DOUBLE_EQ(project.conductor.d1z, 0.5 + 2 * 0.015);
}

TEST_F(ConductorScreen, BarRowTenAndTheChecks) {
  project.conductor.profileNumber = 1;
  // Row 10, then lz below dw refused, dw refused at lz, h never asked.
  ASSERT_TRUE(Run(R"(F2 Down*9 Enter Enter Enter "0.01" Enter "0.03" Enter "0.004" Enter
                     "0.03" Enter "0.015" Enter snap Esc)"));
  // The list opens on row 1, so nine steps down reach row 10, and its thickened wall must arrive
  // in the record.
  EXPECT_EQ(project.input.drg, 0.0128);
  EXPECT_EQ(project.conductor.lz, 0.03) << "0.01 is not above dw 0.018";
  EXPECT_EQ(project.conductor.turnSpacing, 0.004);
  // The rule that dw lies below lz is enforced from both fields: lz is tested against the
  // catalogued dw, and later dw against the new lz, equality being refused.
  EXPECT_EQ(project.conductor.dw, 0.015) << "0.03 is not below lz";
  EXPECT_EQ(At(0, 4, 15, 25), "dv            [m]= 0.0150");
}

TEST_F(ConductorScreen, ProfileChooserAndRefusedProfiles) {
  struct Case {
    const char* keys;
    int profile;
  };
  // From no profile the chooser starts on 1, and Left and Right wrap around: Left gives 3, and
  // Right after End gives 1. Esc drops the selection.
  const Case cases[] = {
      {"F1 Enter", 1},          {"F1 Right Enter", 2}, {"F1 Left Enter", 3},     {"F1 End Right Enter", 1},
      {"F1 End Home Enter", 1}, {"F1 Right Esc", 0},   {"F1 End Left Enter", 2},
  };
  for (const Case& c : cases) {
    // Without this reset the Esc case would find the 1 chosen just before it rather than 0.
    project.conductor.profileNumber = 0;
    ASSERT_TRUE(Run(std::string(c.keys) + " Esc")) << c.keys;
    EXPECT_EQ(project.conductor.profileNumber, c.profile) << c.keys;
  }
  // Other keys beep; 4 is refused and the cursor stays on the profile.
  project.conductor.profileNumber = 0;
  // Up is the key that beeps here. The first Esc closes the chooser, the second the form.
  ASSERT_TRUE(Run(R"(F1 Up snap Esc Esc)"));
  EXPECT_EQ(run().beeps(), 1);
  ASSERT_TRUE(Run(R"(F1 snap Esc "4" Enter "2" Enter Esc)"));
  EXPECT_EQ(project.conductor.profileNumber, 2);
  // Had the cursor moved on after the 4, the 2 would have been entered as the wall.
  EXPECT_EQ(project.input.drg, 0) << "Enter on 4 did not move to drg";
  ExpectFrame(0, 10, 2, 77, " Profily vodičů ");
  // The labels on client row 11 of the chooser, the selection in the highlight colours.
  EXPECT_EQ(testing_support::Cells(run().Line(0, 14), 21, 30), " Profil 1            Profil 2 ");
  // This Colours belongs to the run and reads a text cell, unlike the fixture's, which collects
  // pixels. The two digits trade places between the selected label and an unselected one.
  EXPECT_EQ(run().Colours(0, 23, 14), "30");
  EXPECT_EQ(run().Colours(0, 43, 14), "03");
  // The tube of profile 2 about (239, 109) of the chooser's client area: an
  // outline of 80 × 40 and its channel inset by 8, the wall between hatched.
  const auto pixel = [&](int x, int y) {
    // The chooser's frame has its corner at column 10, row 2, so its client area begins at cell
    // (11, 3), which is pixel (88, 42).
    return run().snapshots().at(0).pixels.at(static_cast<size_t>((3 * 14 + y) * 640 + 11 * 8 + x));
  };
  // The outline spans 239 ± 40 across and 109 ± 20 down, borders included.
  for (int x = 199; x <= 279; ++x) {
    EXPECT_EQ(pixel(x, 89), 7) << x;
    EXPECT_EQ(pixel(x, 129), 7) << x;
  }
  for (int y = 89; y <= 129; ++y) {
    EXPECT_EQ(pixel(199, y), 7) << y;
    EXPECT_EQ(pixel(279, y), 7) << y;
  }
  for (int x = 207; x <= 271; ++x) EXPECT_EQ(pixel(x, 97), 7) << x;
  // Rows 90 to 96 lie between the outline at 89 and the channel's edge at 97. Hatching has gaps,
  // so it is enough that colour 6 occurs there, whereas the channel's row 104 must be free of it.
  std::set<int> wall, channel;
  for (int y = 90; y < 97; ++y)
    for (int x = 200; x < 279; ++x) wall.insert(pixel(x, y));
  for (int x = 208; x < 271; ++x) channel.insert(pixel(x, 104));
  EXPECT_TRUE(wall.count(6));
  EXPECT_FALSE(channel.count(6)) << "the channel stays open";
  // Three sketches: outline, hatch and the centre marks of the round channels.
  for (int x : {89, 239, 400}) EXPECT_TRUE(Colours(0, x - 80 + 72, 30, x + 80 + 72, 150).count(6)) << x;
}

TEST_F(ConductorScreen, SketchOfTheChosenProfile) {
  for (int profile : {1, 2, 3}) {
    project.conductor.profileNumber = static_cast<int16_t>(profile);
    ASSERT_TRUE(Run("snap Esc"));
    // The snapshots start anew with each Run, so index 0 is the picture of the current profile.
    // The rectangle covers the area to the right of the form.
    const std::set<int> colours = Colours(0, 400, 20, 615, 250);
    EXPECT_TRUE(colours.count(7)) << profile;
    EXPECT_TRUE(colours.count(6)) << profile;
    // Colour 4 draws the centre marks, which the rectangular tube lacks because its channel is not
    // round.
    EXPECT_EQ(colours.count(4), profile == 2 ? 0u : 1u) << profile;
  }
}

// The profiles' dimension labels reach the terminal as text, in the cells
// nearest to them: in the chooser (all three) and beside the form.
TEST_F(ConductorScreen, TheProfilesLabelsAreTextOnTheTerminal) {
  struct Label {
    int column, row;
    const char* text;
  };
  // The chooser's three sketches: the bar, the rectangular tube, the round tube.
  ASSERT_TRUE(Run("F1 snap Esc Esc"));
  for (const Label& l : {Label{26, 5, "lz"}, Label{12, 6, "drg"}, Label{18, 7, "dv"}, Label{27, 10, "h"},
                         Label{46, 7, "lz"}, Label{31, 9, "hv"}, Label{47, 9, "h"}, Label{39, 10, "lzv"},
                         Label{65, 7, "lz"}, Label{57, 9, "dv"}})
    EXPECT_EQ(At(0, l.column, l.row, std::strlen(l.text)), l.text) << l.text << " at " << l.column << "," << l.row;
  // The chosen profile's sketch beside the form.
  const std::vector<Label> sketches[] = {
      {{69, 5, "lz"}, {55, 6, "drg"}, {62, 7, "dv"}, {71, 10, "h"}},
      {{70, 7, "lz"}, {56, 9, "hv"}, {63, 9, "lzv"}, {72, 9, "h"}},
      {{69, 6, "lz"}, {62, 8, "dv"}},
  };
  for (int profile : {1, 2, 3}) {
    project.conductor.profileNumber = static_cast<int16_t>(profile);
    ASSERT_TRUE(Run("snap Esc"));
    // The labels are plain ASCII, so strlen gives the number of cells to read as well as the
    // bytes.
    for (const Label& l : sketches[profile - 1])
      EXPECT_EQ(At(0, l.column, l.row, std::strlen(l.text)), l.text) << "profile " << profile << ": " << l.text;
  }
}

// Rows 6 and 7 without turns; a winding never computed keeps l1 and Kcu.
TEST_F(ConductorScreen, NoTurnsNoWindingKeepsTheInductor) {
  // Zero turns leave nothing to share the height among, so the form must print a dash where a
  // division would give inf or nan.
  project.conductor.turnCount = 0;
  project.conductor.parallelBranches = 0;
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_EQ(At(0, 23, 6, 6), "     -");
  EXPECT_EQ(At(0, 23, 7, 6), "     -");
  EXPECT_EQ(Screen(0).find("nan"), std::string::npos);
  EXPECT_EQ(Screen(0).find("inf"), std::string::npos);
  // The winding height is still 0 on leaving; copying it would wipe out the designed inductor, so
  // l1 and Kcu stay and the next step remains closed.
  EXPECT_EQ(project.dimensions.l1, 0.3);
  EXPECT_EQ(project.electrical.Kcu, 0.8);
  EXPECT_FALSE(Enabled(10));
}

}  // namespace
