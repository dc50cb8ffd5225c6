/*
 * Checks the calculations and texts that support the design's inputs, from metal data and
 * penetration depths to supply hints and the test whether the inputs are complete. A test usually
 * starts from a new ProjectState, sets the few inputs a function reads and compares what it
 * returns. The functions hand back values, and the test stores them in the state itself when a
 * later call needs them. Results that cannot be computed come back as an empty optional, a null
 * pointer or 0, depending on the function. Czech texts pass through K or _k before they are
 * compared with the program's own.
 */
#include "input/calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/numbers.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"

namespace {

using input::Float6;
using state::ProjectState;
using testing_support::K;
using testing_support::NewDesign;

// A complete charge of steel fed by a 1 kHz supply.
ProjectState CompleteDesign() {
  // The order of the assignments matters. The metal's name must be set before the lookup, the
  // temperature before MetalAt, and the frequency and both conductivities before
  // DepthsAtFrequency, whose result is dereferenced without a check.
  ProjectState p = NewDesign();
  p.input.calcMode = input::kCalcModes.Text(input::CalcMode::kSupplyPower);
  p.input.metalName = "Ocel"_k;
  // The leading space belongs to the text: the last test of this file shows that the same word
  // without it does not count as a construction type.
  p.input.constructionType = " Otevřená"_k;
  p.input.crucibleContent = 1;
  const input::Metal& steel = *input::FindMetal(p.input.metalName);
  p.input.tk = steel.tm;
  const input::MetalAtTk m = input::MetalAt(steel, p.input.tk);
  p.input.metalDensity = m.density;
  p.input.metalConductivity = m.conductivity;
  p.input.meltEnthalpy = m.enthalpy;
  // The share is in percent, as the melt heat test shows, so this is a very small residual melt.
  // It must not be 0, because 0 counts as not given.
  p.input.residualMeltShare = 0.01;
  p.input.tzb = 1500;
  p.input.chargeGrainSize = 0.05;
  p.input.supplyFrequency = 1000;
  p.input.supplyVoltage = 800;
  p.input.voltageDrop = 5;
  p.input.conductorConductivity = 5e7;
  const input::PenetrationDepths d = *input::DepthsAtFrequency(p);
  p.input.delta1 = d.delta1;
  p.input.delta2 = d.delta2;
  p.input.drgOpt = d.drgOpt;
  p.input.drg = 0.003;
  return p;
}

TEST(InputCalculationsTest, MetalsAtTheirMeltingPoints) {
  struct Case {
    const char* name;
    Float6 tk, density, conductivity, enthalpy, conductivity20;
  };
  // The columns follow the fields of Case. Some values are written as the formula that gives them,
  // such as 1 / 0.265e-6, about 3.77e6, for aluminium's conductivity. Steel and cast iron have 0
  // as their conductivity at 20 degrees.
  const Case cases[] = {
      {"Měď", 1083, 8.4, 4545454.545454545, 200, 5.6e7},     {"Ocel", 1500, 7.2, 720000, 362.07695, 0},
      {"Litina", 1300, 7.2, 720000, 368 - 0.16923 * 235, 0}, {"Hliník", 658, 2.38, 1 / 0.265e-6, 293, 3.8e7},
      {"Olovo", 327.4, 10.6, 1 / 0.95e-6, 18, 2.0e7},        {"Cín", 231.9, 7.15, 1 / 0.477e-6, 33.5, 2.5e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const input::Metal* metal = input::FindMetal(K(c.name));
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->tm, c.tk);
    const input::MetalAtTk m = input::MetalAt(*metal, metal->tm);
    EXPECT_EQ(m.density, c.density);
    // The tolerance is relative, since the conductivities run from 720000 to several million.
    EXPECT_NEAR(m.conductivity, c.conductivity, c.conductivity * 1e-12);
    EXPECT_NEAR(m.enthalpy, c.enthalpy, 1e-9);
    EXPECT_EQ(metal->conductivity20, c.conductivity20);
  }
  EXPECT_EQ(input::FindMetal("ocel"), nullptr) << "names are compared exactly";
  // The metal "Jiný kov" is a valid choice but has no row in the table, so FindMetal gives null
  // for it and its callers must check.
  EXPECT_EQ(input::FindMetal("Jiný kov"_k), nullptr);
  EXPECT_EQ(input::kChargeMetals.Of("Jiný kov"_k), input::ChargeMetal::kOther);
}

// The limits of the final and the residual temperature are the melting
// points the messages name.
TEST(InputCalculationsTest, MetalMessagesNameTheMeltingPoint) {
  const std::string degrees("°C)!"_k);
  for (const input::Metal& metal : input::kMetals) {
    // The number is printed with one decimal and loses a final ".0", so 1083.0 is sought as "1083"
    // while 327.4 stays as it is.
    std::string tm = platform::FormatReal(metal.tm, 0, 1);
    if (tm.ends_with(".0")) tm.resize(tm.size() - 2);
    // The unit is part of the sought text, so the number must end where the melting point ends:
    // "1083" does not match a message that says 1083.5.
    EXPECT_NE(metal.tkMessage.find("tk>=" + tm + degrees), std::string::npos) << metal.tm;
    EXPECT_NE(metal.tzbMessage.find("tzb>=" + tm + degrees), std::string::npos) << metal.tm;
  }
}

TEST(InputCalculationsTest, LawsFollowTheFinalTemperature) {
  // The temperature is 100 degrees above aluminium's melting point of 658. The conductivity falls
  // from about 3.77e6 to 3.55e6, the enthalpy rises from 293 by 0.32722 a degree to 325.722, and
  // the density stays the same.
  const input::MetalAtTk m = input::MetalAt(*input::FindMetal("Hliník"_k), 758);
  EXPECT_NEAR(m.conductivity, 3547306.8846132024, 1e-6);
  EXPECT_NEAR(m.enthalpy, 325.722, 1e-9);
  EXPECT_EQ(m.density, 2.38);

  // Far below the melting point the resistivity law gives out: no infinite
  // or negative conductivity.
  const input::Metal& copper = *input::FindMetal("Měď"_k);
  // Copper's resistivity is 0.22 at 1083 and falls by 6.309e-5 a degree, so it reaches zero about
  // 3487 degrees lower. That is the point where the inverse would be infinite; the next check lies
  // beyond it, where it would be negative. Steel's conductivity does not depend on the
  // temperature.
  EXPECT_EQ(input::ConductivityAt(copper, 1083 - 0.22 / 6.309e-5), 0);
  EXPECT_EQ(input::ConductivityAt(copper, -5000), 0);
  EXPECT_EQ(input::ConductivityAt(*input::FindMetal("Ocel"_k), -5000), 720000);
}

TEST(InputCalculationsTest, MeltHeatAndMetalVolume) {
  ProjectState p = NewDesign();
  p.input.crucibleContent = 2;
  p.input.residualMeltShare = 10;
  p.input.meltEnthalpy = 400;
  p.input.residualMeltEnthalpy = 50;
  // Ten percent of the 2 is residual melt and needs only the difference 400 - 50 = 350, while the
  // other 1.8 needs the full 400: 70 + 720 = 790.
  EXPECT_DOUBLE_EQ(input::MeltHeat(p), 2 * 0.1 * 350 + 1.8 * 400);
  p.input.residualMeltEnthalpy = 0;
  EXPECT_DOUBLE_EQ(input::MeltHeat(p), 800) << "without a residual enthalpy it is m·H";

  EXPECT_FALSE(input::MetalVolume(p)) << "none while the density is 0";
  p.input.metalDensity = 8;
  // The optional is compared with the value directly, so an empty result fails here too.
  EXPECT_EQ(input::MetalVolume(p), 0.25);
  p.input.crucibleContent = 1e30;
  p.input.metalDensity = 1e-30;
  // The quotient would be 1e30 / 1e-30 = 1e60, and the result is empty instead of an overflowed
  // number.
  EXPECT_FALSE(input::MetalVolume(p)) << "none beyond the program's reals";
}

TEST(InputCalculationsTest, PenetrationDepths) {
  ProjectState p = NewDesign();
  p.input.supplyFrequency = 1000;
  p.input.conductorConductivity = 5e7;
  p.input.metalConductivity = 720000;
  const input::PenetrationDepths d = *input::DepthsAtFrequency(p);
  EXPECT_NEAR(d.delta1, 0.0022507907907831559, 1e-15);
  // The optimum is the conductor's depth times π/2: 0.0022508 × 1.5708 gives 0.0035355.
  EXPECT_NEAR(d.drgOpt, 0.003535533906545962, 1e-15);
  EXPECT_NEAR(d.delta2, std::sqrt(2 / (2 * std::numbers::pi * 1000 * p.mu0 * 720000)), 1e-15);

  // Nothing is computed while a conductivity is missing.
  p.input.metalConductivity = 0;
  p.input.supplyFrequency = 50;
  // The frequency and the conductor's conductivity are both given, so the empty result is due to
  // the metal's conductivity alone.
  EXPECT_FALSE(input::DepthsAtFrequency(p));
  // The conductor alone needs only the frequency, and keeps the melt's depth.
  p.input.delta2 = 0.5;
  const input::PenetrationDepths c = *input::ConductorDepth(p);
  // The depth goes with one over the root of the frequency, so from 1000 down to 50 it grows by
  // √20, about 4.47 times.
  EXPECT_NEAR(c.delta1, 0.0022507907907831559 * std::sqrt(20.0), 1e-15);
  EXPECT_NEAR(c.drgOpt, c.delta1 * std::numbers::pi / 2, 1e-15);
  // The melt's depth is passed through from the state, so a caller can store the whole result
  // without wiping it.
  EXPECT_EQ(c.delta2, 0.5);
  p.input.supplyFrequency = 0;
  EXPECT_FALSE(input::ConductorDepth(p));

  // An undefined root is 0, never NaN.
  EXPECT_EQ(input::PenetrationDepth(-1000, 5e7, input::kMu0), 0);
  EXPECT_EQ(input::PenetrationDepth(1000, -5e7, input::kMu0), 0);
  EXPECT_EQ(input::PenetrationDepth(0, 5e7, input::kMu0), 0);
}

TEST(InputCalculationsTest, FrequencyHint) {
  const std::pair<Float6, const char*> ranges[] = {
      {0, "Rozsah kmitočtu: více než 10 kHz"}, {0.0013, "Rozsah kmitočtu: více než 10 kHz"},
      {0.002, "Rozsah kmitočtu: 2 - 10 kHz"},  {0.01, "Rozsah kmitočtu: 1 - 10 kHz"},
      {0.02, "Rozsah kmitočtu: 1 - 4 kHz"},    {0.05, "Rozsah kmitočtu: 500 - 2000 Hz"},
      {0.1, "Rozsah kmitočtu: 50 - 1000 Hz"},  {1, "Rozsah kmitočtu: 50 - 500 Hz"},
      {3.6, "Rozsah kmitočtu: 50 Hz"},         {10, "Rozsah kmitočtu: 50 Hz"},
  };
  // The volume is printed on failure because several rows share one text.
  for (const auto& [volume, text] : ranges) EXPECT_EQ(input::FrequencyRangeText(volume), K(text)) << volume;

  ProjectState p = NewDesign();
  EXPECT_FALSE(input::OptimumFrequency(p)) << "no grain size";
  p.input.chargeGrainSize = 0.05;
  p.input.metalName = "Ocel"_k;
  EXPECT_NEAR(*input::OptimumFrequency(p), 1800, 1e-9);
  p.input.metalName = "Litina"_k;
  EXPECT_NEAR(*input::OptimumFrequency(p), 1800, 1e-9);
  p.input.metalName = "Měď"_k;
  // For copper the conductivity at 20 degrees enters the frequency, so it has to be set along with
  // the name.
  p.input.metalConductivity20 = 5.6e7;
  EXPECT_NEAR(*input::OptimumFrequency(p), 28.571428571428573, 1e-12);
  p.input.metalName = "Jiný kov"_k;
  p.input.metalConductivity20 = 0;
  // With that conductivity at 0 there is nothing to compute from, and the result is empty although
  // the grain size is given.
  EXPECT_FALSE(input::OptimumFrequency(p));
}

TEST(InputCalculationsTest, VoltageHint) {
  // The upper limits belong to the lower range: 0.4 still gives 500-1000 V and 0.41 the next one,
  // and likewise 2.5 and 2.51.
  const std::pair<Float6, const char*> cases[] = {
      {0, "Doporučené napětí:  500-1000 V"},     {0.4, "Doporučené napětí:  500-1000 V"},
      {0.41, "Doporučené napětí:  1000-2000 V"}, {2.5, "Doporučené napětí:  1000-2000 V"},
      {2.51, "Doporučené napětí:  2000-3150 V"},
  };
  for (const auto& [content, text] : cases) EXPECT_EQ(input::RecommendedVoltageText(content), K(text)) << content;
}

TEST(InputCalculationsTest, SupplyCatalogueRows) {
  // The rows have a fixed width, so their columns line up in a list; a value the supply lacks is
  // shown as "-" and still fills its column.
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
  ProjectState p = NewDesign();
  // Applies a row as a user's choice would. The state is passed in as well because values the row
  // does not give are taken from it, so the order of the choices below matters.
  const auto choose = [&p](size_t row) {
    const input::SupplyValues v = input::WithSupplyRow(input::kSupplyCatalogue[row], p);
    p.input.supplyFrequency = v.frequency;
    p.input.supplyVoltage = v.voltage;
    p.input.networkPower = v.networkPower;
    p.input.supplyEfficiency = v.efficiency;
  };
  p.input.calcMode = input::kCalcModes.Text(input::CalcMode::kSupplyPower);
  choose(14);
  EXPECT_EQ(p.input.supplyFrequency, 150);
  EXPECT_EQ(p.input.supplyVoltage, 750);
  EXPECT_EQ(p.input.networkPower, 630);
  EXPECT_EQ(p.input.supplyEfficiency, 0) << "only LAMINA rows give an efficiency";
  choose(0);
  EXPECT_EQ(p.input.supplyEfficiency, 92);
  // ELCAL REL-15 has no voltage and no efficiency.
  choose(72);
  EXPECT_EQ(p.input.supplyFrequency, 400000);
  // The 650 and the 92 below are left over from row 0, chosen just before; only the frequency and
  // the power come from this row.
  EXPECT_EQ(p.input.supplyVoltage, 650);
  EXPECT_EQ(p.input.networkPower, 15);
  EXPECT_EQ(p.input.supplyEfficiency, 92);
  // In the melting-rate mode the power is not the supply's to give.
  p.input.calcMode = input::kCalcModes.Text(input::CalcMode::kMeltingRate);
  choose(52);
  EXPECT_EQ(p.input.supplyFrequency, 550);
  EXPECT_EQ(p.input.supplyVoltage, 2800);
  // The 15 is still the power of row 72, since this mode leaves the network power as it was.
  EXPECT_EQ(p.input.networkPower, 15);
}

TEST(InputCalculationsTest, InputsCompleteNeedsEveryValue) {
  const ProjectState complete = CompleteDesign();
  EXPECT_TRUE(input::InputsComplete(complete));

  // These are pointers to the numeric inputs that must be given, so the loops below can change one
  // at a time. An input that becomes required should be added here.
  Float6 state::InputData::*const factors[] = {&state::InputData::crucibleContent,
                                               &state::InputData::tk,
                                               &state::InputData::metalDensity,
                                               &state::InputData::metalConductivity,
                                               &state::InputData::meltEnthalpy,
                                               &state::InputData::residualMeltShare,
                                               &state::InputData::tzb,
                                               &state::InputData::chargeGrainSize,
                                               &state::InputData::supplyFrequency,
                                               &state::InputData::supplyVoltage,
                                               &state::InputData::voltageDrop,
                                               &state::InputData::conductorConductivity,
                                               &state::InputData::drgOpt,
                                               &state::InputData::drg};
  // Nor is a value that is no number given: one left by Esc must not unlock the next steps.
  for (Float6 state::InputData::*factor : factors)
    for (const Float6 missing : {0.0, std::nan(""), HUGE_VAL, -1e300}) {
      // A fresh copy for each round leaves exactly one value missing, so every input is shown to
      // matter on its own. Zero, NaN, infinity and a negative number are all refused.
      ProjectState p = complete;
      p.input.*factor = missing;
      EXPECT_FALSE(input::InputsComplete(p)) << missing;
    }
  // Tiny values whose product would underflow still count as given.
  ProjectState tiny = complete;
  // The product of these fourteen values would be 1e-420, which a double rounds to 0. A
  // completeness test that multiplied the inputs would fail here, so each has to be judged by
  // itself.
  for (Float6 state::InputData::*factor : factors) tiny.input.*factor = 1e-30;
  EXPECT_TRUE(input::InputsComplete(tiny));

  // Each text is close to a valid one but not equal to it, such as "ocel" with a small letter, and
  // must not be accepted.
  for (auto [text, value] :
       {std::pair{&state::InputData::calcMode, "Zadaný výkon a kmitočet zdroje"},
        std::pair{&state::InputData::metalName, "ocel"}, std::pair{&state::InputData::constructionType, "Otevřená"}}) {
    ProjectState p = complete;
    p.input.*text = K(value);
    EXPECT_FALSE(input::InputsComplete(p)) << value;
  }
}

}  // namespace
