#include "app/initial_values.h"

#include <array>

#include "input/calculations.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "state/saved_variables.h"
#include "thermal/losses.h"
#include "ui/screen.h"

namespace app {

namespace {

using state::Float6;
using state::project;

constexpr std::array<state::WaterProperties, 6> kWaterProperties = {{
    {0, 999.9, 4212, 0.551, 1.78899, 13.67},
    {10, 999.7, 4191, 0.574, 1.306, 9.51999},
    {20, 998.2, 4183, 0.599, 1.00599, 7.01999},
    {30, 995.7, 4174, 0.617999, 0.805, 5.42},
    {40, 992.2, 4174, 0.635, 0.659, 4.31},
    {50, 988.1, 4174, 0.648, 0.556, 3.54},
}};

constexpr std::array<Float6, 6> kReynoldsAxis = {2300, 10000, 20000, 50000, 100000, 1000000};
constexpr std::array<Float6, 9> kLengthRatioAxis = {1, 2, 5, 10, 15, 20, 30, 40, 50};
constexpr std::array<std::array<Float6, 9>, 6> kEntryFactors = {{
    {1.65, 1.50, 1.33999, 1.23, 1.16999, 1.13, 1.06999, 1.03, 1.00},
    {1.65, 1.50, 1.33999, 1.23, 1.16999, 1.13, 1.06999, 1.03, 1.00},
    {1.51, 1.40, 1.27, 1.18, 1.13, 1.10, 1.04999, 1.02, 1.00},
    {1.33999, 1.24, 1.18, 1.13, 1.10, 1.08, 1.04, 1.02, 1.00},
    {1.28, 1.22, 1.15, 1.10, 1.08, 1.06, 1.03, 1.02, 1.00},
    {1.14, 1.11, 1.08, 1.04999, 1.04, 1.03, 1.02, 1.01, 1.00},
}};

constexpr std::array<Float6, 5> kShuntGapAxis = {1.0, 1.1, 1.2, 1.29999, 1.4};
constexpr std::array<Float6, 6> kShuntHeightAxis = {1.0, 1.1, 1.2, 1.29999, 1.4, 1.5};
constexpr std::array<std::array<Float6, 6>, 5> kShuntFlux = {{
    {14.5, 20.7, 24.0, 24.8, 25.0, 25.0},
    {11.3, 17.0, 20.1, 21.5, 21.9, 21.9},
    {8.6, 12.8, 16.0, 18.5, 19.3, 19.5},
    {5.19999, 8.7, 11.5, 13.5, 14.5, 14.6},
    {3.0, 5.1, 7.1, 8.7, 9.5, 9.5},
}};

}  // namespace

void InitConstants() {
  project.mu0 = input::kMu0;
  thermal::ResetMaterials(project);
  project.reynoldsAxis = kReynoldsAxis;
  project.lengthRatioAxis = kLengthRatioAxis;
  project.entryFactorTable = kEntryFactors;
  project.waterPropertyTable = kWaterProperties;
  project.shuntGapAxis = kShuntGapAxis;
  project.shuntHeightAxis = kShuntHeightAxis;
  project.shuntFluxTable = kShuntFlux;
}

void NewProject() {
  state::ForEachSaved(project, [](auto& value, state::Saved group) {
    if (group == state::Saved::kDesign) value = {};
  });
  project.cosPhiRequired = 1;
  project.projectFileName.clear();
  for (std::string& hint : ui::keyHints) {
    if (hint.empty()) continue;
    hint.clear();
    ui::keyHintsChanged = true;
  }
}

}  // namespace app
