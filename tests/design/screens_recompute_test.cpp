// Designs made through the real screens, from the title screen through the
// main menu, and saved: recomputed by the chain of design steps, each gives
// every saved value again to 1e-12.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_program.h"
#include "app/record.h"
#include "batch/constants.h"
#include "batch/recompute.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/batch/complete_design.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::Construction;
using testing_support::K;

// The complete design's keys with some of them replaced.
struct Design {
  const char* name;
  Construction construction;
  std::vector<std::pair<std::string, std::string>> replaced;  // keys of the complete design, and what replaces them
  // What the keys chose, as the file holds it.
  const char* method = "Vzduchového transformátoru";
  const char* transformer = "ne";
  const char* side = "sekundární";
  bool totalShown = true;
};

// The compensation's first keys: the air-transformer method, no matching transformer.
constexpr const char* kCompensation = R"(Down Enter F1 Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter)";
// Item 7 and the way down to item 8.
constexpr const char* kTotal = "Down*4 Enter Enter\n  Down Enter";

const Design kDesigns[] = {
    {"shield, air-transformer method, without transformer", Construction::kShielded, {}},
    {"shunts", Construction::kClosed, {}},
    {"the total skipped", Construction::kShielded, {{kTotal, "Down*5 Enter"}}, "Vzduchového transformátoru", "ne",
     "sekundární", false},
    {"introduced-resistance method", Construction::kShielded,
     {{kCompensation, R"(Down Enter F1 Down Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter)"}},
     "Vnesených odporů"},
    {"magnetic-resistance method", Construction::kShielded,
     {{kCompensation, R"(Down Enter F1 Down*2 Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter)"}},
     "Magnetických odporů"},
    {"mean of the methods", Construction::kShielded,
     {{kCompensation, R"(Down Enter F1 Down*3 Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter)"}},
     "Střední hodnoty"},
    {"matching transformer, compensated on the secondary side", Construction::kShielded,
     {{kCompensation,
       R"(Down Enter F1 Enter Enter F1 Enter Enter "6000" Enter "1000" Enter "97" Enter F1 Down Enter Enter
          "450" Enter "1000" Enter)"}},
     "Vzduchového transformátoru", "ano"},
    {"matching transformer, compensated on the primary side", Construction::kClosed,
     {{kCompensation,
       R"(Down Enter F1 Enter Enter F1 Enter Enter "6000" Enter "600" Enter "98" Enter F1 Enter Enter
          "300" Enter "6600" Enter)"}},
     "Vzduchového transformátoru", "ano", "primární"},
};

// The saved design of a run on these keys, and whether the chain gives it again.
state::ProjectState RunAndRecompute(const std::string& keys) {
  testing_support::HeadlessRun run(keys);
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
  EXPECT_EQ(code, 0);
  app::project = {};

  const state::ProjectText file = state::ReadProjectFile("PEC1");
  state::ProjectState saved;
  batch::FillConstants(saved);
  state::MenuFlags flags{};
  EXPECT_EQ(state::ReadProjectLines(file.lines, saved, flags).stop, state::ReadOutcome::Stop::kNone);
  for (const batch::Difference& diff : batch::Differences(saved, batch::Recompute(saved), 1e-12))
    ADD_FAILURE() << diff.name << ": " << diff.stored << " -> " << diff.recomputed;
  return saved;
}

TEST(ScreensAndRecomputeTest, EveryDesignRecomputesWithoutDifference) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.name);
    testing_support::TempDirectory dir;
    std::string keys = testing_support::CompleteDesignKeys(d.construction);
    for (const auto& [from, to] : d.replaced) {
      const size_t at = keys.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      keys.replace(at, from.size(), to);
    }
    const state::ProjectState saved = RunAndRecompute(keys);
    // The design is the one the keys meant, and it reached every step.
    EXPECT_EQ(saved.compensation.methodName, K(d.method));
    EXPECT_EQ(saved.compensation.matchingTransformer, K(d.transformer));
    EXPECT_EQ(saved.compensation.compensationSide, K(d.side));
    EXPECT_EQ(saved.losses.totalLossShare != 0, d.totalShown);
    EXPECT_NE(saved.mean.current, 0);
    EXPECT_NE(saved.compensation.capacitorCount, 0);
    EXPECT_NE(saved.cooling.waterFlow, 0);
    EXPECT_NE(d.construction == Construction::kShielded ? saved.shield.shieldLosses : saved.shunts.shuntLosses, 0);
  }
}

// The other calculation mode: 2 t of steel at 1.5 t/h in an open furnace, whose
// losses (no estimate in this mode) are computed through two side-wall layers,
// two bottom layers and a lid layer with the melt surface's radiation.
TEST(ScreensAndRecomputeTest, AMeltingRateDesignThroughItsLiningRecomputesWithoutDifference) {
  testing_support::TempDirectory dir;
  const state::ProjectState saved = RunAndRecompute(R"(
  Enter Enter F1 Enter Enter
  Enter F1 Down Enter Enter Up Up "2" Enter Enter
  Enter Enter Enter Enter "5" Enter "1500" Enter "0.05" Enter "1.5" Enter
  "1000" Enter "800" Enter "5" Enter
  F1 Enter Enter Enter Enter F1 Down*4 Enter Esc
  Down Enter F1 Down Enter Enter End "1" Enter Esc
  Down Enter Enter "2" Enter "50" Enter F1 Enter Enter "0.05" Enter F1 Down*3 Enter Enter "0.02" Enter Esc
  Down Enter Enter "2" Enter "20" Enter F1 Enter Enter "0.15" Enter "0.6" Enter F1 Down*3 Enter Enter "0.05" Enter
    "0.9" Enter Esc
  Down Enter Enter "1" Enter Enter "0.8" Enter "10" Enter F1 Down Enter Enter "0.1" Enter Esc
  Down Enter Enter
  Down Enter "0.8" Enter Enter "8" Enter "1" Enter Esc
  Down Enter "3" Enter F2 Down*4 Enter Enter Enter "0.01" Enter Esc
  Down Enter Enter
  Down Enter F1 Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter "1000" Enter "0.004" Enter "0.95" Enter
    "l" Enter Esc
  Down Down Enter F1 Down*3 Enter Enter "20" Enter "50" Enter "80" Enter Esc
  End Up Enter "PEC1" Enter Esc "A")");
  EXPECT_EQ(saved.input.calcMode, K(" Požadovaný tavicí výkon pece"));
  EXPECT_EQ(saved.input.meltingRate, 1.5);
  EXPECT_EQ(saved.losses.sideLayerCount, 2);
  EXPECT_EQ(saved.losses.bottomLayerCount, 2);
  EXPECT_EQ(saved.losses.lidLayerCount, 1);
  EXPECT_NE(saved.losses.sideWallLosses, 0);
  EXPECT_NE(saved.losses.bottomLosses, 0);
  EXPECT_NE(saved.losses.lidSurfaceLosses, 0);
  EXPECT_NE(saved.electrical.designPower, 0);
  EXPECT_NE(saved.mean.current, 0);
  EXPECT_NE(saved.compensation.capacitorCount, 0);
  EXPECT_NE(saved.cooling.waterFlow, 0);
}

}  // namespace
