/*
 * Checks the furnace's thermal calculations: crucible dimensions derived from the metal volume,
 * heat losses through side walls, bottom and lid, and the estimate, total and shares of those
 * losses. The dimension tests pass a Crucible by value through an edit function and read back a
 * verdict with the resulting crucible, often feeding one result into the next edit. The surface
 * tests start from a fresh design, fill in a lining with a support function, change one or two
 * inputs and compute. Expected numbers are mostly worked by hand, so a changed formula, limit or
 * fixture value shows up as a shifted figure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"
#include "tests/support/lining.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"
#include "thermal/walls.h"

namespace {

using state::ProjectState;
using namespace thermal;

using testing_support::K;
using testing_support::Layer;
using testing_support::NewDesign;
using testing_support::OneLayerLid;
using testing_support::TwoLayerBottom;
using testing_support::TwoLayerSideWall;

// Dimensions of a volume with the proportions typed in.
Crucible Proportioned(Float6 volume) {
  // These are the steel proportions for the one-tonne crucible below, so tests that need some
  // consistent crucible can start from known numbers and vary the volume alone.
  Crucible c;
  c.metalVolume = volume;
  c.g = 0.06;
  c.d2l2Ratio = 0.75;
  c.l1l2Ratio = 1.3;
  return c;
}

TEST(ThermalTest, ConductivityOfTheTableMaterials) {
  const auto& korund = kMaterialTable[0].constants;
  const auto& sibral = kMaterialTable[3].constants;
  EXPECT_NEAR(Conductivity(korund.A, korund.B, korund.C, 1000), 2.836, 1e-12);
  EXPECT_NEAR(Conductivity(sibral.A, sibral.B, sibral.C, 500), 0.1215, 1e-12);
}

// ---- Basic dimensions ----

TEST(ThermalTest, SteelCrucibleOfOneTonneFromTheSecondRow) {
  ProjectState p = NewDesign();
  p.input.metalName = K("Ocel");
  p.input.crucibleContent = 1;
  p.input.metalDensity = 7.2;
  EXPECT_NEAR(DimensionsVolume(p), 0.138889, 1e-6);
  // Index 1 is the row whose volume column reads 0.1; the row is taken by index here, so nothing
  // in this test checks how a row would be chosen from the volume.
  const ProportionsRow& row = ProportionsFor(p.input.metalName)[1];
  EXPECT_EQ(row.text, "   0.1    1.3     0.75   0.06  ");
  EXPECT_EQ(row.g, 0.06);
  EXPECT_EQ(row.d2l2, 0.75);
  EXPECT_EQ(row.l1l2, 1.3);
  Crucible c;
  c.metalVolume = DimensionsVolume(p);
  c.g = row.g;
  c.d2l2Ratio = row.d2l2;
  c.l1l2Ratio = row.l1l2;
  // With l2 = d2/0.75 the volume fixes d2: d2³ = 4·0.138889·0.75/π = 0.13263, so d2 = 0.50997.
  // From it follow l2 = d2/0.75 = 0.67996, l1 = 1.3·l2 = 0.88395 and d1v = d2 + 2·0.06 = 0.62997.
  const DimensionEdit e = WallThicknessEdited(c);
  EXPECT_EQ(e.check, DimensionCheck::kAccepted);
  EXPECT_NEAR(e.crucible.d2, 0.50997, 5e-6);
  EXPECT_NEAR(e.crucible.l2, 0.67996, 5e-6);
  EXPECT_NEAR(e.crucible.l1, 0.88395, 5e-6);
  EXPECT_NEAR(e.crucible.d1v, 0.62997, 5e-6);
  // The cylinder holds the tonne: π·d2²/4·l2 = 1/7.2 m³, to what the
  // exponent 0.333333 leaves of it (a cube root short by 1e-6 of a third).
  EXPECT_NEAR(std::numbers::pi * e.crucible.d2 * e.crucible.d2 / 4 * e.crucible.l2, 1 / 7.2, 1e-5);
  EXPECT_NEAR(e.crucible.d2 / e.crucible.l2, 0.75, 1e-12);
  EXPECT_NEAR(e.crucible.l1 / e.crucible.l2, 1.3, 1e-12);
  // The exponent 0.333333 leaves the column a little short of the volume,
  // well within what the leaving check allows.
  EXPECT_EQ(CheckMetalColumn(e.crucible).fit, VolumeFit::kFits);
  EXPECT_TRUE(DimensionsComplete(e.crucible));
}

TEST(ThermalTest, OtherMetalsUseTheirOwnProportions) {
  const ProportionsRow& row = ProportionsFor(K("Hliník"))[0];
  EXPECT_EQ(row.text, "   0      1.3     0.5    0.05  ");
  EXPECT_EQ(row.l1l2, 1.3);
  EXPECT_EQ(row.d2l2, 0.5);
  EXPECT_EQ(row.g, 0.05);
  // Comparing addresses shows that cast iron gets the steel table itself, not merely rows with
  // equal numbers.
  EXPECT_EQ(ProportionsFor(K("Litina")).data(), kSteelProportions.data());
}

// The rows the list shows are the numbers the choice takes, each in its
// column.
TEST(ThermalTest, ProportionsTextsShowTheirNumbers) {
  // The loop below proves only that texts and numbers agree with each other; these three pin some
  // of the numbers themselves.
  EXPECT_EQ(kSteelProportions[2].d2l2, 0.85);
  EXPECT_EQ(kOtherMetalProportions[3].g, 0.115);
  EXPECT_EQ(kSteelProportions[5].volume, 100);
  for (const auto* rows : {&kSteelProportions, &kOtherMetalProportions}) {
    for (const ProportionsRow& row : *rows) {
      SCOPED_TRACE(row.text);
      EXPECT_EQ(row.text.size(), kProportionsHeading.size());
      std::istringstream in{std::string(row.text)};
      std::vector<double> shown;
      for (double v; in >> v;) shown.push_back(v);
      // The texts give l1/l2 before d2/l2, so the expected order matters. Comparing whole vectors
      // also fails when a row shows more or fewer than four numbers.
      EXPECT_EQ(shown, (std::vector<double>{row.volume, row.l1l2, row.d2l2, row.g}));
      // l1/l2 from column 10, d2/l2 from 18, g from 25.
      for (const size_t column : {10u, 18u, 25u}) {
        // A character here and a blank just before it mean that the number starts exactly at this
        // column, counted from 0.
        EXPECT_NE(row.text[column], ' ');
        EXPECT_EQ(row.text[column - 1], ' ');
      }
    }
  }
}

TEST(ThermalTest, TypedDimensionsKeepTheOthersConsistent) {
  const DimensionEdit start = WallThicknessEdited(Proportioned(0.138889));
  ASSERT_EQ(start.check, DimensionCheck::kAccepted);
  const double l1 = start.crucible.l1;

  Crucible c = start.crucible;
  // A typed d2 keeps the volume, l1 and g. So l2 = 0.555556/0.785398 = 0.70735, both ratios are
  // recomputed (d2/l2 = 0.70686, l1/l2 about 1.25), and d1v = 0.5 + 2·0.06 = 0.62.
  c.d2 = 0.5;
  DimensionEdit e = DiameterD2Edited(c);
  EXPECT_EQ(e.check, DimensionCheck::kAccepted);
  EXPECT_NEAR(e.crucible.l2, 4 * 0.138889 / (std::numbers::pi * 0.25), 1e-12);
  EXPECT_NEAR(e.crucible.d2l2Ratio, 0.5 / e.crucible.l2, 1e-12);
  EXPECT_NEAR(e.crucible.l1l2Ratio, l1 / e.crucible.l2, 1e-12);
  // Compared exactly, because l1 has to pass through untouched rather than be recomputed from its
  // ratio.
  EXPECT_EQ(e.crucible.l1, l1);
  EXPECT_NEAR(e.crucible.d1v, 0.62, 1e-12);

  c = e.crucible;
  // The wall follows from the two diameters: g = (0.7 − 0.5)/2 = 0.1.
  c.d1v = 0.7;
  e = DiameterD1vEdited(c);
  EXPECT_EQ(e.check, DimensionCheck::kAccepted);
  EXPECT_NEAR(e.crucible.g, 0.1, 1e-12);
  c = e.crucible;
  // Equal to d2, so there would be no wall at all. The edit is refused and g keeps the 0.1 of the
  // last accepted diameter.
  c.d1v = 0.5;
  e = DiameterD1vEdited(c);
  EXPECT_EQ(e.check, DimensionCheck::kNotLarger);
  EXPECT_NEAR(e.crucible.g, 0.1, 1e-12);

  // The depth must exceed 1.1·l2, and the limit itself is still too shallow. The refused d1v of
  // 0.5 is still in c and does not affect this verdict.
  c.crucibleDepth = 1.1 * c.l2;
  EXPECT_EQ(DepthEdited(c).check, DimensionCheck::kTooShallow);
  c.crucibleDepth = 1.1 * c.l2 + 1e-6;
  EXPECT_EQ(DepthEdited(c).check, DimensionCheck::kAccepted);
}

TEST(ThermalTest, MetalColumnAgainstTheVolume) {
  Crucible c;
  c.metalVolume = 1;
  c.d2 = 1;
  // The tolerance is not symmetric: 4 % over the volume fits, while 0.2 % under it is already too
  // small. The millionth or so that the rounded exponent loses in the steel test still has to fit.
  for (const auto& [share, fit] : {std::pair{1.04, VolumeFit::kFits}, std::pair{1.06, VolumeFit::kTooLarge},
                                   std::pair{0.998, VolumeFit::kTooSmall}}) {
    // With d2 = 1 the column holds π/4·l2, so this height makes its volume equal to the share:
    // 1.04 gives l2 = 1.3242 and a volume of 1.04.
    c.l2 = share * 4 / std::numbers::pi;
    const ColumnCheck check = CheckMetalColumn(c);
    EXPECT_EQ(check.fit, fit) << share;
    EXPECT_NEAR(check.volume, share, 1e-12);
  }
}

// Zero is refused as such, a negative entry with its own verdict; without a
// metal volume nothing that needs it is computed, so nothing reads nan.
TEST(ThermalTest, ZeroNegativeAndMissingVolume) {
  // Pairs each dimension with the edit function that runs after it is typed, so one loop covers
  // all seven.
  struct Case {
    double Crucible::*variable;
    DimensionEdit (*edited)(Crucible);
  };
  for (const Case& c : {Case{&Crucible::g, WallThicknessEdited}, Case{&Crucible::d2l2Ratio, RatioD2L2Edited},
                        Case{&Crucible::l1l2Ratio, RatioL1L2Edited}, Case{&Crucible::d2, DiameterD2Edited},
                        Case{&Crucible::l2, HeightL2Edited}, Case{&Crucible::d1v, DiameterD1vEdited},
                        Case{&Crucible::l1, HeightL1Edited}}) {
    Crucible d;
    // This crucible has no metal volume either, yet the verdict is kZero and not kNoVolume: the
    // typed value is judged before the volume is.
    EXPECT_EQ(c.edited(d).check, DimensionCheck::kZero);
    d.*c.variable = -0.2;
    const DimensionEdit refused = c.edited(d);
    EXPECT_EQ(refused.check, DimensionCheck::kNegative);
    EXPECT_EQ(refused.crucible.*c.variable, -0.2) << "kept as typed";
  }

  // The proportions are valid here, so the missing volume is the only reason left to refuse.
  Crucible c = Proportioned(0);
  EXPECT_EQ(WallThicknessEdited(c).check, DimensionCheck::kNoVolume);
  EXPECT_EQ(RatioL1L2Edited(c).check, DimensionCheck::kNoVolume);
  c.l2 = 0.6;
  DimensionEdit e = HeightL2Edited(c);
  EXPECT_EQ(e.check, DimensionCheck::kNoVolume);
  // Each edit goes on from the crucible the last one returned, so a bad number left by one would
  // be carried into the next and caught by the finite check.
  c = e.crucible;
  c.d2 = 0.5;
  e = DiameterD2Edited(c);
  EXPECT_EQ(e.check, DimensionCheck::kNoVolume);
  c = e.crucible;
  for (const double v : {c.d2, c.l2, c.d1v, c.l1, c.d2l2Ratio, c.l1l2Ratio}) EXPECT_TRUE(std::isfinite(v));
  // With a volume, typing d2 would have recomputed l2; without one, the typed height has to
  // survive.
  EXPECT_EQ(c.l2, 0.6);
  c.d1v = 0.6;
  c.l1 = 0.8;
  // Completeness looks at the dimensions and not at the volume, which is still 0 here. A negative
  // dimension does not count as given.
  EXPECT_TRUE(DimensionsComplete(c));
  c.l1 = -0.8;
  EXPECT_FALSE(DimensionsComplete(c));
}

// The dimensions bit for bit, so that a nan kept as it was compares equal.
std::vector<uint64_t> Bits(const Crucible& c) {
  // A dimension missing from this list is not compared, so a field added to Crucible has to be
  // added here too.
  std::vector<uint64_t> bits;
  for (const double v : {c.metalVolume, c.g, c.d2l2Ratio, c.l1l2Ratio, c.d2, c.l2, c.d1v, c.l1, c.crucibleDepth,
                         c.metalColumnVolume})
    bits.push_back(std::bit_cast<uint64_t>(v));
  return bits;
}

// A result beyond the program's reals is no dimension: the edit is refused
// and nothing changes, where the screen would otherwise show inf or a number
// forty digits wide. A value that is no number is refused like 0.
TEST(ThermalTest, EditsThatLeaveTheNumberRangeChangeNothing) {
  const Crucible complete = WallThicknessEdited(Proportioned(1)).crucible;
  ASSERT_TRUE(DimensionsComplete(complete));
  struct Case {
    const char* what;
    double Crucible::*variable;
    double value;
    DimensionEdit (*edited)(Crucible);
    DimensionCheck check;
  };
  // The two verdicts separate the cause. kZero means the typed value is itself unusable;
  // kUndefined means it is usable but a result is not. For example, l2 = 1e-300 with 1 m³ needs d2
  // of about 1.1e150, and d2/l2 would be near 1e450. A wall of kFloat6Max is a valid entry, but
  // d1v = d2 + 2·g is not.
  const Case cases[] = {
      {"l2 so small that d2/l2 overflows", &Crucible::l2, 1e-300, HeightL2Edited, DimensionCheck::kUndefined},
      {"d2 so small that l2 overflows", &Crucible::d2, 1e-200, DiameterD2Edited, DimensionCheck::kUndefined},
      {"l1/l2 that takes l1 past the range", &Crucible::l1l2Ratio, platform::kFloat6Max, RatioL1L2Edited,
       DimensionCheck::kUndefined},
      {"a d2/l2 so small that l2 overflows", &Crucible::d2l2Ratio, 1e-300, RatioD2L2Edited,
       DimensionCheck::kUndefined},
      {"a wall that takes d1v past the range", &Crucible::g, platform::kFloat6Max, WallThicknessEdited,
       DimensionCheck::kUndefined},
      {"d1v beyond the range", &Crucible::d1v, 1e300, DiameterD1vEdited, DimensionCheck::kZero},
      {"nan", &Crucible::d2, std::nan(""), DiameterD2Edited, DimensionCheck::kZero},
      {"inf", &Crucible::d2l2Ratio, HUGE_VAL, RatioD2L2Edited, DimensionCheck::kZero},
  };
  for (const Case& c : cases) {
    Crucible typed = complete;
    typed.*c.variable = c.value;
    const DimensionEdit e = c.edited(typed);
    EXPECT_EQ(e.check, c.check) << c.what;
    // Compared with the crucible as typed, not with the complete one: the bad entry stays in its
    // field and everything else stays as it was.
    EXPECT_EQ(Bits(e.crucible), Bits(typed)) << c.what;
  }

  Crucible wide = complete;
  wide.d2 = 1e20;
  wide.l2 = 1e10;
  const ColumnCheck column = CheckMetalColumn(wide);
  EXPECT_EQ(column.fit, VolumeFit::kTooLarge);
  EXPECT_EQ(column.volume, 0) << "a column beyond the range is no volume";
}

TEST(ThermalTest, StaleVolumeFollowsContentAndDensity) {
  ProjectState p = NewDesign();
  // A stored volume that does not match content and density. The quotient 1/7.2 wins over it; the
  // stored 0.5 is the fallback when no usable quotient exists.
  p.input.metalVolume = 0.5;
  p.input.crucibleContent = 1;
  p.input.metalDensity = 7.2;
  EXPECT_DOUBLE_EQ(DimensionsVolume(p), 1 / 7.2);
  p.input.metalDensity = 0;
  EXPECT_EQ(DimensionsVolume(p), 0.5);
  // The quotient 1e60 would fit a double, so it is the narrower range of the program's reals that
  // rejects it.
  p.input.crucibleContent = 1e30;
  p.input.metalDensity = 1e-30;
  EXPECT_EQ(DimensionsVolume(p), 0.5) << "a quotient beyond the program's reals is no volume";
}

TEST(ThermalTest, CrucibleGoesBackWhereItCameFrom) {
  ProjectState p = NewDesign();
  // Ten different values, so that two swapped fields cannot go unnoticed.
  Crucible c;
  c.metalVolume = 0.1;
  c.g = 0.2;
  c.d2l2Ratio = 0.3;
  c.l1l2Ratio = 0.4;
  c.d2 = 0.5;
  c.l2 = 0.6;
  c.d1v = 0.7;
  c.l1 = 0.8;
  c.crucibleDepth = 0.9;
  c.metalColumnVolume = 1.0;
  StoreCrucible(c, p);
  const Crucible back = CrucibleOf(p);
  EXPECT_EQ(std::vector<double>({back.metalVolume, back.g, back.d2l2Ratio, back.l1l2Ratio, back.d2, back.l2, back.d1v,
                                 back.l1, back.crucibleDepth, back.metalColumnVolume}),
            std::vector<double>({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}));
  // The round trip alone would miss two fields swapped both on storing and on reading; this checks
  // where each value lies in the state.
  EXPECT_EQ(std::vector<double>({p.input.metalVolume, p.dimensions.g, p.dimensions.d2l2Ratio, p.dimensions.l1l2Ratio,
                                 p.dimensions.d2, p.dimensions.l2, p.dimensions.d1v, p.dimensions.l1,
                                 p.dimensions.crucibleDepth, p.dimensions.metalColumnVolume}),
            std::vector<double>({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}));
}

// ---- Side walls ----

TEST(ThermalTest, TwoLayerSideWall) {
  ProjectState p = NewDesign();
  TwoLayerSideWall(p);
  const SurfaceResult r = ComputeSideWall(p);
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, 4);
  EXPECT_FALSE(r.notConverged);
  EXPECT_NEAR(r.wall.t[1], 1196.6, 0.05);
  EXPECT_NEAR(r.losses, 12.42, 0.005);
  // The layers are 0.1 and 0.05 thick, so g = 0.15 and, around the melt diameter of 0.5, d1v = 0.5
  // + 2·0.15 = 0.8.
  EXPECT_NEAR(r.g, 0.15, 1e-12);
  EXPECT_NEAR(r.d1v, 0.8, 1e-12);
  EXPECT_EQ(r.overheated, std::vector<int>{2});
}

TEST(ThermalTest, OneLayerSideWallNeedsOnePass) {
  ProjectState p = NewDesign();
  TwoLayerSideWall(p);
  // With one layer there is no inner boundary temperature to iterate, so the first pass is final.
  // Without the second layer the losses rise from 12.42 to 66.33.
  p.losses.sideLayerCount = 1;
  const SurfaceResult r = ComputeSideWall(p);
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, 1);
  EXPECT_NEAR(r.wall.lambda[0], 3.0623, 5e-5);
  EXPECT_NEAR(r.losses, 66.33, 0.005);
}

// Incomplete data and a crucible without depth give no losses, but g and
// d1v still follow the layers.
TEST(ThermalTest, SideWallWithoutDepthOrMaterialHasNoLosses) {
  ProjectState p = NewDesign();
  TwoLayerSideWall(p);
  p.dimensions.crucibleDepth = 0;
  SurfaceResult r = ComputeSideWall(p);
  EXPECT_EQ(r.outcome, Outcome::kNoDepth);
  EXPECT_EQ(r.losses, 0);
  EXPECT_NEAR(r.g, 0.15, 1e-12);

  // The depth is restored so that the missing material of layer 2 is the only gap. The thicker
  // first layer still counts: g = 0.2 + 0.05 = 0.25 and d1v = 0.5 + 0.5 = 1.0.
  p.dimensions.crucibleDepth = 0.8;
  p.lining.sideLayers[1].material = 0;
  p.lining.sideLayers[0].thickness = 0.2;
  r = ComputeSideWall(p);
  EXPECT_EQ(r.outcome, Outcome::kIncomplete);
  EXPECT_NEAR(r.g, 0.25, 1e-12);
  EXPECT_NEAR(r.d1v, 1.0, 1e-12);
}

// ---- Bottom ----

TEST(ThermalTest, TwoLayerBottom) {
  ProjectState p = NewDesign();
  TwoLayerBottom(p);
  const SurfaceResult r = ComputeBottom(p);
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, 5);
  EXPECT_NEAR(r.wall.t[1], 1276.2, 0.05);
  EXPECT_NEAR(r.losses, 1.557, 0.0005);
  EXPECT_TRUE(r.overheated.empty());
}

TEST(ThermalTest, MeanAreaOfABottomLayer) {
  // Areas 0.19635 and 0.28274 have a ratio of 1.44, so the arithmetic mean applies. The next pair
  // has a ratio of 2.25 and takes the geometric mean, √(0.28274·0.63617) = 0.42412.
  EXPECT_NEAR(MeanArea(std::numbers::pi * 0.25 / 4, std::numbers::pi * 0.36 / 4), 0.23955, 5e-6);
  EXPECT_NEAR(MeanArea(std::numbers::pi * 0.36 / 4, std::numbers::pi * 0.81 / 4), 0.42412, 5e-6);
  EXPECT_EQ(MeanArea(1, 1), 1);
  // The switch lies at a ratio of exactly 2, which already takes the geometric mean. It looks at
  // second over first, so (2, 1) has a ratio of 0.5 and stays arithmetic.
  EXPECT_EQ(MeanArea(1, 2), std::sqrt(2.0));
  EXPECT_EQ(MeanArea(1, 1.999), 1.4995);
  EXPECT_EQ(MeanArea(2, 1), 1.5);
}

TEST(ThermalTest, BottomLayerAsWideAsTheMelt) {
  ProjectState p = NewDesign();
  TwoLayerBottom(p);
  p.losses.bottomLayerCount = 1;
  // The layer is as wide as the melt, so both areas are equal and the mean drops out. The losses
  // can then be written as plain conduction through 0.15 m, with the division by 1000 giving kW.
  p.lining.bottomLayerDiameters[0] = 0.5;
  const SurfaceResult r = ComputeBottom(p);
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_NEAR(r.losses, (1500 - 20) * r.wall.lambda[0] * std::numbers::pi * 0.25 / 4 / 0.15 / 1000, 1e-12);
}

TEST(ThermalTest, BottomWithoutDiameterHasNoLosses) {
  ProjectState p = NewDesign();
  TwoLayerBottom(p);
  p.lining.bottomLayerDiameters[1] = 0;
  const SurfaceResult r = ComputeBottom(p);
  EXPECT_EQ(r.outcome, Outcome::kIncomplete);
  EXPECT_EQ(r.losses, 0);
}

// ---- Lid and melt surface ----

TEST(ThermalTest, OneLayerLid) {
  ProjectState p = NewDesign();
  OneLayerLid(p);
  p.losses.slagTemperature = 1400;
  const SurfaceResult r = ComputeLid(p);
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_NEAR(r.lidConduction, 4.002, 0.0005);
  EXPECT_NEAR(r.radiation, 43.56, 0.005);
  // The lid is open 10 % of the time: 0.9·4.002 + 0.1·43.56 = 7.958. At 99.99 % nearly all of it
  // is radiation, which the next check uses.
  EXPECT_NEAR(r.losses, 7.958, 0.0005);
  EXPECT_EQ(r.overheated, std::vector<int>{1});

  p.losses.openingTime = 99.99;
  EXPECT_NEAR(ComputeLid(p).losses, r.radiation, 0.005);
}

// Edited constants may make λ zero, negative or wild: every surface ends
// within the allowed passes and gives nothing that is not a number.
TEST(ThermalTest, EditedConstantsNeverLoopOrGiveNan) {
  struct Constants {
    double a, b, c;
    Outcome expected;
  };
  const Constants cases[] = {
      {0, 0, 0, Outcome::kZeroConductivity},
      {-1, 0, 0, Outcome::kDone},
      {1, -0.002, 0, Outcome::kDone},           // λ changes sign inside the wall
      {0, -1e308, 1e308, Outcome::kUndefined},  // inf − inf
  };
  for (const Constants& c : cases) {
    ProjectState p = NewDesign();
    TwoLayerSideWall(p);
    TwoLayerBottom(p);
    OneLayerLid(p);
    p.losses.slagTemperature = 1400;
    // The lid fixture has a single layer, and the constants below go into layer 2 of every
    // surface, so the lid needs a second one.
    p.losses.lidLayerCount = 2;
    Layer(p, Surface::kLid, 2, 4, 0.05);
    for (const Surface s : {Surface::kSideWall, Surface::kBottom, Surface::kLid}) {
      LayerRecord(p, s, 2).A = c.a;
      LayerRecord(p, s, 2).B = c.b;
      LayerRecord(p, s, 2).C = c.c;
    }
    for (const auto compute : {ComputeSideWall, ComputeBottom, ComputeLid}) {
      const SurfaceResult r = compute(p);
      EXPECT_LE(r.wall.passes, kMaxPasses);
      if (c.expected != Outcome::kDone) {
        EXPECT_EQ(r.outcome, c.expected) << c.a;
        // A calculation that fails part way must not leave a partial loss behind, since the total
        // would add it in.
        EXPECT_EQ(r.losses, 0);
      }
      if (r.outcome == Outcome::kZeroConductivity) {
        EXPECT_EQ(r.wall.zeroLayer, 2);
      }
      // There is one more boundary temperature than there are layers, hence <=. They are checked
      // only for a finished calculation; the losses have to be finite in every case.
      for (int i = 0; r.outcome == Outcome::kDone && i <= r.layers; ++i)
        EXPECT_TRUE(std::isfinite(r.wall.t[static_cast<size_t>(i)]));
      EXPECT_TRUE(std::isfinite(r.losses)) << c.a;
    }
  }
}

TEST(ThermalTest, NonConvergenceStopsAfterTheLastPass) {
  ProjectState p = NewDesign();
  TwoLayerSideWall(p);
  // λ of layer 1 falls steeply with its own temperature: the passes swing.
  p.lining.sideLayers[0].B = -0.0035;
  p.lining.sideLayers[0].C = 0;
  const SurfaceResult r = ComputeSideWall(p);
  // Running out of passes is not a failure: the outcome stays kDone and notConverged alone tells
  // that the result is not settled.
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, kMaxPasses);
  EXPECT_TRUE(r.notConverged);
}

// ---- Materials ----

TEST(ThermalTest, MaterialNamesMatchExactly) {
  ProjectState p = NewDesign();
  // Names are stored padded to 13 characters and matched with their blanks, so the bare name finds
  // nothing. Numbers count from 1, and 0 means no material.
  EXPECT_EQ(FindMaterial(p, K("Křemelina    ")), 2);
  EXPECT_EQ(FindMaterial(p, K("Křemelina")), 0);
  EXPECT_EQ(FindMaterial(p, ""), 0);
  // Two entries now share a name, and the later one, number 5, is found.
  p.lining.materialNames[4] = p.lining.materialNames[1];
  EXPECT_EQ(FindMaterial(p, K("Křemelina    ")), 5);
  EXPECT_EQ(PaddedMaterialName(K("Křemelina")), K("Křemelina    "));
  EXPECT_EQ(PaddedMaterialName("Nejdelsi nazev materialu"), "Nejdelsi naze");
  EXPECT_EQ(MaterialNumber(3), 3);
  EXPECT_EQ(MaterialNumber(7), 0);
  EXPECT_EQ(MaterialNumber(2.5), 0);
}

// ---- Estimate, total and shares ----

TEST(ThermalTest, EstimateAndItsSplit) {
  EXPECT_TRUE(EfficiencyAccepted(80));
  // Losses are what the efficiency leaves of the supply power: 500·(1 − 0.80) = 100. The result is
  // empty without a supply power, so it may be dereferenced only where one is given.
  EXPECT_DOUBLE_EQ(*LossesOfEfficiency(80, 500), 100);
  EXPECT_FALSE(LossesOfEfficiency(80, 0));
  const SurfaceLosses split = SplitEstimate(100);
  EXPECT_DOUBLE_EQ(split.sideWalls, 75);
  EXPECT_DOUBLE_EQ(split.bottom, 10);
  EXPECT_DOUBLE_EQ(split.lidAndSurface, 15);

  EXPECT_DOUBLE_EQ(*EfficiencyOfLosses(50, 500), 90);
  // Losses above the supply power give a negative efficiency, (500 − 600)/500 = −20 %, and not an
  // empty result. EfficiencyAccepted is what refuses such a value, along with 0 and 100
  // themselves.
  EXPECT_DOUBLE_EQ(*EfficiencyOfLosses(600, 500), -20);
  EXPECT_FALSE(EfficiencyOfLosses(50, 0));
  for (const double eta : {0.0, 100.0, -5.0, std::nan("")}) EXPECT_FALSE(EfficiencyAccepted(eta)) << eta;
  // A supply power near 0, or none that is a number, gives no share.
  EXPECT_FALSE(EfficiencyOfLosses(50, 1e-300));
  EXPECT_FALSE(EfficiencyOfLosses(50, std::nan("")));
  EXPECT_FALSE(LossShare(1e30, 1e-30));
  EXPECT_FALSE(LossesOfEfficiency(80, HUGE_VAL));
}

TEST(ThermalTest, TotalAndItsShare) {
  ProjectState p = NewDesign();
  p.losses.sideWallLosses = 30;
  p.losses.bottomLosses = 5;
  p.losses.lidSurfaceLosses = 10;
  EXPECT_DOUBLE_EQ(TotalLosses(p), 45);
  EXPECT_DOUBLE_EQ(*LossShare(45, 500), 9);
  EXPECT_FALSE(LossShare(45, 0));
  // The inverse of LossShare: 12 % of 400 is 48. It returns a plain number, as there is no
  // division that could fail.
  EXPECT_DOUBLE_EQ(LossesOfShare(12, 400), 48);
}

}  // namespace
