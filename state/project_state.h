// The project state: every value of one furnace design, held by subsystem
// (input data, dimensions, heat losses, lining with the material table,
// electrical design and its methods, conductor, compensation, cooling, shield,
// shunts), the constants and the little state that lives beside the design.
// The program holds one for the whole run (app/record.h) and passes it to
// the screens it opens; screens, steps and calculations take the record they
// are given.
//
// Arrays count from 0: layer 1 is sideLayers[0], material 1 is materials[0].
// Zero (or an empty text) means not yet given or computed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/numbers.h"

namespace state {

using platform::Float6;

inline constexpr int kLiningLayers = 6;
inline constexpr int kLiningMaterials = 6;

// One lining layer of a surface, counted from the inside.
struct LiningLayer {
  Float6 A{}, B{}, C{};  // λ(t) = A + B·t + C·t², copied from the material
  Float6 material{};     // 1 to 6, held as a real; 0 none
  Float6 thickness{};    // [m]
};

struct LiningMaterial {
  Float6 A{}, B{}, C{};  // λ(t) = A + B·t + C·t² [W/(m·K)]
  Float6 tmax{};         // [°C] highest permitted temperature
};

// The values of the electrical calculation and of the results page, one set
// per method. A member keeps the name of its variable without the method's
// suffix: project.air.current is currentAir, project.introduced.rCharge is
// rChargeIntroduced, project.magnetic.x2 is x2Magnetic, project.mean.x is
// xMean. All impedances are per turn squared.

// What each method's equivalent circuit gives.
struct MethodCircuit {
  Float6 rCharge{};  // [Ohm] resistance introduced by the charge: rChargeAir, rChargeIntroduced, rChargeMagnetic
  Float6 r{};        // [Ohm] equivalent resistance: rAir, rIntroduced, rMagnetic
  Float6 x{};        // [Ohm] equivalent reactance: xAir, xIntroduced, xMagnetic
  Float6 z{};        // [Ohm] impedance: zAir, zIntroduced, zMagnetic
  Float6 eta{};      // electrical efficiency rCharge/r: etaAir, etaIntroduced, etaMagnetic
  Float6 cosPhi{};   // power factor r/z: cosPhiAir, cosPhiIntroduced, cosPhiMagnetic
};

// The numbers of turns a method gives for the design power and the inductor voltage.
struct MethodTurns {
  Float6 ampereTurns{};  // [A] current x turns: ampereTurnsAir, ...
  Float6 turnVoltage{};  // [V] voltage per turn = ampereTurns*z: turnVoltageAir, ...
  Float6 turns{};        // computed (real) number of turns: turnsAir, ...
};

// A column of the results page, for the chosen number of turns and the real winding.
struct ResultColumn {
  Float6 rResult{};        // [Ohm] r1 + rCharge: rResultAir, rResultIntroduced, rResultMagnetic; rMean
  Float6 zResult{};        // [Ohm] impedance: zResultAir, ...; zMean
  Float6 etaResult{};      // electrical efficiency: etaResultAir, ...; etaMean
  Float6 cosPhiResult{};   // power factor: cosPhiResultAir, ...; cosPhiMean
  Float6 current{};        // [A] inductor current: currentAir, ...
  Float6 chargePower{};    // [kW] power induced in the charge: chargePowerAir, ...
  Float6 usefulPower{};    // [kW] chargePower - totalHeatLosses ("Užitečný výk."): usefulPowerAir, ...
  Float6 meltTime{};       // [h] meltHeat/usefulPower: meltTimeAir, ...
  Float6 reactivePower{};  // [kvar] reactive power: reactivePowerAir, ...
  Float6 windingLoss{};    // [kW] winding losses: windingLossAir, ...
  Float6 networkPower{};   // [kW] (chargePower+windingLoss+addLosses)/(supplyEfficiency/100): networkPowerAir, ...
};

// Air-transformer method ("Vzduchové trafo.", results column "Trafo"): members named as the
// variables without "Air" (d1 is d1Air, nagaoka2 is nagaoka2Air, r1Result is r1ResultAir).
struct AirTransformerCircuit : MethodCircuit {
  Float6 d1{};                // [m] current-layer diameter of the inductor = d1v + delta1
  Float6 d2{};                // [m] current-layer diameter of the charge = d2 - delta2
  Float6 nagaoka1{};          // short-coil coefficient of d1/l1
  Float6 nagaoka2{};          // short-coil coefficient of d2/lMin
  Float6 kelvinP{};           // sqrt(2)*P(x) of the charge
  Float6 kelvinQ{};           // sqrt(2)*Q(x) of the charge
  Float6 deltaRatio{};        // delta2/d2
  Float6 aFactor{};           // charge current-layer correction A
  Float6 bFactor{};           // charge current-layer correction B
  Float6 couplingFunction{};  // mutual-coupling function of inductor and charge (offset ods)
  Float6 r1{};                // [Ohm] inductor resistance
  Float6 x1{};                // [Ohm] inductor reactance
  Float6 r2{};                // [Ohm] charge resistance
  Float6 x2{};                // [Ohm] charge reactance
  Float6 coupling{};          // coupling factor c
};
struct AirTransformerResults : AirTransformerCircuit, MethodTurns, ResultColumn {
  Float6 r1Result{};  // [Ohm] winding resistance of the column (copy of r1)
};

// Introduced-resistance method ("Vnesených odporů", column "odpor vn."): nagaoka1, Fr, Fx,
// kelvinP, kelvinQ, the wall factors, r1Winding and x1Winding keep their names; x2 is
// x2Introduced, xGap xGapIntroduced. The magnetic method reuses the winding values.
struct IntroducedResistanceCircuit : MethodCircuit {
  Float6 nagaoka1{};     // short-coil coefficient of d1v/l1
  Float6 Fr{};           // correction factor Fr (chart /50)
  Float6 Fx{};           // correction factor Fx (chart /50)
  Float6 kelvinP{};      // sqrt(2)*P(x) of the charge
  Float6 kelvinQ{};      // sqrt(2)*Q(x) of the charge
  Float6 wallRatio{};    // 2*drg/delta1
  Float6 wallSin{};      // sin(wallRatio)
  Float6 wallCos{};      // cos(wallRatio)
  Float6 wallSinh{};     // sinh(wallRatio)
  Float6 wallCosh{};     // cosh(wallRatio)
  Float6 wallFactorR{};  // (sinh+sin)/(cosh-cos) of wallRatio
  Float6 wallFactorX{};  // (sinh-sin)/(cosh-cos) of wallRatio
  Float6 r1Winding{};    // [Ohm] winding resistance (introduced and magnetic methods)
  Float6 x1Winding{};    // [Ohm] winding internal reactance
  Float6 x2{};           // [Ohm] charge internal reactance
  Float6 xGap{};         // [Ohm] reactance of the field between inductor and charge
};
struct IntroducedResistanceResults : IntroducedResistanceCircuit, MethodTurns, ResultColumn {
  // [Ohm] winding resistance of this column and of the magnetic one (r1Result, copy of r1Winding)
  Float6 r1Result{};
};

// Magnetic-resistance method ("Magnetických odporů", column "odpor mg."): members named as the
// variables without "Magnetic" (x0 is x0Magnetic, xCharge xChargeMagnetic). Its winding
// resistance is the introduced method's r1Winding.
struct MagneticResistanceCircuit : MethodCircuit {
  Float6 nagaoka1{};  // copy of introduced.nagaoka1
  Float6 kelvinP{};   // copy of introduced.kelvinP
  Float6 kelvinQ{};   // copy of introduced.kelvinQ
  Float6 r2{};        // [Ohm] charge resistance
  Float6 x2{};        // [Ohm] charge internal reactance
  Float6 xSigma{};    // [Ohm] stray reactance of the gap
  Float6 x0{};        // [Ohm] magnetising reactance
  Float6 denom{};     // (r2/x0)^2 + ((xSigma+x2)/x0+1)^2
  Float6 invDenom{};  // 1/denom
  Float6 xCharge{};   // [Ohm] reactance introduced by the charge
};
struct MagneticResistanceResults : MagneticResistanceCircuit, MethodTurns, ResultColumn {};

// Mean of the three methods (column "Stř.hod."): rResult is rMean, zResult zMean, etaResult
// etaMean, cosPhiResult cosPhiMean, r1Result r1Mean, rSum rMeanSum; the others add "Mean".
struct MeanResults : ResultColumn {
  Float6 r1Result{};  // [Ohm] (2*introduced.r1Result + air.r1Result)/3
  Float6 x{};         // [Ohm] mean of the three equivalent reactances
  Float6 rCharge{};   // [Ohm] mean of the three charge resistances
  Float6 rSum{};      // [Ohm] r1Result + rCharge
};

// Input data: the input values screen and its choosers.
struct InputData {
  std::string calcMode{};  // calculation mode: " Požadovaný tavicí výkon pece" or " Zadaný výkon a kmitočet zdroje"
  std::string metalName{};         // metal: "Měď","Ocel","Litina","Hliník","Olovo","Cín","Jiný kov"
  std::string constructionType{};  // " Otevřená", " Stíněná", " Uzavřená"
  Float6 crucibleContent{};        // [t] total metal content of the crucible (Celkový obsah [t])
  Float6 tk{};                     // [°C] final (tapping) temperature of the melt ("Konečná teplota")
  Float6 metalDensity{};           // [t/m³] density of the melt
  Float6 metalConductivity{};      // [S/m] electrical conductivity of the melt at tk
  Float6 meltEnthalpy{};           // [kWh/t] enthalpy of the melt at tk
  Float6 residualMeltShare{};      // [%] residual melt left in crucible (0<x<100)
  Float6 tzb{};                    // [°C] temperature of the residual melt
  Float6 chargeGrainSize{};        // [m] mean grain size of the charge ("Stř.zrnitost vsázky")
  Float6 meltingRate{};            // [t/h] required melting rate (mode "Požadovaný tavicí výkon pece")
  // [S/m] conductivity of the metal at 20 °C (built-in per metal, entered for "Jiný kov")
  Float6 metalConductivity20{};
  // [kWh/t] enthalpy deducted for the residual-melt share (entered for "Jiný kov" only)
  Float6 residualMeltEnthalpy{};
  Float6 supplyFrequency{};   // [Hz] supply frequency f
  Float6 supplyVoltage{};     // [V] supply voltage
  Float6 voltageDrop{};       // [%] voltage drop
  Float6 networkPower{};      // [kW] power drawn from the network (mode "Zadaný výkon a kmitočet zdroje")
  Float6 supplyEfficiency{};  // [%] efficiency of the supply (100 in mode "Požadovaný tavicí výkon pece")
  Float6 delta1{};  // [m] penetration depth in the inductor conductor = sqrt(2/(2*pi*f*mu0*conductorConductivity))
  Float6 delta2{};  // [m] penetration depth in the melt = sqrt(2/(2*pi*f*mu0*metalConductivity))
  Float6 conductorConductivity{};      // [S/m] conductivity of inductor conductor (default 5e7)
  Float6 drgOpt{};                     // [m] optimal wall thickness of the inductor conductor
  Float6 drg{};                        // [m] wall thickness of inductor conductor
  Float6 metalVolume{};                // [m³] metal volume = crucibleContent / metalDensity
  Float6 supplyPower{};                // [kW] power delivered by the supply = networkPower*supplyEfficiency/100
  Float6 meltHeat{};                   // [kWh] heat needed per melt = m*r/100*(H-Hz) + (m - m*r/100)*H
  Float6 networkTransformerVoltage{};  // [V] voltage of network transformer (only when f = 50 Hz)
};

// Basic dimensions of crucible and inductor.
struct Dimensions {
  Float6 g{};                  // [m] wall thickness of the crucible ("g", "Tloušťka kelímku")
  Float6 ods{};                // [m] dimension "ods" of the sketch (free input, any value)
  Float6 d2l2Ratio{};          // ratio d2/l2
  Float6 l1l2Ratio{};          // ratio l1/l2
  Float6 d2{};                 // [m] inner diameter of the crucible = diameter of the melt
  Float6 l2{};                 // [m] height of the metal (melt) column
  Float6 crucibleDepth{};      // [m] depth of the crucible ("Hloubka kelímku"), must exceed 1.1*l2
  Float6 d1v{};                // [m] outer diameter of the crucible = inner diameter of the inductor (d2+2g)
  Float6 l1{};                 // [m] height of the inductor winding
  Float6 metalColumnVolume{};  // [m³] pi*d2^2/4*l2, compared with metalVolume
};

// Heat losses through the side wall, the bottom and the lid, and their totals.
struct HeatLosses {
  std::string sideWallLossMode{};  // "Výpočtem" or "Zadané"
  std::string bottomLossMode{};    // "Výpočtem" or "Zadané"
  std::string lidLossMode{};       // "Výpočtem" or "Zadané"
  int16_t sideLayerCount{};        // number of lining layers of the side wall (1..6)
  int16_t bottomLayerCount{};      // number of bottom lining layers (1..6)
  int16_t lidLayerCount{};         // number of lid layers (1..6)
  Float6 totalHeatLosses{};        // [kW] total heat losses ("Celkové tepelné ztráty")
  Float6 thermalEfficiency{};      // [%] thermal efficiency of the furnace ("Tepelná účinnost pece")
  Float6 sideWallLossShare{};      // [%] entered side-wall losses as share of supplyPower
  Float6 sideWallLosses{};         // [kW] heat losses through the side walls
  Float6 bottomLossShare{};        // [%] entered bottom losses as share of supplyPower
  Float6 bottomLosses{};           // [kW] heat losses through the bottom
  Float6 lidLossShare{};           // [%] entered lid+surface losses as share of supplyPower
  Float6 lidSurfaceLosses{};       // [kW] heat losses through the lid and by radiation from the melt surface
  Float6 totalLossShare{};         // [%] total heat losses as share of supplyPower
  Float6 inductorTemperature{};    // [°C] temperature of the inductor (outer boundary of the side wall)
  Float6 slagTemperature{};  // [°C] slag temperature ("Teplota strusky"), inner face of the lid and radiating surface
  Float6 emissivity{};       // emissivity of the melt/slag surface ("Emisivita")
  Float6 openingTime{};      // [%] relative opening time of the lid ("Poměrná doba otevření")
  // [°C] ambient temperature ("Teplota okolí"), outer boundary of bottom and lid
  Float6 ambientTemperature{};
};

// The lining of the side walls, the bottom and the lid, and the material table.
struct Lining {
  // Lining layers of the side walls, the bottom and the lid. A layer's name
  // is a material name with its trailing blanks; empty for an unused layer.
  std::array<std::string, kLiningLayers> sideLayerNames{}, bottomLayerNames{}, lidLayerNames{};
  std::array<LiningLayer, kLiningLayers> sideLayers{}, bottomLayers{}, lidLayers{};
  std::array<Float6, kLiningLayers> bottomLayerDiameters{};  // [m]

  // Lining material table: filled at start-up, edited by the user, kept by a
  // new project; a loaded project replaces the names and A, B, C, not tmax.
  std::array<std::string, kLiningMaterials> materialNames{};  // 13 characters, blank-padded
  std::array<LiningMaterial, kLiningMaterials> materials{};
};

// Electrical calculation by the air-transformer, introduced-resistance and magnetic-resistance
// methods, and their mean: the values common to the methods here, each method's own in
// ProjectState's air, introduced, magnetic and mean.
struct ElectricalDesign {
  // [%] additional losses (matching transformer, capacitors) as share of supply power ("Podíl z výkonu zd[%]=")
  Float6 addLossShare{};
  Float6 addLosses{};          // [kW] additional losses ("Přídavné ztráty [kW]=")
  Float6 pMeanToMax{};         // ratio of mean to maximum power over a melt ("Pstř/Pmax (<1)   [-]=")
  Float6 fullPowerMeltTime{};  // [h] melt time at full power = crucibleContent/(meltingRate/pMeanToMax)
  // [kW] power for the turns calculation: supplyPower-addLosses (mode supply) or
  // totalHeatLosses+meltHeat/fullPowerMeltTime (mode melting rate)
  Float6 designPower{};
  // fill factor of the winding (set 0.8 by each electrical calculation; recomputed by conductor choice)
  Float6 Kcu{};
  Float6 inductorVoltage{};  // [V] voltage at the inductor = (100-voltageDrop)/100*supplyVoltage
  Float6 lMin{};             // [m] shorter of inductor height l1 and melt height l2
  // [m] winding height computed from the conductor ("Výšk.vinutí l1[m]="); copied into l1 on leaving
  Float6 windingHeight{};
  Float6 KcuComputed{};  // fill factor computed from the conductor ("Čin.plnění Kcu[-]="); copied into Kcu on leaving
  Float6 conductorSection{};  // [m²] current-carrying section of the conductor, common to the results columns
};

// Inductor conductor and winding.
struct Conductor {
  int16_t turnCount{};                // number of inductor turns
  int16_t parallelBranches{};         // number of parallel branches (1 or 2)
  int16_t profileNumber{};            // conductor profile number 1..3 (1,3 round channel; 2 rectangular)
  Float6 lz{};                        // [m] conductor height (outer)
  Float6 turnSpacing{};               // [m] distance between turns ("Vzdálenost mezi závity")
  Float6 dw{};                        // [m] diameter of the cooling channel (Průměr otvoru dw)
  Float6 h{};                         // [m] conductor width (Šiřka h)
  Float6 turnMeanDiameter{};          // [m] mean (channel centre-line) diameter of the turns = d1v + 2 drg + dw
  Float6 turnMeanRadius{};            // [m] turnMeanDiameter/2
  Float6 cooledSurface{};             // [m²] cooled channel surface = pi^2 * turnCount * turnMeanDiameter * dw / 2
  Float6 channelHydraulicDiameter{};  // [m] hydraulic diameter of the cooling channel (copy of dw)
  Float6 d1z{};                       // [m] outer diameter of the inductor = turnMeanDiameter + lz
};

// Compensation and supply matching.
// What the compensation calculation computes, the record's as its own.
struct CompensationValues {
  // [kvar] reactive power of the chosen method (scaled by the compensation calculation)
  Float6 methodReactivePower{};
  Float6 methodCurrent{};        // [A] inductor current of the method chosen for compensation
  Float6 inductorPower{};        // [kW] power delivered to the inductor
  Float6 capacitorUnitPower{};   // [kvar] reactive power of one capacitor at the working voltage and frequency
  Float6 requiredCompPower{};    // [kvar] reactive power the capacitor bank must supply
  Float6 capacitorCountExact{};  // required number of capacitors before rounding
  Float6 capacitorCount{};       // number of capacitors in the bank
  Float6 capacitorBankPower{};   // [kvar] reactive power of the capacitor bank
  // [kvar] absolute difference between the compensated reactive power and the bank power
  Float6 residualReactivePower{};
  Float6 furnaceReactivePower{};         // [kvar] reactive power delivered to the furnace
  Float6 furnaceActivePower{};           // [kW] active power delivered to the furnace
  Float6 furnaceApparentPower{};         // [kVA] apparent power delivered to the furnace
  Float6 transformerSecondaryCurrent{};  // [A] secondary current of the matching transformer
  Float6 cosPhiCompensated{};            // power factor after compensation
  Float6 secondaryCosPhi{};              // power factor on the transformer secondary (furnace side)
  Float6 transformerPrimaryP{};          // [kW] active power at the transformer primary
  Float6 transformerPrimaryQ{};          // [kvar] reactive power at the transformer primary
  Float6 transformerPrimaryS{};          // [kVA] apparent power at the transformer primary
  Float6 supplyCurrent{};                // [A] current drawn from the supply
  Float6 primaryCosPhi{};                // power factor on the transformer primary
  Float6 transformerLosses{};            // [kW] losses in the matching transformer
  Float6 supplyActivePower{};    // [kW] active power drawn from the supply
  Float6 networkActivePower{};   // [kW] active power drawn from the network
  Float6 supplyReactivePower{};  // [kvar] reactive power drawn from the supply
  Float6 supplyApparentPower{};  // [kVA] apparent power drawn from the supply
  Float6 supplyKiloVolts{};      // [kV] supplyApparentPower / supplyCurrent
  Float6 supplyCosPhi{};         // power factor at the supply
};

struct Compensation : CompensationValues {
  // method whose results feed compensation: "Vzduchového transformátoru", "Vnesených odporů",
  // "Magnetických odporů" or "Střední hodnoty"
  std::string methodName{};
  std::string matchingTransformer{};  // "ano" / "ne": furnace fed through a matching transformer
  std::string compensationSide{};     // "primární" / "sekundární"
  std::string loadCharacter{};        // "L" / "C" character of the load after compensation
  Float6 inductorTerminalVoltage{};   // [V] voltage at the inductor terminals from the electrical calculation
  // [V] primary voltage of the matching transformer ("Primární napětí", "Trafo - U1")
  Float6 transformerPrimaryVoltage{};
  // [V] voltage at the inductor as supplied ("Napětí induktoru" / "Trafo - U2")
  Float6 transformerSecondaryVoltage{};
  // [%] efficiency of the matching transformer (Účinnost [%]=), 0 < value < 100; 100 when there is no transformer
  Float6 transformerEfficiency{};
  Float6 capacitorRatedPower{};      // [kvar] rated power of one capacitor ("Jmenovitý výkon kondenzátorů")
  Float6 capacitorRatedVoltage{};    // [V] rated voltage of one capacitor ("Jmenovité napětí kondenzátorů")
  Float6 capacitorRatedFrequency{};  // [Hz] rated frequency of one capacitor ("Jmenovitý kmitočet kondenzátorů")
  Float6 capacitorTanDelta{};        // loss factor tan(delta) of the capacitors
  // power factor required after compensation (Účinik po kompenzaci [-]=); 1 after new project
  Float6 cosPhiRequired{};
  // [kW] active power of the chosen method + shieldLosses + shuntLosses - totalHeatLosses (taken for compensation)
  Float6 methodActivePower{};
  Float6 methodCosPhi{};         // power factor before compensation (chosen method)
  Float6 methodTanPhi{};         // x/r of the chosen method
  Float6 methodEfficiency{};     // electrical efficiency of the chosen method (0..1)
  Float6 methodChargePower{};    // [kW] power induced in the charge, chosen method
  Float6 methodWindingLoss{};    // [kW] winding losses, chosen method
  Float6 capacitorVoltage{};     // [V] voltage at the capacitor bank
  Float6 targetTanPhi{};         // tan of the phase angle required after compensation
  Float6 primaryTanPhi{};        // tan phi on the transformer primary before compensation (primary-side compensation)
  Float6 targetPhi{};            // [rad] phase angle required after compensation = arccos(cosPhiRequired)
  // Not saved: the chosen method's reactive power [kvar] and current [A] at
  // the electrical design's voltage, as the method transfer took them over;
  // the compensation scales them by k into methodReactivePower and
  // methodCurrent. Set only by the transfer, and by a load from the file.
  Float6 takenReactivePower{};
  Float6 takenCurrent{};
};

// k = U2 / U at the terminals, by which the compensation scales the method's
// values to the voltage the inductor is fed with; 0 while there is no
// terminal voltage (nothing was scaled).
Float6 VoltageRatio(Float6 transformerSecondaryVoltage, Float6 inductorTerminalVoltage);

// The taken-over values of a design read from a file, which holds only the
// scaled ones: those divided by k, or as stored where k is 0.
void TakeOverFromSaved(Compensation& c);

// Properties of the cooling water at one temperature.
struct WaterProperties {
  Float6 density{};       // [kg/m³]
  Float6 heatCapacity{};  // [J/(kg K)]
  Float6 conductivity{};  // [W/(m K)]
  Float6 viscosity{};     // [10⁻⁶ m²/s] kinematic
  Float6 prandtl{};
};

// What the cooling calculation gives: the record holds the result itself.
struct CoolingValues {
  Float6 channelArea{};          // [m²] cross-section of the cooling channel
  Float6 frictionFactor{};       // 0.01*(3/dw)^0.314
  WaterProperties water{};       // at the mean water temperature; not saved
  Float6 waterFlowSI{};          // [m³/s] total water flow
  int16_t coolingSections{};     // number of cooling sections per parallel branch (0 = compute)
  Float6 conductorFlowSI{};      // [m³/s] flow per conductor section
  Float6 waterVelocitySI{};      // [m/s] velocity (same as waterVelocity)
  Float6 reynolds{};             // Reynolds number
  Float6 coolingBranchLength{};  // [m] conductor length of one cooling section
  Float6 pressureDrop{};         // [N/m²] pressure drop of one section
  Float6 coilFactor{};           // 1 + 1.77*dw/turnMeanRadius
  Float6 lengthRatio{};          // coolingBranchLength/dw
  Float6 prandtlWall{};          // Prandtl number at allowedInductorTemp
  Float6 prandtlWater{};         // Prandtl number at waterMeanTemp
  Float6 entryFactor{};          // entry-length factor; not saved
  Float6 nusselt{};              // Nusselt number
  Float6 heatTransferCoeff{};    // [W/(m² K)] alpha = Nu*lambda/dw
  Float6 maxHeatFlow{};          // [W] maximum removable heat flow
  // As shown.
  Float6 waterFlow{};               // [m³/h] pump capacity = total water flow (0 = compute from heat load)
  Float6 conductorFlow{};           // [m³/h] water flow in one conductor section
  Float6 pressureDropK{};           // [10^3 N/m²] pressure drop of one section / 1000
  int16_t coolingSectionsTotal{};   // coolingSections x parallelBranches
  Float6 waterVelocity{};           // [m/s] water velocity in the conductor channel
  Float6 reynoldsK{};               // [10^3] Reynolds number / 1000
  Float6 maxHeatFlowK{};            // [kW] maximum heat flow removable by the water
};

// Cooling of the inductor: its inputs and heat load beside the calculation's result.
struct Cooling : CoolingValues {
  // winding-loss method chosen on the cooling screen, one of the four names of methodName
  std::string coolingLossMethod{};
  Float6 waterInletTemp{};        // [°C] water inlet temperature
  Float6 waterOutletTemp{};       // [°C] water outlet temperature
  Float6 allowedInductorTemp{};   // [°C] allowed (wall) temperature of the inductor conductor
  Float6 coolingTotalLosses{};    // [kW] windingLosses + sideWallLosses ("Celkové ztráty")
  // Work values, not saved, recomputed whenever the heat load is.
  Float6 windingLosses{};    // [kW]
  Float6 waterMeanTemp{};    // [°C]
  Float6 coolingHeatLoad{};  // [W]
};

// What the shield calculation gives.
struct ShieldValues {
  Float6 shieldPenetrationDepth{};  // [m] penetration depth in the shield sqrt(2/(2 pi f mu0 sigma))
  Float6 shieldLosses{};            // [kW] losses in the shield
  Float6 shieldLossShare{};         // [%] shieldLosses / shieldFurnacePower x 100
};

// Shielding of the furnace.
struct Shield : ShieldValues {
  std::string shieldLossMethod{};   // winding-loss method chosen on the shielding screen (same four names)
  std::string shieldMetal{};        // shield metal: "Měď","Ocel","Hliník","Jiný kov"
  Float6 shieldConductivity{};      // [S/m] electrical conductivity of the shield metal
  Float6 gek{};                     // [m] shield wall thickness
  Float6 lek{};                     // [m] shield height
  Float6 dek{};                     // [m] shield inner diameter
  Float6 shieldFurnacePower{};      // [kW] useful power + winding losses of the chosen method
  Float6 shieldInductorCurrent{};   // [A] inductor current of the chosen method
};

// What the shunt calculation gives.
struct ShuntValues {
  Float6 shuntFluxFactor{};   // share of the inductor flux carried by the shunts = 0.2 + 0.8 T/27.1
  Float6 dlbCalc{};           // [m] computed shunt length along the circumference
  Float6 szbCalc{};           // [m] computed shunt width (radial)
  Float6 shuntIronSection{};  // [m²] iron cross-section of all shunts = n szb dlb fill
  Float6 mbActual{};          // [m] actual gap between shunts
  Float6 shuntInduction{};    // [T] induction in the shunts
  Float6 shuntLossNumber{};   // [W/kg] specific loss at the working induction and frequency
  Float6 shuntLosses{};       // [kW] power losses in the magnetic shunts
  Float6 shuntSurface{};      // [m²] n x shuntHeight x (szb + dlb)
  Float6 shuntLossDensity{};  // [W/m²] shunt losses / shuntSurface
};

// Magnetic shunts.
struct Shunts : ShuntValues {
  int16_t shuntCount{};             // number of shunts
  Float6 shuntGap{};                // [m] gap inductor - shunt ("Mezera ind.-bočník")
  Float6 shuntHeight{};             // [m] shunt height ("Výška bočníku")
  Float6 sheetMaxInduction{};       // [T] maximum allowed induction in the sheet
  Float6 shuntFillFactor{};         // stacking (fill) factor of the shunt sheets
  Float6 mp{};                      // [m] gap left for the leads ("Mezera na přívody mp")
  Float6 mb{};                      // [m] gap between shunts (Mezera mezi boč. mb)
  Float6 szb{};                     // [m] chosen shunt width (Šířka bočníků szb)
  Float6 dlb{};                     // [m] chosen shunt length (Délka bočníků dlb)
  Float6 sheetLossNumber{};         // [W/kg] specific loss of the sheet at the reference induction and frequency
  Float6 sheetLossInduction{};      // [T] reference induction of sheetLossNumber
  Float6 sheetLossFrequency{};      // [Hz] reference frequency of sheetLossNumber
  Float6 shuntHeightCalc{};         // [m] shuntHeightRatio x l1 ("Vypoč. výš. bočníku")
  Float6 shuntHeightRatio{};        // shunt height / inductor height ("Výš.boč/výš.indukt.")
};

// Lines of the project file that no screen uses; they keep its layout.
struct Spare {
  std::string spareText{};
  int16_t spareInteger{};
  Float6 spareReal1{}, spareReal2{}, spareReal3{}, spareReal4{}, spareReal5{}, spareReal6{};
};

// One furnace design, by subsystem, with the constants beside it.
struct ProjectState {
  InputData input{};
  Dimensions dimensions{};
  HeatLosses losses{};
  Lining lining{};
  ElectricalDesign electrical{};
  AirTransformerResults air{};
  IntroducedResistanceResults introduced{};
  MagneticResistanceResults magnetic{};
  MeanResults mean{};
  Conductor conductor{};
  Compensation compensation{};
  Cooling cooling{};
  Shield shield{};
  Shunts shunts{};
  Spare spare{};

  // Constants, filled once at start-up; never saved, loaded or cleared.
  Float6 mu0{};  // [H/m]

  // Beside the design, not saved.
  std::string projectFileName{};  // without ".par", at most 8 characters; emptied by a new project
};


}  // namespace state
