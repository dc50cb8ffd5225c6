// Each design screen opened from the title screen through the program's own
// main menu, over a project loaded at start: the menu's table leads every
// item to its screen, and the screen works on the loaded design.
#include <gtest/gtest.h>

#include <string>

#include "app/main_program.h"
#include "input/calculations.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "tests/support/lining.h"
#include "tests/support/temp_directory.h"
#include "ui/main_menu.h"

namespace {

using testing_support::HeadlessRun;
using ui::MainItem;

class MainMenuScreensTest : public testing_support::DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    state::ProjectState p = testing_support::NewDesign();
    p.input.calcMode = input::kCalcModes.Text(input::CalcMode::kSupplyPower);
    p.input.metalName = "Ocel"_k;
    p.input.crucibleContent = 1;
    p.input.metalDensity = 7.2;
    p.input.metalConductivity = 720000;
    p.input.supplyPower = 500;
    p.losses.thermalEfficiency = 80;
    p.losses.totalHeatLosses = 100;
    p.losses.sideWallLosses = 30;
    p.losses.bottomLosses = 5;
    p.losses.lidSurfaceLosses = 10;
    testing_support::TwoLayerSideWall(p);
    testing_support::TwoLayerBottom(p);
    testing_support::OneLayerLid(p);
    p.dimensions.l1 = 0.7;
    state::MenuFlags flags{};
    flags.fill(true);
    ASSERT_TRUE(state::SaveProjectFile("WIRED", p, flags));
  }
  void TearDown() override {
    if (HasFailure() && run_)
      for (const auto& snap : run_->snapshots()) std::cerr << snap.text << "\n";
    run_.reset();
    DesignTest::TearDown();
  }

  // The program started on the project, past the title screen and down the
  // menu to the item, with a snapshot of what the item opened.
  HeadlessRun& Open(MainItem item) {
    run_.reset();
    const int downs = static_cast<int>(item) - 1;
    run_ = std::make_unique<HeadlessRun>("Enter " + (downs ? "Down*" + std::to_string(downs) : "") + " Enter snap");
    int code = -1;
    run_->Run([&] { code = app::RunProgram(platform::Adapter::Vga, "WIRED"); });
    EXPECT_EQ(code, 3) << "the script ran out on the screen";
    return *run_;
  }

 private:
  testing_support::TempDirectory dir_;
  std::unique_ptr<HeadlessRun> run_;
};

TEST_F(MainMenuScreensTest, EveryDesignItemOpensItsScreen) {
  struct Case {
    MainItem item;
    const char* title;
    int row;  // a screen row that shows the loaded design, and what it shows
    const char* shows;
  };
  const Case cases[] = {
      {MainItem::kInputValues, " Zadání vstupních hodnot ", 5, "  Celkový obsah       [t]=      1.00"},
      {MainItem::kBasicDimensions, " Základní rozměry kelímku a induktoru ", 3, "    Množství kovu    [m3]=   0.139"},
      {MainItem::kHeatLossEstimate, " Odhad celkových tepelných ztrát ", 6,
       "                 Celkové tepelné ztráty    [kW]=    100.00"},
      {MainItem::kSideWallLosses, " Tepelné ztráty bočními stěnami pece ", 9,
       "    Tepelné ztráty stěnami pece  [kW]   12.415"},
      {MainItem::kBottomLosses, " Tepelné ztráty dnem pece ", 9, "    Tepelné ztráty dnem pece    [kW]=    1.557"},
      {MainItem::kLidLosses, " Tepelné ztráty víkem a povrchem taveniny ", 12,
       "    Celkové ztráty víkem a zářením       [kW]=    7.958"},
      {MainItem::kTotalHeatLosses, " Celkové tepelné ztráty ", 9,
       "               Celkové tepelné ztráty          [kW]=    45.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HeadlessRun& run = Open(c.item);
    ASSERT_EQ(run.snapshots().size(), 1u);
    EXPECT_NE(run.Line(0, 0).find(c.title), std::string::npos) << run.Line(0, 0);
    EXPECT_NE(run.Line(0, c.row).find(c.shows), std::string::npos) << run.Line(0, c.row);
  }
}

}  // namespace
