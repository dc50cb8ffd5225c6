#include "input/calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "state/project_state.h"
#include "tests/support/design_test.h"

namespace {

using input::Float6;
using state::project;

using testing_support::K;

class InputCalculationsTest : public testing_support::DesignTest {
 protected:
  // A complete charge of steel fed by a 1 kHz supply.
  static void FillComplete() {
    project.calcMode = std::string(input::kSupplyPowerMode);
    project.metalName = "Ocel"_k;
    project.constructionType = " Otevřená"_k;
    project.crucibleContent = 1;
    input::ApplyMetal(*input::FindMetal(project.metalName));
    project.residualMeltShare = 0.01;
    project.tzb = 1500;
    project.chargeGrainSize = 0.05;
    project.supplyFrequency = 1000;
    project.supplyVoltage = 800;
    project.voltageDrop = 5;
    project.conductorConductivity = 5e7;
    input::RecomputePenetrationDepths();
    project.drg = 0.003;
  }
};

TEST_F(InputCalculationsTest, MetalsAtTheirMeltingPoints) {
  struct Case {
    const char* name;
    Float6 tk, density, conductivity, enthalpy, conductivity20;
  };
  const Case cases[] = {
      {"Měď", 1083, 8.4, 4545454.545454545, 200, 5.6e7},     {"Ocel", 1500, 7.2, 720000, 362.07695, 0},
      {"Litina", 1300, 7.2, 720000, 368 - 0.16923 * 235, 0}, {"Hliník", 658, 2.38, 1 / 0.265e-6, 293, 3.8e7},
      {"Olovo", 327.4, 10.6, 1 / 0.95e-6, 18, 2.0e7},        {"Cín", 231.9, 7.15, 1 / 0.477e-6, 33.5, 2.5e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const input::Metal* metal = input::FindMetal(K(c.name));
    ASSERT_NE(metal, nullptr);
    input::ApplyMetal(*metal);
    EXPECT_EQ(project.tk, c.tk);
    EXPECT_EQ(project.metalDensity, c.density);
    EXPECT_NEAR(project.metalConductivity, c.conductivity, c.conductivity * 1e-12);
    EXPECT_NEAR(project.meltEnthalpy, c.enthalpy, 1e-9);
    EXPECT_EQ(project.metalConductivity20, c.conductivity20);
  }
  EXPECT_EQ(input::FindMetal("ocel"), nullptr) << "names are compared exactly";
  EXPECT_EQ(input::FindMetal("Jiný kov"_k), nullptr);
  EXPECT_TRUE(input::IsKnownMetal("Jiný kov"_k));
}

TEST_F(InputCalculationsTest, LawsFollowTheFinalTemperature) {
  project.metalName = "Hliník"_k;
  project.tk = 758;
  input::ApplyFinalTemperature(*input::FindMetal(project.metalName));
  EXPECT_NEAR(project.metalConductivity, 3547306.8846132024, 1e-6);
  EXPECT_NEAR(project.meltEnthalpy, 325.722, 1e-9);
  EXPECT_EQ(project.metalDensity, 2.38);

  // Far below the melting point the resistivity law gives out: no infinite
  // or negative conductivity.
  const input::Metal& copper = *input::FindMetal("Měď"_k);
  EXPECT_EQ(input::ConductivityAt(copper, 1083 - 0.22 / 6.309e-5), 0);
  EXPECT_EQ(input::ConductivityAt(copper, -5000), 0);
  EXPECT_EQ(input::ConductivityAt(*input::FindMetal("Ocel"_k), -5000), 720000);
}

TEST_F(InputCalculationsTest, MeltHeatAndMetalVolume) {
  project.crucibleContent = 2;
  project.residualMeltShare = 10;
  project.meltEnthalpy = 400;
  project.residualMeltEnthalpy = 50;
  input::RecomputeMeltHeat();
  EXPECT_DOUBLE_EQ(project.meltHeat, 2 * 0.1 * 350 + 1.8 * 400);
  project.residualMeltEnthalpy = 0;
  input::RecomputeMeltHeat();
  EXPECT_DOUBLE_EQ(project.meltHeat, 800) << "without a residual enthalpy it is m·H";

  input::RecomputeMetalVolume();
  EXPECT_EQ(project.metalVolume, 0) << "kept while the density is 0";
  project.metalDensity = 8;
  input::RecomputeMetalVolume();
  EXPECT_EQ(project.metalVolume, 0.25);
}

TEST_F(InputCalculationsTest, PenetrationDepths) {
  project.supplyFrequency = 1000;
  project.conductorConductivity = 5e7;
  project.metalConductivity = 720000;
  input::RecomputePenetrationDepths();
  EXPECT_NEAR(project.delta1, 0.0022507907907831559, 1e-15);
  EXPECT_NEAR(project.drgOpt, 0.003535533906545962, 1e-15);
  EXPECT_NEAR(project.delta2, std::sqrt(2 / (2 * std::numbers::pi * 1000 * project.mu0 * 720000)), 1e-15);

  // Nothing is computed while a conductivity is missing.
  project.metalConductivity = 0;
  project.supplyFrequency = 50;
  input::RecomputePenetrationDepths();
  EXPECT_NEAR(project.delta1, 0.0022507907907831559, 1e-15);
  // The conductor alone needs only the frequency.
  input::RecomputeConductorDepth();
  EXPECT_NEAR(project.delta1, 0.0022507907907831559 * std::sqrt(20.0), 1e-15);
  project.supplyFrequency = 0;
  project.conductorConductivity = 1e7;
  input::RecomputeConductorDepth();
  EXPECT_NEAR(project.delta1, 0.0022507907907831559 * std::sqrt(20.0), 1e-15);

  // An undefined root is 0, never NaN.
  EXPECT_EQ(input::PenetrationDepth(-1000, 5e7), 0);
  EXPECT_EQ(input::PenetrationDepth(1000, -5e7), 0);
  EXPECT_EQ(input::PenetrationDepth(0, 5e7), 0);
}

TEST_F(InputCalculationsTest, FrequencyHint) {
  const std::pair<Float6, const char*> ranges[] = {
      {0, "Rozsah kmitočtu: více než 10 kHz"}, {0.0013, "Rozsah kmitočtu: více než 10 kHz"},
      {0.002, "Rozsah kmitočtu: 2 - 10 kHz"},  {0.01, "Rozsah kmitočtu: 1 - 10 kHz"},
      {0.02, "Rozsah kmitočtu: 1 - 4 kHz"},    {0.05, "Rozsah kmitočtu: 500 - 2000 Hz"},
      {0.1, "Rozsah kmitočtu: 50 - 1000 Hz"},  {1, "Rozsah kmitočtu: 50 - 500 Hz"},
      {3.6, "Rozsah kmitočtu: 50 Hz"},         {10, "Rozsah kmitočtu: 50 Hz"},
  };
  for (const auto& [volume, text] : ranges) {
    project.metalVolume = volume;
    EXPECT_EQ(input::FrequencyRangeText(), K(text)) << volume;
  }

  EXPECT_FALSE(input::OptimumFrequency()) << "no grain size";
  project.chargeGrainSize = 0.05;
  project.metalName = "Ocel"_k;
  EXPECT_NEAR(*input::OptimumFrequency(), 1800, 1e-9);
  project.metalName = "Litina"_k;
  EXPECT_NEAR(*input::OptimumFrequency(), 1800, 1e-9);
  project.metalName = "Měď"_k;
  project.metalConductivity20 = 5.6e7;
  EXPECT_NEAR(*input::OptimumFrequency(), 28.571428571428573, 1e-12);
  project.metalName = "Jiný kov"_k;
  project.metalConductivity20 = 0;
  EXPECT_FALSE(input::OptimumFrequency());
}

TEST_F(InputCalculationsTest, VoltageHint) {
  const std::pair<Float6, const char*> cases[] = {
      {0, "Doporučené napětí:  500-1000 V"},     {0.4, "Doporučené napětí:  500-1000 V"},
      {0.41, "Doporučené napětí:  1000-2000 V"}, {2.5, "Doporučené napětí:  1000-2000 V"},
      {2.51, "Doporučené napětí:  2000-3150 V"},
  };
  for (const auto& [content, text] : cases) {
    project.crucibleContent = content;
    EXPECT_EQ(input::RecommendedVoltageText(), K(text)) << content;
  }
}

TEST_F(InputCalculationsTest, SupplyCatalogueRows) {
  for (const input::SupplyRow& row : input::kSupplyCatalogue) EXPECT_EQ(input::SupplyRowText(row).size(), 67u);
  EXPECT_EQ(input::SupplyRowText(input::kSupplyCatalogue[0]),
            "LAMINA     TPCG2-500/0.5      0.5      500     650    1000       92");
  EXPECT_EQ(input::SupplyRowText(input::kSupplyCatalogue[31]),
            "ZEZ PRAHA  SMK 50/1 0          10       50     500       -        -");
  EXPECT_EQ(input::SupplyRowText(input::kSupplyCatalogue[49]),
            "ABB        20/.55/2400       0.55     2415    2000       -        -");
  EXPECT_EQ(input::SupplyRowText(input::kSupplyCatalogue[75]),
            "ELCAL      REL-100            250      100       -       -        -");

  // A LAMINA row in the supply-power mode sets everything it has.
  project.calcMode = std::string(input::kSupplyPowerMode);
  input::ApplySupplyRow(input::kSupplyCatalogue[14]);
  EXPECT_EQ(project.supplyFrequency, 150);
  EXPECT_EQ(project.supplyVoltage, 750);
  EXPECT_EQ(project.networkPower, 630);
  EXPECT_EQ(project.supplyEfficiency, 0) << "only LAMINA rows give an efficiency";
  input::ApplySupplyRow(input::kSupplyCatalogue[0]);
  EXPECT_EQ(project.supplyEfficiency, 92);
  // ELCAL REL-15 has no voltage and no efficiency.
  input::ApplySupplyRow(input::kSupplyCatalogue[72]);
  EXPECT_EQ(project.supplyFrequency, 400000);
  EXPECT_EQ(project.supplyVoltage, 650);
  EXPECT_EQ(project.networkPower, 15);
  EXPECT_EQ(project.supplyEfficiency, 92);
  // In the melting-rate mode the power is not the supply's to give.
  project.calcMode = std::string(input::kMeltingRateMode);
  input::ApplySupplyRow(input::kSupplyCatalogue[52]);
  EXPECT_EQ(project.supplyFrequency, 550);
  EXPECT_EQ(project.supplyVoltage, 2800);
  EXPECT_EQ(project.networkPower, 15);
}

TEST_F(InputCalculationsTest, InputsCompleteNeedsEveryValue) {
  FillComplete();
  EXPECT_TRUE(input::InputsComplete());

  Float6* const factors[] = {&project.crucibleContent,
                             &project.tk,
                             &project.metalDensity,
                             &project.metalConductivity,
                             &project.meltEnthalpy,
                             &project.residualMeltShare,
                             &project.tzb,
                             &project.chargeGrainSize,
                             &project.supplyFrequency,
                             &project.supplyVoltage,
                             &project.voltageDrop,
                             &project.conductorConductivity,
                             &project.drgOpt,
                             &project.drg};
  for (Float6* factor : factors) {
    const Float6 kept = *factor;
    *factor = 0;
    EXPECT_FALSE(input::InputsComplete());
    *factor = kept;
  }
  // Tiny values whose product would underflow still count as given.
  for (Float6* factor : factors) *factor = 1e-30;
  EXPECT_TRUE(input::InputsComplete());

  FillComplete();
  for (auto [text, value] : {std::pair{&project.calcMode, "Zadaný výkon a kmitočet zdroje"},
                             std::pair{&project.metalName, "ocel"}, std::pair{&project.constructionType, "Otevřená"}}) {
    const std::string kept = *text;
    *text = K(value);
    EXPECT_FALSE(input::InputsComplete()) << value;
    *text = kept;
  }
  EXPECT_TRUE(input::InputsComplete());
}

}  // namespace
