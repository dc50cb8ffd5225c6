// A refusal that a beep alone would leave unexplained says why on the
// status line, the cursor staying and no box opening.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/record.h"
#include "electrical/conductor_screen.h"
#include "electrical/electrical_screen.h"
#include "shielding/shielding_screen.h"
#include "tests/support/method_values.h"
#include "tests/support/screen_test.h"
#include "thermal/screens.h"

namespace {

using app::project;

// Adds nothing to the fixture; Run, run and Screen used below are inherited from ScreenTest.
class RefusalReasons : public testing_support::ScreenTest {};

TEST_F(RefusalReasons, EachScreensRefusalShowsItsReason) {
  struct Case {
    const char* what;
    std::function<void()> screen;
    std::function<void()> setUp;
    // Quoted parts are typed as text and bare words name keys, hence the raw strings. The closing
    // snap makes the refusal snapshot 0.
    const char* keys;  // the refusal, then a snap
    const char* reason;
  };
  const Case cases[] = {
      {"lz within the walls", [] { electrical::ConductorChoiceScreen(project); }, [] {},
       R"("2" Enter "0.015" Enter "0.01" Enter snap)", "lz musí být větší než 2·drg"},
      {"Pstř/Pmax 0",
       [] { electrical::ElectricalCalculationScreen(project); },
       [] {
         testing_support::SteelFurnace(project);
         // Set after SteelFurnace, so these two values hold whatever it filled in.
         project.input.supplyVoltage = 500;
         project.input.supplyPower = 500;
       },
       R"("10" Enter "25" Enter "0" Enter snap)", "Poměr musí být větší než 0 a nejvýše 1"},
      {"thermal efficiency 0", [] { thermal::HeatLossEstimateScreen(project); },
       [] { project.input.supplyPower = 500; }, R"("0" Enter snap)", "Účinnost musí ležet mezi 0 a 100 %"},
      {"shield method unknown", [] { shielding::ShowShieldingScreen(project); }, [] {}, R"("x" Enter snap)",
       "Vyber metodu ze seznamu (F1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the global project, so each starts from a new design; otherwise the 500 set
    // for one case would still stand in the next. setUp has to follow, as this assignment
    // overwrites the whole record.
    project = testing_support::NewDesign();
    c.setUp();
    // Right is the one key between the two snapshots: 0 shows the refusal, 1 the screen after it.
    // A failure here ends the test, later cases included.
    ASSERT_TRUE(Run(c.screen, std::string(c.keys) + " Right snap Esc Esc Esc"));
    const std::string status = run().Line(0, 23);
    EXPECT_NE(status.find(c.reason), std::string::npos) << status;
    // Compares where the first frame corner stands in both snapshots; two screens without a corner
    // match too, both giving npos.
    EXPECT_EQ(Screen(0).find("┌"), Screen(1).find("┌")) << "no box opened";
    EXPECT_EQ(run().Line(1, 23).find(c.reason), std::string::npos) << "gone at the next key";
    EXPECT_GE(run().beeps(), 1);
  }
}

}  // namespace
