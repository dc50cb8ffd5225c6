// The loss modes through the surface screens: what a screen computed for its
// surface, the chain's step for that surface computes again, through the
// layers (several of them) or from the share entered.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/record.h"
#include "design/steps.h"
#include "tests/support/lining.h"
#include "tests/support/screen_test.h"
#include "thermal/screens.h"

namespace {

using app::project;
using testing_support::K;
using thermal::Surface;

class SurfacesAndRecompute : public testing_support::ScreenTest {};

// The tolerance is relative to the screen's value, so a screen value of 0 leaves no margin and the
// step must then give exactly 0.
void ExpectSame(double screen, double step, const char* what) {
  EXPECT_NEAR(step, screen, std::fabs(screen) * 1e-12) << what;
}

TEST_F(SurfacesAndRecompute, EachLossModeOfEachSurface) {
  // The pointer to member lets one loop body read, clear and compare whichever loss field belongs
  // to the case's surface.
  struct Case {
    const char* name;
    Surface surface;
    std::function<void()> setUp;
    void (*screen)(state::ProjectState&);
    const char* keys;
    double state::HeatLosses::*losses;
  };
  const Case cases[] = {
      {"side wall through two layers", Surface::kSideWall, [] { testing_support::TwoLayerSideWall(project); },
       thermal::SideWallLossesScreen, "Enter Enter Enter Esc Enter", &state::HeatLosses::sideWallLosses},
      {"bottom through two layers", Surface::kBottom, [] { testing_support::TwoLayerBottom(project); },
       thermal::BottomLossesScreen, "Esc", &state::HeatLosses::bottomLosses},
      {"lid through one layer", Surface::kLid,
       [] {
         testing_support::OneLayerLid(project);
         project.losses.slagTemperature = 1400;
       },
       thermal::LidLossesScreen, "Enter Enter Esc Enter", &state::HeatLosses::lidSurfaceLosses},
      {"side wall entered as a share", Surface::kSideWall, [] { project.input.supplyPower = 400; },
       thermal::SideWallLossesScreen, R"(F1 Down Enter Enter "12" Enter Esc)", &state::HeatLosses::sideWallLosses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is global, so each case starts from a new design and inherits no layers or losses
    // from the case before it.
    project = testing_support::NewDesign();
    project.input.calcMode = K(" Zadaný výkon a kmitočet zdroje");
    project.input.metalName = K("Ocel");
    project.input.tk = 1500;
    // Runs after the shared inputs, so a case can add to them or override them.
    c.setUp();
    ASSERT_TRUE(Run(c.screen, c.keys));
    // A loss of 0 here would make the comparison below pass as 0 against 0 without proving
    // anything.
    ASSERT_NE(project.losses.*c.losses, 0) << "the screen computed the surface";
    state::ProjectState recomputed = project;
    // The copy already holds the screen's result; clearing it forces the step to produce the value
    // itself. The inputs, layers or entered share, stay in the copy.
    recomputed.losses.*c.losses = 0;
    design::SurfaceLosses(recomputed, c.surface);
    ExpectSame(project.losses.*c.losses, recomputed.losses.*c.losses, "losses");
    // g and d1v are not cleared in the copy, so these two checks show that the step leaves them
    // at, or brings them back to, the screen's values.
    ExpectSame(project.dimensions.g, recomputed.dimensions.g, "g");
    ExpectSame(project.dimensions.d1v, recomputed.dimensions.d1v, "d1v");
  }
}

}  // namespace
