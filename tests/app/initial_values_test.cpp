/*
 * Checks the values a project starts with and what is left of them after a new one is begun. The
 * fixture clears the global project and sets the constants before each test, so a test can read
 * them straight from it. The last test overwrites much of that state with distinct values, calls
 * NewProject and compares the result with a copy taken before.
 */
#include "app/initial_values.h"

#include <gtest/gtest.h>

#include "app/record.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "state/saved_variables.h"
#include "tests/support/project_values.h"
#include "ui/screen.h"

namespace {

using state::Float6;
using app::project;

class InitialValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = {};
    app::InitConstants();
  }
  void TearDown() override { project = {}; }
};

TEST_F(InitialValuesTest, MagneticConstant) {
  EXPECT_EQ(project.mu0, 1.256637061e-6);
}

TEST_F(InitialValuesTest, LiningMaterialsKeepTheirBlanks) {
  const char* const names[] = {"Korund-magnez", "Křemelina    ", "Azbest       ",
                               "Sibral       ", "BJ 13/1.3    ", "BOS-145      "};
  for (size_t m = 0; m < 6; ++m) {
    EXPECT_EQ(platform::KamenickyToUtf8(project.lining.materialNames[m]), names[m]);
    // The length is in bytes of the Kamenický code page, one per character: Křemelina has 9, plus
    // 4 blanks.
    EXPECT_EQ(project.lining.materialNames[m].size(), 13u);
  }
  EXPECT_EQ(project.lining.materials[1].B, -0.00051);
  EXPECT_EQ(project.lining.materials[4].C, 1.073e-7);
  EXPECT_EQ(project.lining.materials[5].tmax, 250);
}

TEST_F(InitialValuesTest, NewProjectEmptiesTheDesignAndKeepsTheMaterialTable) {
  testing_support::FillDistinct(project);
  project.lining.materialNames[2] = "Moje hmota   ";
  project.lining.materials[2] = {1.5, 2e-4, 3e-8, 999};
  project.projectFileName = "PEC1";
  ui::keyHints[1] = "Pomoc";
  ui::keyHintsChanged = false;
  const state::ProjectState before = project;

  app::NewProject();
  int designValues = 0;
  state::ForEachSaved(project, [&](const auto& value, const state::SavedVariable& variable) {
    // cosPhiRequired is picked out by its address, as it restarts at 1 and not at the empty value
    // of its type.
    if (variable.group == state::Saved::kDesign &&
        static_cast<const void*>(&value) != &project.compensation.cosPhiRequired) {
      EXPECT_EQ(value, std::decay_t<decltype(value)>{});
      ++designValues;
    }
  });
  // Of the 477 saved values, 19 are menu flags, 24 belong to the six materials (name, A, B, C) and
  // one is cosPhiRequired, which leaves 433.
  EXPECT_EQ(designValues, 477 - 19 - 24 - 1);
  EXPECT_EQ(project.compensation.cosPhiRequired, 1);
  EXPECT_EQ(project.lining.materialNames, before.lining.materialNames);
  EXPECT_EQ(project.lining.materials[2].A, 1.5);
  EXPECT_EQ(project.lining.materials[2].tmax, 999);
  EXPECT_EQ(project.lining.materials[0].A, before.lining.materials[0].A);
  EXPECT_EQ(project.projectFileName, "");
  EXPECT_EQ(project.mu0, before.mu0) << "constants stay";
  EXPECT_EQ(ui::keyHints[1], "");
  EXPECT_TRUE(ui::keyHintsChanged);
}

}  // namespace
