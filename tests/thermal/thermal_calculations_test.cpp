#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"
#include "thermal/walls.h"

namespace {

using state::project;
using namespace thermal;

using testing_support::K;

class ThermalTest : public testing_support::DesignTest {
 protected:
  // Layer i (from 1) of a surface takes material k and a thickness.
  static void Layer(Surface s, int i, int k, double thickness) {
    LayerName(s, i) = project.materialNames[static_cast<size_t>(k - 1)];
    ASSERT_TRUE(TakeMaterial(s, i));
    LayerRecord(s, i).thickness = thickness;
  }
  // The two-layer side wall of 0.1 m "Korund-magnez" and 0.05 m "Azbest".
  static void TwoLayerSideWall() {
    project.d2 = 0.5;
    project.l2 = 0.6;
    project.crucibleDepth = 0.8;
    project.tk = 1500;
    project.inductorTemperature = 50;
    project.sideLayerCount = 2;
    Layer(Surface::kSideWall, 1, 1, 0.1);
    Layer(Surface::kSideWall, 2, 3, 0.05);
  }
  static void TwoLayerBottom() {
    project.d2 = 0.5;
    project.tk = 1500;
    project.ambientTemperature = 20;
    project.bottomLayerCount = 2;
    Layer(Surface::kBottom, 1, 1, 0.15);
    Layer(Surface::kBottom, 2, 4, 0.05);
    project.bottomLayerDiameters = {0.6, 0.9};
  }
  static void OneLayerLid() {
    project.d1v = 0.8;
    project.d2 = 0.5;
    project.slagTemperature = 1400;
    project.ambientTemperature = 20;
    project.emissivity = 0.5;
    project.openingTime = 10;
    project.lidLayerCount = 1;
    Layer(Surface::kLid, 1, 5, 0.1);
  }

};

TEST_F(ThermalTest, ConductivityOfTheTableMaterials) {
  const auto& korund = project.materials[0];
  const auto& sibral = project.materials[3];
  EXPECT_NEAR(Conductivity(korund.A, korund.B, korund.C, 1000), 2.836, 1e-12);
  EXPECT_NEAR(Conductivity(sibral.A, sibral.B, sibral.C, 500), 0.1215, 1e-12);
}

// ---- Basic dimensions ----

TEST_F(ThermalTest, SteelCrucibleOfOneTonneFromTheSecondRow) {
  project.metalName = K("Ocel");
  project.crucibleContent = 1;
  project.metalDensity = 7.2;
  RefreshMetalVolume();
  EXPECT_NEAR(project.metalVolume, 0.138889, 1e-6);
  EXPECT_EQ(ProportionsTexts()[1], "   0.1    1.3     0.75   0.06  ");
  TakeProportions(2);
  EXPECT_EQ(project.g, 0.06);
  EXPECT_EQ(project.d2l2Ratio, 0.75);
  EXPECT_EQ(project.l1l2Ratio, 1.3);
  EXPECT_EQ(WallThicknessEdited(), DimensionCheck::kAccepted);
  EXPECT_NEAR(project.d2, 0.50997, 5e-6);
  EXPECT_NEAR(project.l2, 0.67996, 5e-6);
  EXPECT_NEAR(project.l1, 0.88395, 5e-6);
  EXPECT_NEAR(project.d1v, 0.62997, 5e-6);
  // The exponent 0.333333 leaves the column a little short of the volume,
  // well within what the leaving check allows.
  EXPECT_EQ(CheckMetalColumn(), VolumeFit::kFits);
  EXPECT_TRUE(DimensionsComplete());
}

TEST_F(ThermalTest, OtherMetalsUseTheirOwnProportions) {
  project.metalName = K("Hliník");
  EXPECT_EQ(ProportionsTexts()[0], "   0      1.3     0.5    0.05  ");
  TakeProportions(1);
  EXPECT_EQ(project.l1l2Ratio, 1.3);
  EXPECT_EQ(project.d2l2Ratio, 0.5);
  EXPECT_EQ(project.g, 0.05);
}

TEST_F(ThermalTest, TypedDimensionsKeepTheOthersConsistent) {
  project.metalVolume = 0.138889;
  project.g = 0.06;
  project.d2l2Ratio = 0.75;
  project.l1l2Ratio = 1.3;
  ASSERT_EQ(WallThicknessEdited(), DimensionCheck::kAccepted);
  const double l1 = project.l1;

  project.d2 = 0.5;
  EXPECT_EQ(DiameterD2Edited(), DimensionCheck::kAccepted);
  EXPECT_NEAR(project.l2, 4 * 0.138889 / (std::numbers::pi * 0.25), 1e-12);
  EXPECT_NEAR(project.d2l2Ratio, 0.5 / project.l2, 1e-12);
  EXPECT_NEAR(project.l1l2Ratio, l1 / project.l2, 1e-12);
  EXPECT_EQ(project.l1, l1);
  EXPECT_NEAR(project.d1v, 0.62, 1e-12);

  project.d1v = 0.7;
  EXPECT_EQ(DiameterD1vEdited(), DimensionCheck::kAccepted);
  EXPECT_NEAR(project.g, 0.1, 1e-12);
  project.d1v = 0.5;
  EXPECT_EQ(DiameterD1vEdited(), DimensionCheck::kNotLarger);
  EXPECT_NEAR(project.g, 0.1, 1e-12);

  project.crucibleDepth = 1.1 * project.l2;
  EXPECT_EQ(DepthEdited(), DimensionCheck::kTooShallow);
  project.crucibleDepth = 1.1 * project.l2 + 1e-6;
  EXPECT_EQ(DepthEdited(), DimensionCheck::kAccepted);
}

TEST_F(ThermalTest, MetalColumnAgainstTheVolume) {
  project.metalVolume = 1;
  project.d2 = 1;
  for (const auto& [share, fit] : {std::pair{1.04, VolumeFit::kFits}, std::pair{1.06, VolumeFit::kTooLarge},
                                   std::pair{0.998, VolumeFit::kTooSmall}}) {
    project.l2 = share * 4 / std::numbers::pi;
    EXPECT_EQ(CheckMetalColumn(), fit) << share;
  }
}

// Zero is refused as such, a negative entry with its own verdict; without a
// metal volume nothing that needs it is computed, so nothing reads nan.
TEST_F(ThermalTest, ZeroNegativeAndMissingVolume) {
  struct Case {
    double* variable;
    DimensionCheck (*edited)();
  };
  for (const Case& c :
       {Case{&project.g, WallThicknessEdited}, Case{&project.d2l2Ratio, RatioD2L2Edited},
        Case{&project.l1l2Ratio, RatioL1L2Edited}, Case{&project.d2, DiameterD2Edited},
        Case{&project.l2, HeightL2Edited}, Case{&project.d1v, DiameterD1vEdited}, Case{&project.l1, HeightL1Edited}}) {
    *c.variable = 0;
    EXPECT_EQ(c.edited(), DimensionCheck::kZero);
    *c.variable = -0.2;
    EXPECT_EQ(c.edited(), DimensionCheck::kNegative);
    *c.variable = 0;
  }

  project.metalVolume = 0;
  project.g = 0.06;
  project.d2l2Ratio = 0.75;
  project.l1l2Ratio = 1.3;
  EXPECT_EQ(WallThicknessEdited(), DimensionCheck::kNoVolume);
  EXPECT_EQ(RatioL1L2Edited(), DimensionCheck::kNoVolume);
  project.l2 = 0.6;
  EXPECT_EQ(HeightL2Edited(), DimensionCheck::kNoVolume);
  project.d2 = 0.5;
  EXPECT_EQ(DiameterD2Edited(), DimensionCheck::kNoVolume);
  for (const double v : {project.d2, project.l2, project.d1v, project.l1, project.d2l2Ratio, project.l1l2Ratio})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(project.l2, 0.6);
  project.d1v = 0.6;
  project.l1 = 0.8;
  EXPECT_TRUE(DimensionsComplete());
  project.l1 = -0.8;
  EXPECT_FALSE(DimensionsComplete());
}

TEST_F(ThermalTest, StaleVolumeFollowsContentAndDensity) {
  project.metalVolume = 0.5;
  project.crucibleContent = 1;
  project.metalDensity = 7.2;
  RefreshMetalVolume();
  EXPECT_DOUBLE_EQ(project.metalVolume, 1 / 7.2);
  project.metalDensity = 0;
  RefreshMetalVolume();
  EXPECT_DOUBLE_EQ(project.metalVolume, 1 / 7.2);
}

// ---- Side walls ----

TEST_F(ThermalTest, TwoLayerSideWall) {
  TwoLayerSideWall();
  const SurfaceResult r = ComputeSideWall();
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, 4);
  EXPECT_FALSE(r.notConverged);
  EXPECT_NEAR(r.wall.t[1], 1196.6, 0.05);
  EXPECT_NEAR(project.sideWallLosses, 12.42, 0.005);
  EXPECT_NEAR(project.g, 0.15, 1e-12);
  EXPECT_NEAR(project.d1v, 0.8, 1e-12);
  EXPECT_EQ(r.overheated, std::vector<int>{2});
}

TEST_F(ThermalTest, OneLayerSideWallNeedsOnePass) {
  TwoLayerSideWall();
  project.sideLayerCount = 1;
  const SurfaceResult r = ComputeSideWall();
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, 1);
  EXPECT_NEAR(r.wall.lambda[0], 3.0623, 5e-5);
  EXPECT_NEAR(project.sideWallLosses, 66.33, 0.005);
}

// Incomplete data and a crucible without depth leave the losses as they
// were, but g and d1v still follow the layers.
TEST_F(ThermalTest, SideWallWithoutDepthOrMaterialKeepsItsLosses) {
  TwoLayerSideWall();
  project.sideWallLosses = 7;
  project.crucibleDepth = 0;
  EXPECT_EQ(ComputeSideWall().outcome, Outcome::kNoDepth);
  EXPECT_EQ(project.sideWallLosses, 7);
  EXPECT_NEAR(project.g, 0.15, 1e-12);

  project.crucibleDepth = 0.8;
  project.sideLayers[1].material = 0;
  project.sideLayers[0].thickness = 0.2;
  EXPECT_EQ(ComputeSideWall().outcome, Outcome::kIncomplete);
  EXPECT_EQ(project.sideWallLosses, 7);
  EXPECT_NEAR(project.g, 0.25, 1e-12);
  EXPECT_NEAR(project.d1v, 1.0, 1e-12);
}

// ---- Bottom ----

TEST_F(ThermalTest, TwoLayerBottom) {
  TwoLayerBottom();
  const SurfaceResult r = ComputeBottom();
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, 5);
  EXPECT_NEAR(r.wall.t[1], 1276.2, 0.05);
  EXPECT_NEAR(project.bottomLosses, 1.557, 0.0005);
  EXPECT_TRUE(r.overheated.empty());
}

TEST_F(ThermalTest, MeanAreaOfABottomLayer) {
  EXPECT_NEAR(MeanArea(std::numbers::pi * 0.25 / 4, std::numbers::pi * 0.36 / 4), 0.23955, 5e-6);
  EXPECT_NEAR(MeanArea(std::numbers::pi * 0.36 / 4, std::numbers::pi * 0.81 / 4), 0.42412, 5e-6);
  EXPECT_EQ(MeanArea(1, 1), 1);
  EXPECT_EQ(MeanArea(1, 2), std::sqrt(2.0));
  EXPECT_EQ(MeanArea(1, 1.999), 1.4995);
  EXPECT_EQ(MeanArea(2, 1), 1.5);
}

TEST_F(ThermalTest, BottomLayerAsWideAsTheMelt) {
  TwoLayerBottom();
  project.bottomLayerCount = 1;
  project.bottomLayerDiameters[0] = 0.5;
  const SurfaceResult r = ComputeBottom();
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_NEAR(project.bottomLosses, (1500 - 20) * r.wall.lambda[0] * std::numbers::pi * 0.25 / 4 / 0.15 / 1000, 1e-12);
}

TEST_F(ThermalTest, BottomWithoutDiameterKeepsItsLosses) {
  TwoLayerBottom();
  project.bottomLosses = 3;
  project.bottomLayerDiameters[1] = 0;
  EXPECT_EQ(ComputeBottom().outcome, Outcome::kIncomplete);
  EXPECT_EQ(project.bottomLosses, 3);
}

// ---- Lid and melt surface ----

TEST_F(ThermalTest, OneLayerLid) {
  OneLayerLid();
  const SurfaceResult r = ComputeLid();
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_NEAR(r.lidConduction, 4.002, 0.0005);
  EXPECT_NEAR(r.radiation, 43.56, 0.005);
  EXPECT_NEAR(project.lidSurfaceLosses, 7.958, 0.0005);
  EXPECT_EQ(r.overheated, std::vector<int>{1});

  project.openingTime = 99.99;
  ComputeLid();
  EXPECT_NEAR(project.lidSurfaceLosses, r.radiation, 0.005);
}

// Edited constants may make λ zero, negative or wild: every surface ends
// within the allowed passes and stores nothing that is not a number.
TEST_F(ThermalTest, EditedConstantsNeverLoopOrStoreNan) {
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
    TwoLayerSideWall();
    TwoLayerBottom();
    OneLayerLid();
    project.lidLayerCount = 2;
    Layer(Surface::kLid, 2, 4, 0.05);
    project.sideWallLosses = project.bottomLosses = project.lidSurfaceLosses = 5;
    for (const Surface s : {Surface::kSideWall, Surface::kBottom, Surface::kLid}) {
      LayerRecord(s, 2).A = c.a;
      LayerRecord(s, 2).B = c.b;
      LayerRecord(s, 2).C = c.c;
    }
    for (const auto compute : {ComputeSideWall, ComputeBottom, ComputeLid}) {
      const SurfaceResult r = compute();
      EXPECT_LE(r.wall.passes, kMaxPasses);
      if (c.expected != Outcome::kDone) {
        EXPECT_EQ(r.outcome, c.expected) << c.a;
      }
      if (r.outcome == Outcome::kZeroConductivity) {
        EXPECT_EQ(r.wall.zeroLayer, 2);
      }
      for (int i = 0; r.outcome == Outcome::kDone && i <= r.layers; ++i)
        EXPECT_TRUE(std::isfinite(r.wall.t[static_cast<size_t>(i)]));
    }
    for (const double losses : {project.sideWallLosses, project.bottomLosses, project.lidSurfaceLosses})
      EXPECT_TRUE(std::isfinite(losses)) << c.a;
    if (c.expected != Outcome::kDone) {
      EXPECT_EQ(project.sideWallLosses, 5);
      EXPECT_EQ(project.lidSurfaceLosses, 5);
    }
  }
}

TEST_F(ThermalTest, NonConvergenceStopsAfterTheLastPass) {
  TwoLayerSideWall();
  // λ of layer 1 falls steeply with its own temperature: the passes swing.
  project.sideLayers[0].B = -0.0035;
  project.sideLayers[0].C = 0;
  const SurfaceResult r = ComputeSideWall();
  ASSERT_EQ(r.outcome, Outcome::kDone);
  EXPECT_EQ(r.wall.passes, kMaxPasses);
  EXPECT_TRUE(r.notConverged);
}

// ---- Materials ----

TEST_F(ThermalTest, MaterialNamesMatchExactly) {
  EXPECT_EQ(FindMaterial(K("Křemelina    ")), 2);
  EXPECT_EQ(FindMaterial(K("Křemelina")), 0);
  EXPECT_EQ(FindMaterial(""), 0);
  project.materialNames[4] = project.materialNames[1];
  EXPECT_EQ(FindMaterial(K("Křemelina    ")), 5);
  EXPECT_EQ(PaddedMaterialName(K("Křemelina")), K("Křemelina    "));
  EXPECT_EQ(PaddedMaterialName("Nejdelsi nazev materialu"), "Nejdelsi naze");
  EXPECT_EQ(MaterialNumber(3), 3);
  EXPECT_EQ(MaterialNumber(7), 0);
  EXPECT_EQ(MaterialNumber(2.5), 0);
}

// ---- Estimate and total ----

TEST_F(ThermalTest, EstimateAndItsSplit) {
  project.supplyPower = 500;
  project.thermalEfficiency = 80;
  EXPECT_TRUE(EfficiencyEdited());
  EXPECT_DOUBLE_EQ(project.totalHeatLosses, 100);
  SplitEstimate();
  EXPECT_DOUBLE_EQ(project.sideWallLosses, 75);
  EXPECT_DOUBLE_EQ(project.bottomLosses, 10);
  EXPECT_DOUBLE_EQ(project.lidSurfaceLosses, 15);

  project.totalHeatLosses = 50;
  TotalLossesEdited();
  EXPECT_DOUBLE_EQ(project.thermalEfficiency, 90);
  project.totalHeatLosses = 600;
  TotalLossesEdited();
  EXPECT_DOUBLE_EQ(project.thermalEfficiency, -20);
  for (const double eta : {0.0, 100.0, -5.0}) {
    project.thermalEfficiency = eta;
    EXPECT_FALSE(EfficiencyEdited()) << eta;
  }
}

TEST_F(ThermalTest, TotalAndItsShare) {
  project.sideWallLosses = 30;
  project.bottomLosses = 5;
  project.lidSurfaceLosses = 10;
  project.supplyPower = 500;
  AddUpLosses();
  EXPECT_DOUBLE_EQ(project.totalHeatLosses, 45);
  EXPECT_TRUE(ComputeTotalLossShare());
  EXPECT_DOUBLE_EQ(project.totalLossShare, 9);
  project.supplyPower = 0;
  EXPECT_FALSE(ComputeTotalLossShare());
  EXPECT_EQ(project.totalLossShare, 0);
}

}  // namespace
