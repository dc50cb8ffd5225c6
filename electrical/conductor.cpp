/*
 * Offers catalogues of inductor conductors and turns a chosen conductor into the geometry of the
 * whole winding. A profile number selects the kind throughout: 1 a bar with a round channel, 2 a
 * rectangular tube, 3 a round tube. CatalogueLines lists a catalogue and CatalogueRow fetches one
 * row's dimensions by its place. GeometryInputsOf then gathers the inputs from the project,
 * ConductorGeometry computes without touching it, and StoreGeometry writes the result back. The
 * last functions judge a winding's height and work backwards from the height and fill factor to a
 * conductor size and gap.
 */
#include "electrical/conductor.h"

#include <cmath>
#include <numbers>

#include "platform/numbers.h"

namespace electrical {

namespace {

using std::numbers::pi;

std::string Fixed(Float6 v, int decimals) { return platform::FormatReal(v, 0, decimals); }

// Three decimals, or four where the value has a fourth.
std::string Catalogued(Float6 v) { return Fixed(v, std::abs(std::round(v * 1000) / 1000 - v) < 1e-9 ? 3 : 4); }

}  // namespace

// The text is what the list shows; the numbers are what gets calculated with. They are kept apart
// because the text has four decimals: a wall of 0.01125 reads 0.0113. Every wall here equals h -
// (lz + dv) / 2, in the first row 0.02 - 0.0085 = 0.0115, so a new row can be checked that way.
// CatalogueRow finds rows by position, so inserting one renumbers those after it.
constexpr std::array<BarRow, 18> kBarCatalogue = {{
    {"  0.0100   0.0200   0.0070   0.0115 ", 0.01, 0.02, 0.007, 0.0115},
    {"  0.0110   0.0220   0.0080   0.0125 ", 0.011, 0.022, 0.008, 0.0125},
    {"  0.0120   0.0230   0.0092   0.0124 ", 0.012, 0.023, 0.0092, 0.0124},
    {"  0.0135   0.0235   0.0105   0.0115 ", 0.0135, 0.0235, 0.0105, 0.0115},
    {"  0.0135   0.0245   0.0105   0.0125 ", 0.0135, 0.0245, 0.0105, 0.0125},
    {"  0.0140   0.0280   0.0100   0.0160 ", 0.014, 0.028, 0.01, 0.016},
    {"  0.0160   0.0260   0.0135   0.0113 ", 0.016, 0.026, 0.0135, 0.01125},
    {"  0.0160   0.0270   0.0135   0.0123 ", 0.016, 0.027, 0.0135, 0.01225},
    {"  0.0183   0.0287   0.0155   0.0118 ", 0.0183, 0.0287, 0.0155, 0.0118},
    // The catalogue lists this wall as 0.0115; the bar is made with 0.0128.
    {"  0.0214   0.0325   0.0180   0.0115 ", 0.0214, 0.0325, 0.018, 0.0128},
    {"  0.0220   0.0320   0.0180   0.0120 ", 0.022, 0.032, 0.018, 0.012},
    {"  0.0250   0.0380   0.0200   0.0155 ", 0.025, 0.038, 0.02, 0.0155},
    {"  0.0260   0.0390   0.0220   0.0150 ", 0.026, 0.039, 0.022, 0.015},
    {"  0.0260   0.0420   0.0220   0.0180 ", 0.026, 0.042, 0.022, 0.018},
    {"  0.0271   0.0403   0.0220   0.0157 ", 0.0271, 0.0403, 0.022, 0.01575},
    {"  0.0320   0.0400   0.0240   0.0120 ", 0.032, 0.04, 0.024, 0.012},
    {"  0.0340   0.0450   0.0260   0.0150 ", 0.034, 0.045, 0.026, 0.015},
    {"  0.0500   0.0540   0.0360   0.0110 ", 0.05, 0.054, 0.036, 0.011},
}};

// In ascending order of lz: lz, h, lzw, hv.
constexpr std::array<TubeRow, 175> kTubeCatalogue = {{
    {0.008, 0.008, 0.006, 0.006}, {0.0086, 0.005, 0.0056, 0.002}, {0.009, 0.005, 0.006, 0.002},
    {0.010, 0.010, 0.008, 0.008}, {0.011, 0.011, 0.009, 0.009},   {0.012, 0.008, 0.010, 0.006},
    {0.012, 0.010, 0.010, 0.008}, {0.012, 0.010, 0.008, 0.006},   {0.012, 0.011, 0.008, 0.007},
    {0.012, 0.011, 0.006, 0.005}, {0.012, 0.012, 0.010, 0.010},   {0.012, 0.012, 0.009, 0.009},
    {0.014, 0.014, 0.012, 0.012}, {0.014, 0.014, 0.011, 0.011},   {0.014, 0.014, 0.010, 0.010},
    {0.015, 0.008, 0.013, 0.006}, {0.015, 0.010, 0.013, 0.008},   {0.015, 0.012, 0.013, 0.010},
    {0.015, 0.015, 0.013, 0.013}, {0.015, 0.015, 0.012, 0.012},   {0.015, 0.015, 0.011, 0.011},
    {0.016, 0.012, 0.012, 0.008}, {0.016, 0.016, 0.014, 0.014},   {0.016, 0.016, 0.013, 0.013},
    {0.016, 0.016, 0.012, 0.012}, {0.018, 0.008, 0.016, 0.006},   {0.018, 0.010, 0.016, 0.008},
    {0.018, 0.012, 0.016, 0.010}, {0.018, 0.012, 0.015, 0.009},   {0.018, 0.018, 0.016, 0.016},
    {0.018, 0.018, 0.015, 0.015}, {0.018, 0.018, 0.014, 0.014},   {0.020, 0.008, 0.018, 0.006},
    {0.020, 0.010, 0.018, 0.008}, {0.020, 0.012, 0.018, 0.010},   {0.020, 0.012, 0.017, 0.009},
    {0.020, 0.012, 0.016, 0.008}, {0.020, 0.015, 0.018, 0.013},   {0.020, 0.015, 0.017, 0.012},
    {0.020, 0.015, 0.016, 0.011}, {0.020, 0.020, 0.018, 0.018},   {0.020, 0.020, 0.017, 0.017},
    {0.020, 0.020, 0.016, 0.016}, {0.020, 0.020, 0.015, 0.015},   {0.020, 0.020, 0.014, 0.014},
    {0.021, 0.020, 0.009, 0.008}, {0.022, 0.022, 0.020, 0.020},   {0.022, 0.022, 0.019, 0.019},
    {0.022, 0.022, 0.018, 0.018}, {0.022, 0.022, 0.017, 0.017},   {0.022, 0.022, 0.016, 0.016},
    {0.025, 0.008, 0.023, 0.006}, {0.025, 0.010, 0.023, 0.008},   {0.025, 0.012, 0.023, 0.010},
    {0.025, 0.012, 0.022, 0.009}, {0.025, 0.012, 0.021, 0.008},   {0.025, 0.015, 0.023, 0.013},
    {0.025, 0.015, 0.022, 0.012}, {0.025, 0.015, 0.021, 0.011},   {0.025, 0.025, 0.023, 0.023},
    {0.025, 0.025, 0.022, 0.022}, {0.025, 0.025, 0.021, 0.021},   {0.025, 0.025, 0.020, 0.020},
    {0.025, 0.025, 0.019, 0.019}, {0.025, 0.025, 0.017, 0.017},   {0.025, 0.025, 0.015, 0.015},
    {0.027, 0.020, 0.015, 0.008}, {0.028, 0.028, 0.026, 0.026},   {0.028, 0.028, 0.025, 0.025},
    {0.028, 0.028, 0.024, 0.024}, {0.028, 0.028, 0.023, 0.023},   {0.028, 0.028, 0.022, 0.022},
    {0.030, 0.008, 0.028, 0.006}, {0.030, 0.010, 0.028, 0.008},   {0.030, 0.012, 0.028, 0.010},
    {0.030, 0.012, 0.027, 0.009}, {0.030, 0.012, 0.026, 0.008},   {0.030, 0.015, 0.028, 0.013},
    {0.030, 0.015, 0.027, 0.012}, {0.030, 0.015, 0.026, 0.011},   {0.030, 0.018, 0.028, 0.016},
    {0.030, 0.018, 0.027, 0.015}, {0.030, 0.018, 0.026, 0.014},   {0.030, 0.020, 0.028, 0.018},
    {0.030, 0.020, 0.027, 0.017}, {0.030, 0.020, 0.026, 0.016},   {0.030, 0.020, 0.020, 0.010},
    {0.030, 0.030, 0.028, 0.028}, {0.030, 0.030, 0.027, 0.027},   {0.030, 0.030, 0.026, 0.026},
    {0.030, 0.030, 0.025, 0.025}, {0.030, 0.030, 0.024, 0.024},   {0.030, 0.030, 0.022, 0.022},
    {0.030, 0.030, 0.020, 0.020}, {0.032, 0.032, 0.030, 0.030},   {0.032, 0.032, 0.029, 0.029},
    {0.032, 0.032, 0.028, 0.028}, {0.032, 0.032, 0.027, 0.027},   {0.032, 0.032, 0.026, 0.026},
    {0.035, 0.010, 0.033, 0.008}, {0.035, 0.012, 0.033, 0.010},   {0.035, 0.015, 0.033, 0.013},
    {0.035, 0.020, 0.033, 0.018}, {0.035, 0.025, 0.033, 0.023},   {0.035, 0.035, 0.033, 0.033},
    {0.035, 0.035, 0.032, 0.032}, {0.035, 0.035, 0.031, 0.031},   {0.035, 0.035, 0.030, 0.030},
    {0.035, 0.035, 0.029, 0.029}, {0.038, 0.038, 0.036, 0.036},   {0.038, 0.038, 0.035, 0.035},
    {0.038, 0.038, 0.034, 0.034}, {0.038, 0.038, 0.033, 0.033},   {0.038, 0.038, 0.032, 0.032},
    {0.040, 0.012, 0.038, 0.010}, {0.040, 0.015, 0.038, 0.013},   {0.040, 0.015, 0.037, 0.012},
    {0.040, 0.015, 0.036, 0.011}, {0.040, 0.020, 0.038, 0.018},   {0.040, 0.020, 0.037, 0.017},
    {0.040, 0.020, 0.036, 0.016}, {0.040, 0.020, 0.035, 0.015},   {0.040, 0.020, 0.034, 0.014},
    {0.040, 0.020, 0.032, 0.012}, {0.040, 0.020, 0.030, 0.010},   {0.040, 0.040, 0.038, 0.038},
    {0.040, 0.040, 0.037, 0.037}, {0.040, 0.040, 0.036, 0.036},   {0.040, 0.040, 0.035, 0.035},
    {0.040, 0.040, 0.034, 0.034}, {0.040, 0.040, 0.032, 0.032},   {0.040, 0.040, 0.030, 0.030},
    {0.045, 0.012, 0.043, 0.010}, {0.045, 0.015, 0.043, 0.013},   {0.045, 0.020, 0.043, 0.018},
    {0.045, 0.025, 0.043, 0.023}, {0.045, 0.030, 0.043, 0.028},   {0.045, 0.045, 0.043, 0.043},
    {0.045, 0.045, 0.042, 0.042}, {0.045, 0.045, 0.041, 0.041},   {0.045, 0.045, 0.040, 0.040},
    {0.045, 0.045, 0.039, 0.039}, {0.050, 0.015, 0.048, 0.013},   {0.050, 0.015, 0.047, 0.012},
    {0.050, 0.015, 0.046, 0.011}, {0.050, 0.020, 0.048, 0.018},   {0.050, 0.020, 0.047, 0.017},
    {0.050, 0.020, 0.046, 0.016}, {0.050, 0.020, 0.045, 0.015},   {0.050, 0.020, 0.044, 0.014},
    {0.050, 0.020, 0.042, 0.018}, {0.050, 0.020, 0.040, 0.010},   {0.050, 0.025, 0.048, 0.023},
    {0.050, 0.025, 0.047, 0.022}, {0.050, 0.025, 0.046, 0.021},   {0.050, 0.025, 0.045, 0.020},
    {0.050, 0.025, 0.044, 0.019}, {0.050, 0.025, 0.042, 0.017},   {0.050, 0.025, 0.040, 0.015},
    {0.050, 0.030, 0.048, 0.028}, {0.050, 0.030, 0.047, 0.027},   {0.050, 0.030, 0.046, 0.026},
    {0.050, 0.030, 0.045, 0.025}, {0.050, 0.030, 0.044, 0.024},   {0.050, 0.030, 0.042, 0.022},
    {0.050, 0.030, 0.040, 0.020}, {0.050, 0.050, 0.048, 0.048},   {0.050, 0.050, 0.047, 0.047},
    {0.050, 0.050, 0.046, 0.046}, {0.050, 0.050, 0.045, 0.045},   {0.050, 0.050, 0.044, 0.044},
    {0.050, 0.050, 0.042, 0.042}, {0.050, 0.050, 0.040, 0.040},   {0.060, 0.018, 0.048, 0.006},
    {0.072, 0.034, 0.068, 0.030},
}};

// The wall appears in the text alone, and CatalogueRow works it out again from the two diameters:
// (0.035 - 0.020) / 2 = 0.0075. A changed diameter therefore needs its text changed by hand.
constexpr std::array<RoundTubeRow, 6> kRoundTubeCatalogue = {{
    {"  0.010    0.008    0.0010", 0.01, 0.008},
    {"  0.015    0.007    0.0040", 0.015, 0.007},
    {"  0.035    0.020    0.0075", 0.035, 0.02},
    {"  0.045    0.030    0.0075", 0.045, 0.03},
    {"  0.075    0.045    0.0150", 0.075, 0.045},
    {"  0.100    0.085    0.0075", 0.1, 0.085},
}};

// Each of the four sizes is set left in 9 places to stand under the heading in CatalogueLines, so
// the two must change together. The wall is not in the table: h = 0.005 with hv = 0.002 gives
// 0.0015, shown with four decimals.
std::string TubeRowText(const TubeRow& row) {
  std::string text = " ";
  for (const Float6 v : {row.lz, row.h, row.lzw, row.hv}) text += platform::LeftAligned(Catalogued(v), 9);
  return text + Fixed((row.h - row.hv) / 2, 4) + " ";
}

// The heading takes index 0, so the line at index n shows the row that CatalogueRow returns for n.
// An unknown profile gives an empty list, without even a heading.
std::vector<std::string> CatalogueLines(int profile) {
  std::vector<std::string> lines;
  switch (profile) {
    case 1:
      lines.emplace_back(" lz [m]   h [m]    dv [m]   drg [m] ");
      for (const BarRow& row : kBarCatalogue) lines.emplace_back(row.text);
      break;
    case 2:
      lines.emplace_back(" lz [m]   h [m]    lzw [m]  hv [m]   drg[m] ");
      for (const TubeRow& row : kTubeCatalogue) lines.push_back(TubeRowText(row));
      break;
    case 3:
      lines.emplace_back("  lz [m]   dv [m]   drg [m] ");
      for (const RoundTubeRow& row : kRoundTubeCatalogue) lines.emplace_back(row.text);
      break;
    default:
      break;
  }
  return lines;
}

// Rows count from 1. A row or profile outside the catalogues gives nothing, and sizes the profile
// does not set keep the defaults of ConductorDimensions.
std::optional<ConductorDimensions> CatalogueRow(int profile, int row) {
  const auto at = [&](const auto& catalogue) -> const auto* {
    // The lower bound is tested before the cast, because a negative row would turn into a huge
    // unsigned number. Row 1 is element 0.
    return row >= 1 && static_cast<size_t>(row) <= catalogue.size() ? &catalogue[static_cast<size_t>(row - 1)]
                                                                    : nullptr;
  };
  ConductorDimensions d;
  if (profile == 1) {
    const BarRow* r = at(kBarCatalogue);
    if (!r) return std::nullopt;
    d.lz = r->lz;
    // The bar's channel diameter has to come from the catalogue, since ConductorGeometry takes dw
    // as given for this profile. For the two tubes it derives dw itself, so their branches leave
    // it out.
    d.dw = r->dv;
    d.drg = r->drg;
  } else if (profile == 2) {
    const TubeRow* r = at(kTubeCatalogue);
    if (!r) return std::nullopt;
    d.lz = r->lz;
    d.h = r->h;
    // The wall is half of what the channel takes off the height: h = 0.012 and hv = 0.010 give
    // 0.001.
    d.drg = (r->h - r->hv) / 2;
  } else if (profile == 3) {
    const RoundTubeRow* r = at(kRoundTubeCatalogue);
    if (!r) return std::nullopt;
    d.lz = r->lz;
    d.drg = (r->lz - r->dv) / 2;
  } else {
    return std::nullopt;
  }
  return d;
}

GeometryInputs GeometryInputsOf(const state::ProjectState& p) {
  // Filled by position, so the order must be that of the fields in GeometryInputs; two swapped
  // lengths would still compile. The wall drg comes from the input values, and d1v is what the
  // side wall step stored.
  return {p.conductor.profileNumber,
          p.conductor.turnCount,
          p.conductor.parallelBranches,
          p.input.drg,
          p.conductor.lz,
          p.conductor.turnSpacing,
          p.conductor.dw,
          p.conductor.h,
          p.dimensions.d1v};
}

// Computes everything into a local Geometry and returns it whole or not at all, so a caller never
// sees half a winding.
std::optional<Geometry> ConductorGeometry(const GeometryInputs& in) {
  if (in.profile < 1 || in.profile > 3) return std::nullopt;
  // A zero stands for a size not given yet. The height h is required only of the rectangular tube,
  // the one profile whose formulas read it.
  if (in.drg == 0 || in.lz == 0 || in.turnSpacing == 0 || (in.profile == 2 && in.h == 0)) return std::nullopt;
  const Float6 n = in.turns;
  Geometry g;
  switch (in.profile) {
    case 1:
      g.dw = in.dw;
      break;
    case 2:
      // Hydraulic diameter of a rectangular channel, 2ab / (a + b), with a and b the inner sides.
      // For lz = 0.020, h = 0.012 and a wall of 0.001, a = 0.018 and b = 0.010 give about 0.0129.
      // If the walls fill the tube, this is 0 / 0 and the finite test below rejects it.
      g.dw = 2 * (in.lz - 2 * in.drg) * (in.h - 2 * in.drg) / ((in.lz + in.h) - 4 * in.drg);
      break;
    default:
      g.dw = in.lz - 2 * in.drg;
      break;
  }
  // Counts one more conductor place than turns, each as high as all parallel branches together,
  // and one gap per turn. Ten turns of lz = 0.02 with 2 branches and gaps of 0.005 give 0.44 +
  // 0.05 = 0.49.
  g.windingHeight = (n + 1) * in.lz * in.branches + n * in.turnSpacing;
  // The share of the height that conductor takes up, gaps left out: 0.44 / 0.49, about 0.898. A
  // height of 0 makes this non-finite, which is caught below.
  g.KcuComputed = (g.windingHeight - n * in.turnSpacing) / g.windingHeight;
  // A round channel's centre line lies a wall and a radius in; a rectangular
  // tube's in the middle of its width.
  g.turnMeanDiameter = in.profile == 2 ? in.d1v + in.h : in.d1v + 2 * in.drg + g.dw;
  g.turnMeanRadius = g.turnMeanDiameter / 2;
  // Both forms count half of the channel's inner wall along the length of the turns, pi * n *
  // diameter. The rectangle's full perimeter would be twice the bracket, and the circle's pi * dw
  // is halved at the end. A change to one form has to be matched in the other.
  g.cooledSurface = in.profile == 2 ? (in.h + in.lz - 4 * in.drg) * pi * n * g.turnMeanDiameter
                                    : pi * pi * g.dw * n * g.turnMeanDiameter / 2;
  // For the rectangular tube dw is already the hydraulic diameter, and for a round channel the two
  // are the same thing.
  g.channelHydraulicDiameter = g.dw;
  // Outer diameter of the winding. For a tube it comes to d1v plus twice its depth. For a
  // catalogue bar, adding lz works as well: the first row gives 2 * 0.0115 + 0.007 + 0.01 = 0.04,
  // twice its h of 0.02.
  g.d1z = g.turnMeanDiameter + (in.profile == 2 ? in.h : in.lz);
  // Catches the divisions by zero above in one place. The radius and the hydraulic diameter are
  // not listed because they follow from values that are.
  for (const Float6 v : {g.dw, g.windingHeight, g.KcuComputed, g.turnMeanDiameter, g.cooledSurface, g.d1z})
    if (!std::isfinite(v)) return std::nullopt;
  // The winding becomes the inductor's height; one of no height is none.
  if (g.windingHeight <= 0) return std::nullopt;
  return g;
}

// The height and fill factor go into windingHeight and KcuComputed, not into l1 and Kcu; the
// design takes them over in a separate step. For both tubes the derived dw replaces whatever the
// record held.
void StoreGeometry(const Geometry& g, state::ProjectState& p) {
  p.conductor.dw = g.dw;
  p.electrical.windingHeight = g.windingHeight;
  p.electrical.KcuComputed = g.KcuComputed;
  p.conductor.turnMeanDiameter = g.turnMeanDiameter;
  p.conductor.turnMeanRadius = g.turnMeanRadius;
  p.conductor.cooledSurface = g.cooledSurface;
  p.conductor.channelHydraulicDiameter = g.channelHydraulicDiameter;
  p.conductor.d1z = g.d1z;
}

// Both limits must be undercut. With l2 = 1.0 and d2 = 0.8, a height of 0.35 is too short, while
// 0.45 is not, being above 0.5 * d2 = 0.4.
bool WindingTooShort(Float6 windingHeight, Float6 l2, Float6 d2) {
  // A height of 0 is a winding not computed yet, not a short one.
  return windingHeight != 0 && windingHeight < l2 && windingHeight < 0.5 * d2;
}

// Reverses the height formula of ConductorGeometry, with the same one place more than turns. From
// l1 = 0.49, Kcu = 0.44 / 0.49, 10 turns and 2 branches it finds 0.44 / 22 = 0.02. Without turns
// or branches there is nothing to divide by, hence no answer.
std::optional<Float6> ImpliedConductorHeight(const state::ProjectState& p) {
  const Float6 places = (p.conductor.turnCount + 1.0) * p.conductor.parallelBranches;
  if (p.conductor.turnCount == 0 || places == 0) return std::nullopt;
  return p.dimensions.l1 * p.electrical.Kcu / places;
}

// The counterpart for the gaps: the part of l1 that is not conductor, spread over one gap per
// turn. The same figures give 0.05 / 10 = 0.005, the spacing they started from.
std::optional<Float6> ImpliedTurnGap(const state::ProjectState& p) {
  if (p.conductor.turnCount == 0) return std::nullopt;
  return p.dimensions.l1 * (1 - p.electrical.Kcu) / p.conductor.turnCount;
}

}  // namespace electrical
