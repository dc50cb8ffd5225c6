#include "app/initial_values.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <span>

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

// A run of grid points of equal steps, in hundredths, so that every point is
// the double nearest its decimal value.
struct GridRun {
  int first, step, count;
};

template <size_t N>
std::array<Float6, N> Grid(std::span<const GridRun> runs) {
  std::array<Float6, N> grid{};
  size_t k = 0;
  for (const GridRun& run : runs)
    for (int i = 0; i < run.count; ++i) grid.at(k++) = (run.first + i * run.step) / 100.0;
  return grid;
}

constexpr GridRun kNagaokaGrid[] = {{0, 5, 41},      {210, 10, 30},  {520, 20, 15},  {850, 50, 4},
                                    {1100, 100, 10}, {2200, 200, 5}, {3500, 500, 4}, {6000, 1000, 5}};

// The short-coil coefficient at each ratio of the grid. Where it departs from
// the closed formula (0.9 among others), the table governs: results follow
// its values as given.
constexpr std::array<Float6, 114> kNagaokaValues = {
    1.0000, 0.9791, 0.9588, 0.9391, 0.9201, 0.9016, 0.8838, 0.8665, 0.8499, 0.8337, 0.8181, 0.8031, 0.7885,
    0.7745, 0.7609, 0.7478, 0.7351, 0.7228, 0.7011, 0.6995, 0.6884, 0.6777, 0.6673, 0.6573, 0.6475, 0.6381,
    0.6290, 0.6201, 0.6115, 0.6031, 0.5950, 0.5871, 0.5795, 0.5721, 0.5649, 0.5579, 0.5511, 0.5444, 0.5379,
    0.5316, 0.5255, 0.5137, 0.5025, 0.4918, 0.4816, 0.4719, 0.4626, 0.4537, 0.4452, 0.4370, 0.4292, 0.4217,
    0.4115, 0.4075, 0.4008, 0.3944, 0.3882, 0.3822, 0.3764, 0.3708, 0.3654, 0.3602, 0.3551, 0.3502, 0.3455,
    0.3409, 0.3364, 0.3321, 0.3279, 0.3238, 0.3198, 0.3122, 0.3050, 0.2971, 0.2916, 0.2854, 0.2795, 0.2739,
    0.2685, 0.2633, 0.2584, 0.2537, 0.2491, 0.2448, 0.2406, 0.2366, 0.2272, 0.2185, 0.2106, 0.2033, 0.1903,
    0.1790, 0.1695, 0.1605, 0.1527, 0.1457, 0.1394, 0.1336, 0.1284, 0.1236, 0.1151, 0.1079, 0.1015, 0.0959,
    0.0910, 0.0808, 0.0722, 0.0664, 0.0611, 0.0528, 0.0467, 0.0419, 0.0381, 0.0350};

constexpr GridRun kKelvinGrid[] = {{10, 10, 40}, {420, 20, 30}, {1200, 200, 10}};

// P(x) and Q(x) of a solid cylinder: with ber + i·bei = J0(x·e^(3πi/4)), the
// ratio of its derivative to itself is P + i·Q. The series in i·x²/4 loses
// about four digits to cancellation at x = 30, which long double can spare.
std::complex<Float6> ChargeFunctions(Float6 x) {
  using Complex = std::complex<long double>;
  const Complex w(0, static_cast<long double>(x) * x / 4);
  Complex term = 1, sum = 1, derivative = 0;  // derivative over x
  for (int k = 1; k < 200; ++k) {
    term *= w / static_cast<long double>(k * k);
    sum += term;
    derivative += term * static_cast<long double>(2 * k) / static_cast<long double>(x);
    if (std::abs(term) < 1e-30L * std::abs(sum)) break;
  }
  const Complex ratio = derivative / sum;
  return {static_cast<Float6>(ratio.real()), static_cast<Float6>(ratio.imag())};
}

Float6 FiveDecimals(Float6 v) { return std::round(v * 1e5) / 1e5; }

constexpr std::array<Float6, 9> kFrLengthAxis = {0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 10};
constexpr std::array<Float6, 10> kFrDiameterAxis = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.8, 2, 2.4, 3};
using Chart = std::array<std::array<Float6, 10>, 9>;
constexpr Chart kFrChart = {{
    {16, 14.2, 12.5, 11.5, 10.5, 9.5, 8.2, 7.2, 6, 6},
    {23.5, 21.8, 20.5, 19, 17.5, 16.5, 15.1, 14, 12.8, 12.2},
    {27.2, 26, 25, 23.8, 22.9, 22.1, 21, 20.1, 18.9, 18.8},
    {30.7, 29.5, 28.5, 27.8, 26.8, 26.1, 25, 24, 22.9, 22.2},
    {33.4, 32.5, 31.5, 30.7, 30, 29.3, 28.3, 27.8, 26.8, 25.9},
    {35.3, 34.5, 33.7, 33, 32.2, 31.8, 31, 30.3, 29.2, 28.9},
    {38.8, 38, 37.2, 36.8, 36.1, 36, 35.3, 34.5, 33.8, 33.7},
    {41.2, 40.9, 40.5, 40, 39.2, 39, 38.2, 37.8, 37, 36.2},
    {45.3, 45.2, 44.5, 44.5, 43.8, 43.7, 43.2, 42.9, 42.2, 42},
}};
constexpr Chart kFxChart = {{
    {30.5, 27, 23.8, 21, 18.7, 17.2, 15, 13.5, 12, 11.5},
    {33, 30.5, 28, 26, 24.5, 23.2, 21.5, 20.2, 18.9, 18.5},
    {35.5, 33.6, 31.8, 30.5, 29, 28.1, 26.7, 25.8, 24.5, 24.3},
    {38, 36.3, 35.1, 33.7, 32.5, 31.8, 30.4, 29.8, 28.4, 28.1},
    {40, 38.6, 37.2, 36.5, 35.3, 34.5, 33.1, 32.5, 31.2, 31},
    {41.5, 40.3, 39, 38.1, 37.2, 36.7, 35.6, 35.1, 33.7, 33.7},
    {43.4, 42.3, 41.2, 40.7, 40.2, 39.5, 39, 38.4, 37.6, 37.2},
    {44.8, 44, 43.2, 42.5, 42, 41.5, 41, 40.5, 40.1, 39.8},
    {47.5, 47, 46.8, 46.2, 46, 45.9, 45.5, 45.1, 44.6, 44.5},
}};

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
  project.kelvinArgTable = Grid<80>(kKelvinGrid);
  for (size_t i = 0; i < project.kelvinArgTable.size(); ++i) {
    const std::complex<Float6> pq = ChargeFunctions(project.kelvinArgTable[i]);
    project.kelvinPTable[i] = FiveDecimals(pq.real());
    project.kelvinQTable[i] = FiveDecimals(pq.imag());
  }
  project.nagaokaRatioTable = Grid<114>(kNagaokaGrid);
  project.nagaokaValueTable = kNagaokaValues;
  project.frLengthAxis = kFrLengthAxis;
  project.frDiameterAxis = kFrDiameterAxis;
  project.frChart = kFrChart;
  project.fxChart = kFxChart;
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
