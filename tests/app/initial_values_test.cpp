#include "app/initial_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "state/saved_variables.h"
#include "tests/support/project_values.h"
#include "ui/screen.h"

namespace {

using state::Float6;
using state::project;

class InitialValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = {};
    app::InitConstants();
  }
  void TearDown() override { project = {}; }
};

size_t IndexOf(const auto& table, Float6 value) {
  const auto it = std::find(table.begin(), table.end(), value);
  EXPECT_NE(it, table.end()) << value;
  return static_cast<size_t>(it - table.begin());
}

TEST_F(InitialValuesTest, ChargeFunctionsMatchTheTellingRows) {
  const auto& x = project.kelvinArgTable;
  EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
  EXPECT_EQ(std::adjacent_find(x.begin(), x.end()), x.end());
  EXPECT_EQ(x[0], 0.1);
  EXPECT_EQ(x[39], 4.0);
  EXPECT_EQ(x[40], 4.2);
  EXPECT_EQ(x[69], 10.0);
  EXPECT_EQ(x[70], 12.0);
  EXPECT_EQ(x[79], 30.0);
  EXPECT_EQ(x[22], 2.3) << "the grid points are the decimals themselves";

  // Computed from the Kelvin functions, these may differ from the tabulated
  // rows by up to one in the fourth decimal.
  constexpr Float6 kTolerance = 1e-4 + 1e-12;
  struct Row {
    Float6 x, p, q;
  };
  for (const Row& r :
       {Row{0.1, 0.00006, 0.05000}, Row{1, 0.06079, 0.48989}, Row{2, 0.34490, 0.77378}, Row{3, 0.53994, 0.74852},
        Row{5, 0.60400, 0.71014}, Row{10, 0.65624, 0.70813}, Row{20, 0.68189, 0.70735}, Row{30, 0.69044, 0.70717}}) {
    const size_t i = IndexOf(x, r.x);
    EXPECT_NEAR(project.kelvinPTable[i], r.p, kTolerance) << "P at " << r.x;
    EXPECT_NEAR(project.kelvinQTable[i], r.q, kTolerance) << "Q at " << r.x;
  }
  // Q peaks near 2.3 at 0.78286; both tend to 1/√2; every value has five decimals.
  const auto peak = std::max_element(project.kelvinQTable.begin(), project.kelvinQTable.end());
  EXPECT_EQ(x[static_cast<size_t>(peak - project.kelvinQTable.begin())], 2.3);
  EXPECT_NEAR(*peak, 0.78286, kTolerance);
  for (size_t i = 0; i < x.size(); ++i) {
    EXPECT_EQ(project.kelvinPTable[i], std::round(project.kelvinPTable[i] * 1e5) / 1e5);
    EXPECT_LT(project.kelvinPTable[i], std::numbers::sqrt2 / 2);
  }
}

TEST_F(InitialValuesTest, TablesHoldTheirTellingCells) {
  const auto& u = project.nagaokaRatioTable;
  const auto& k = project.nagaokaValueTable;
  EXPECT_TRUE(std::is_sorted(u.begin(), u.end()));
  EXPECT_EQ(std::adjacent_find(u.begin(), u.end()), u.end());
  struct Point {
    Float6 u, k;
  };
  for (const Point& p :
       {Point{0, 1.0},     Point{0.05, 0.9791}, Point{0.9, 0.7011}, Point{0.95, 0.6995}, Point{1, 0.6884},
        Point{2, 0.5255},  Point{2.1, 0.5137},  Point{3.2, 0.4115}, Point{5, 0.3198},    Point{5.2, 0.3122},
        Point{8, 0.2366},  Point{8.5, 0.2272},  Point{10, 0.2033},  Point{11, 0.1903},   Point{20, 0.1236},
        Point{22, 0.1151}, Point{30, 0.0910},   Point{35, 0.0808},  Point{50, 0.0611},   Point{60, 0.0528},
        Point{100, 0.0350}})
    EXPECT_EQ(k[IndexOf(u, p.u)], p.k) << "K at " << p.u;

  EXPECT_EQ(project.mu0, 1.256637061e-6);
  EXPECT_EQ(project.frChart[1][4], 17.5);  // lMin/d2 = 1, d1v/d2 = 1.5
  EXPECT_EQ(project.fxChart[1][4], 24.5);
  EXPECT_EQ(project.frChart[8][9], 42);
  EXPECT_EQ(project.fxChart[8][9], 44.5);
  EXPECT_EQ(project.frLengthAxis[8], 10);
  EXPECT_EQ(project.frDiameterAxis[9], 3);
  EXPECT_EQ(project.entryFactorTable[0], project.entryFactorTable[1]) << "Re 2300 and 10000 alike";
  EXPECT_EQ(project.entryFactorTable[5][3], 1.04999);
  EXPECT_EQ(project.reynoldsAxis[5], 1000000);
  EXPECT_EQ(project.lengthRatioAxis[8], 50);
  EXPECT_EQ(project.waterPropertyTable[3].conductivity, 0.617999);
  EXPECT_EQ(project.waterPropertyTable[5].temperature, 50);
  EXPECT_EQ(project.shuntFluxTable[3][0], 5.19999);
  EXPECT_EQ(project.shuntGapAxis[3], 1.29999);
  EXPECT_EQ(project.shuntHeightAxis[5], 1.5);
}

TEST_F(InitialValuesTest, LiningMaterialsKeepTheirBlanks) {
  const char* const names[] = {"Korund-magnez", "Křemelina    ", "Azbest       ",
                               "Sibral       ", "BJ 13/1.3    ", "BOS-145      "};
  for (size_t m = 0; m < 6; ++m) {
    EXPECT_EQ(platform::KamenickyToUtf8(project.materialNames[m]), names[m]);
    EXPECT_EQ(project.materialNames[m].size(), 13u);
  }
  EXPECT_EQ(project.materials[1].B, -0.00051);
  EXPECT_EQ(project.materials[4].C, 1.073e-7);
  EXPECT_EQ(project.materials[5].tmax, 250);
}

TEST_F(InitialValuesTest, NewProjectEmptiesTheDesignAndKeepsTheMaterialTable) {
  testing_support::FillDistinct(project);
  project.materialNames[2] = "Moje hmota   ";
  project.materials[2] = {1.5, 2e-4, 3e-8, 999};
  project.projectFileName = "PEC1";
  ui::keyHints[1] = "Pomoc";
  ui::keyHintsChanged = false;
  const state::ProjectState before = project;

  app::NewProject();
  int designValues = 0;
  state::ForEachSaved(project, [&](const auto& value, state::Saved group) {
    if (group == state::Saved::kDesign && static_cast<const void*>(&value) != &project.cosPhiRequired) {
      EXPECT_EQ(value, std::decay_t<decltype(value)>{});
      ++designValues;
    }
  });
  EXPECT_EQ(designValues, 477 - 19 - 24 - 1);
  EXPECT_EQ(project.cosPhiRequired, 1);
  EXPECT_EQ(project.materialNames, before.materialNames);
  EXPECT_EQ(project.materials[2].A, 1.5);
  EXPECT_EQ(project.materials[2].tmax, 999);
  EXPECT_EQ(project.materials[0].A, before.materials[0].A);
  EXPECT_EQ(project.projectFileName, "");
  EXPECT_EQ(project.kelvinQTable, before.kelvinQTable) << "constants stay";
  EXPECT_EQ(ui::keyHints[1], "");
  EXPECT_TRUE(ui::keyHintsChanged);
}

}  // namespace
