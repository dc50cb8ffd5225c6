// The hollow copper conductor of the winding: the three profile catalogues
// and the winding geometry that follows from a profile's dimensions, the
// turns and the distance between them. Functions of their inputs; nothing
// here draws.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"
#include "state/project_state.h"

namespace electrical {

using platform::Float6;

// Profile 1: a bar with a semicircular side and a round channel. The row
// text shows the wall as catalogued; what a row sets is drg.
struct BarRow {
  std::string_view text;
  Float6 lz, h, dv, drg;
};
// Profile 2: a rectangular tube; choosing a row sets drg = (h − hv) / 2.
struct TubeRow {
  Float6 lz, h, lzw, hv;
};
// Profile 3: a round tube; drg = (lz − dv) / 2.
struct RoundTubeRow {
  std::string_view text;
  Float6 lz, dv;
};

extern const std::array<BarRow, 18> kBarCatalogue;
extern const std::array<TubeRow, 175> kTubeCatalogue;
extern const std::array<RoundTubeRow, 6> kRoundTubeCatalogue;

// A profile's catalogue as its pick list shows it: the header line, then a
// line per row. Empty for another profile number.
std::vector<std::string> CatalogueLines(int profile);
// The text of a profile-2 row: five values left-aligned in columns of 9
// after a blank, with three decimals or four where the value needs them,
// drg always with four.
std::string TubeRowText(const TubeRow& row);

// What choosing row (from 1) of a profile's catalogue sets; none for a row
// or profile that does not exist.
struct ConductorDimensions {
  Float6 lz = 0, drg = 0;
  std::optional<Float6> dw;  // profile 1
  std::optional<Float6> h;   // profile 2
};
std::optional<ConductorDimensions> CatalogueRow(int profile, int row);

struct GeometryInputs {
  int profile = 0;
  int turns = 0, branches = 0;
  Float6 drg = 0, lz = 0, turnSpacing = 0, dw = 0, h = 0;  // dw read for profile 1, h for profile 2
  Float6 d1v = 0;
};
GeometryInputs GeometryInputsOf(const state::ProjectState& p);

struct Geometry {
  Float6 dw = 0;  // [m] channel diameter (profile 2: hydraulic diameter)
  Float6 windingHeight = 0, KcuComputed = 0;
  Float6 turnMeanDiameter = 0, turnMeanRadius = 0;
  Float6 cooledSurface = 0, channelHydraulicDiameter = 0, d1z = 0;
};
// None when the profile is not chosen, a dimension it needs is 0, or the
// values give no geometry (a zero divisor).
std::optional<Geometry> ConductorGeometry(const GeometryInputs& in);
void StoreGeometry(const Geometry& g, state::ProjectState& p);

// Whether a winding of that height is too short for the metal column and
// the crucible: "Výška vinutí l1 je příliš malá, ..."; not while none is computed.
bool WindingTooShort(Float6 windingHeight, Float6 l2, Float6 d2);

// The conductor's height and the gap between turns the electrical
// calculation implies (rows 6 and 7 of the conductor screen); none without
// turns or branches.
std::optional<Float6> ImpliedConductorHeight(const state::ProjectState& p);
std::optional<Float6> ImpliedTurnGap(const state::ProjectState& p);

}  // namespace electrical
