// The design chain: each calculation of the main menu as one step, in menu
// order. A step reads its inputs from the record passed in, computes, and
// stores its results there; it draws nothing. The screens' validators call
// the steps, and the subcommands and the field check run them in order
// (kChain), so a design made on the screens recomputes without difference.
#pragma once

#include <array>
#include <string_view>

#include "compensation/compensation.h"
#include "cooling/cooling.h"
#include "electrical/methods.h"
#include "electrical/results.h"
#include "shielding/shield.h"
#include "shielding/shunts.h"
#include "state/project_state.h"
#include "thermal/dimensions.h"
#include "thermal/losses.h"

namespace design {

using state::ProjectState;

// Item 1: the values the input screen derives when it is left (depths, metal
// volume, heat per melt, the supply power of the supply-power mode).
void InputValues(ProjectState& p);

// Item 2. Opening: the metal volume of the content and density shown. A
// dimension typed, as its field's check takes it: the edit of the dimensions
// as they stand, stored (a refused one leaves them as typed). Leaving: the
// metal column's volume, and how it holds the metal.
void OpenDimensions(ProjectState& p);
thermal::DimensionCheck DimensionTyped(ProjectState& p, thermal::DimensionEdit (*edited)(thermal::Crucible));
thermal::VolumeFit MetalColumn(ProjectState& p);
// Item 2 in the chain: the metal volume and the volume of the metal column.
void Dimensions(ProjectState& p);

// Item 3: a thermal efficiency within (0, 100) gives the losses of the
// whole, when there is a supply power (false: refused); typed losses give the
// efficiency back; leaving with either changed splits the whole over the
// surfaces. In the chain: the losses of an accepted efficiency, split; none
// without a supply power.
bool EstimateOfEfficiency(ProjectState& p);
void EfficiencyOfEstimate(ProjectState& p);
void SplitEstimate(ProjectState& p);
void Estimate(ProjectState& p);

// Items 4 to 6, a surface through its layers: stored when computed, the side
// wall's g and d1v in every case; the result for the screen to show.
thermal::SurfaceResult SurfaceThroughLayers(ProjectState& p, thermal::Surface surface);
// Entered losses: those of a share within (0, 100) of the supply power
// (false: refused), and the share of typed losses, when there is a supply power.
bool SurfaceOfShare(ProjectState& p, thermal::Surface surface);
void ShareOfSurface(ProjectState& p, thermal::Surface surface);
// A surface as its loss mode says.
void SurfaceLosses(ProjectState& p, thermal::Surface surface);

// Item 7: the total of the surfaces, as a surface screen leaves it.
void TotalOfSurfaces(ProjectState& p);
// Item 7 visited: the total and, in the supply-power mode, its share of the
// supply power (0 without one).
void TotalLossesVisited(ProjectState& p);
// Item 7 in the chain. The share is read by no later step, and the file does
// not say whether the item was visited: it is recomputed only where the
// record holds one.
void TotalLosses(ProjectState& p);

// Item 8: a design power and what it is made of, as a check of the screen made it.
void StoreDesignPower(ProjectState& p, const electrical::DesignPower& d);
// Item 8: the design power of the mode from the additional losses (or the
// mean-to-maximum ratio), as the screen's checks make it; false in a mode
// that is neither of the two.
bool DesignPowerOfMode(ProjectState& p);
// Item 8: the three methods and the numbers of turns they suggest, with Kcu
// back at 0.8. The supply voltage of item 8 feeds the turns alone: the
// network transformer's voltage is an input value of its own (item 1). Item 9
// is enabled once the ratio, the voltage, the turns and the branches are
// given, and never disabled here: branches that Esc left at a refused value
// reach the conductor as they stand.
electrical::TurnsResult Turns(ProjectState& p);

// Item 9: the winding of the chosen profile and its dimensions; false
// (nothing stored) when they give none.
bool Winding(ProjectState& p);
// Item 9, when it is left: the winding replaces the inductor height l1 and
// the fill factor Kcu. A winding never computed keeps the height and fill
// factor the design has: copying zeros would lose the inductor's height.
void AdoptWinding(ProjectState& p);
// Item 9 as the chain runs it: the winding, adopted when there is one.
bool Conductor(ProjectState& p);

// Item 10: the methods again on the real winding, then the page for the
// chosen turns; the page is stored only when it is computed.
struct ResultsStep {
  electrical::ResultsPage page;
  bool chartsInRange = true;  // false: the correction factors' arguments were out of range
};
ResultsStep Results(ProjectState& p);

// Item 11, its parts as the screen's checks run them: without a matching
// transformer, the inductor is fed at its terminal voltage on the secondary
// side at 100 %;
void WithoutTransformer(ProjectState& p);
// the capacitors' voltage is the one of their side;
void FollowSide(ProjectState& p);
// the chosen method's values taken over (false for a name that is no method).
bool TakeOverMethod(ProjectState& p);
// Item 11 as the chain runs it: the terminal voltage from the electrical
// design, then the three parts above.
void Transfer(ProjectState& p);
// Item 11: the target angle of the required power factor and the capacitor
// bank, on the values the transfer took over.
compensation::CompensationStatus Compensation(ProjectState& p);

// Item 13. Opening: the heat load the record holds, and the side walls'
// inductor temperature as the allowed one. The heat load of the chosen
// method's winding losses (false: the text names no method). The water's mean
// temperature, and whether the inductor is above it. The water system,
// stored when computed.
void OpenCooling(ProjectState& p);
bool CoolingHeatLoad(ProjectState& p);
// The water's temperatures: an outlet not warmer than the inlet is refused
// before the mean is held against the inductor's.
enum class WaterCheck { kIncomplete, kOutletNotAboveInlet, kBelowInductor, kAboveInductor };
WaterCheck WaterTemperatures(ProjectState& p);
cooling::CoolingResult CoolingWater(ProjectState& p);
// Item 13 in the chain: the heat load and the water system; nothing without a method.
void Cooling(ProjectState& p);

// Item 14, a shielded furnace: opening clears the shunts' losses; the
// method's furnace power and current (false: the text names no method); the
// metal's conductivity, as leaving the metal field sets it (false: no such
// metal); the losses, stored when computed.
void OpenShield(ProjectState& p);
bool ShieldMethodPower(ProjectState& p);
bool ShieldMetalConductivity(ProjectState& p);
shielding::ShieldResult ShieldLosses(ProjectState& p);

// Item 14, a closed furnace: opening clears the shield's losses; the shunt
// height of the ratio; the losses, with what they could not work out kept.
void OpenShunts(ProjectState& p);
void ShuntHeight(ProjectState& p);
shielding::ShuntResult ShuntLosses(ProjectState& p);

// Item 14 in the chain: the shield of a shielded furnace or the shunts of a
// closed one, as the screen makes them when its method and a dimension are
// left (the metal's conductivity stays as typed).
void ShieldOrShunts(ProjectState& p);

// One step of the chain as the subcommands run it.
struct Step {
  std::string_view name;  // the main-menu item's calculation
  // Whether the record holds what the step needs; a step that may not run
  // leaves its results as they were, as its screen would.
  bool (*mayRun)(const ProjectState&);
  void (*run)(ProjectState&);
};

// In main-menu order, from the input values to the shield or the shunts.
extern const std::array<Step, 13> kChain;

// Every step of kChain that may run, in order.
void RunChain(ProjectState& p);

}  // namespace design
