// The saved variables of a project, in the order of the project file, with
// their names and units. This one list drives writing and reading the file,
// the new-project reset and every export of a design.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/project_state.h"

namespace state {

// Lines 1 to 19 of the file hold the main menu's enabled flags; the saved
// variables follow from line 20 to the last line.
inline constexpr int kMenuFlagLines = 19;
// Number of lines in the whole file, the menu flags included: 19 flags, 14 texts, 10 integers, 6
// layers of 19 values, 296 reals and 6 materials of 4 values, so 19 + 14 + 10 + 114 + 296 + 24 =
// 477. It is a plain number, not derived from the list or from kLiningLayers and kLiningMaterials,
// so a row added to or taken from ForEachSaved, or a change of either array size, needs this
// number changed with it. The line numbers quoted beside the rows move as well.
inline constexpr int kProjectFileLines = 477;

// Whether a saved value belongs to the design, which a new project empties,
// or to the lining material table, which it keeps.
enum class Saved { kDesign, kLiningMaterial };

// What the list tells of a saved variable besides its value.
struct SavedVariable {
  // ForEachSaved fills these members by position, so their order is part of its calls. Name, unit,
  // member and method share one type: swapping two of them here still compiles and puts the texts
  // in the wrong places. The views own no text; those made in ForEachSaved point to string
  // literals or to kLambdaUnits, which last for the whole run, so a visitor may copy a
  // SavedVariable and keep it. The object it is handed is a temporary that ends with the call, so
  // a pointer or reference to it must not be kept.
  std::string_view name = {};  // "d2"; an array's name for its elements ("sideLayers")
  // The unit of the value as the state holds it; nothing is converted on the way to the visitor.
  // Texts and integers get none, and neither do ratios such as emissivity or a layer's material
  // number. Characters beyond ASCII take more than one byte, so size() of "°C" is 3, not 2, and a
  // column padded by size() would come out uneven.
  std::string_view unit = {};  // "m", "°C" (UTF-8); empty for none
  // The value to test before emptying a variable: the four values per material at the end of the
  // list carry kLiningMaterial, the rest kDesign. A variable described without a group counts as
  // one that a new project empties. State fields with no entry in the list, such as takenCurrent,
  // mu0 or projectFileName, are not visited at all, so code that clears or loads a project through
  // the list has to treat them separately where it needs to.
  Saved group = Saved::kDesign;
  // One more than the subscript in the state: sideLayers[2] there has index 3 here, and getting
  // back to the element means subtracting 1. Because counting starts at 1, zero is free to mean no
  // array at all, and FullName tests for it to leave the brackets out.
  int index = 0;                 // an array's element from 1; 0 for a single variable
  // Set together with index for elements that are structures: the LiningLayer members under
  // sideLayers, bottomLayers and lidLayers, and A, B, C under materials. The arrays of names and
  // bottomLayerDiameters hold plain values, so their variables have an index and an empty member.
  // Layer 1 gives fifteen variables that share three array names and the index 1, and it takes
  // this member to tell its A from its B.
  std::string_view member = {};  // a record element's member ("A", "thickness"), else empty
  // Groups one quantity across the methods: currentAir, currentIntroduced, currentMagnetic and
  // currentMean all carry "current". It cannot be had by cutting a suffix off the name, since some
  // names have none (r1Winding) and the mean's are irregular: etaMean carries "etaResult" and
  // rMean carries "rResult". It does not say which method the value belongs to, and FullName
  // leaves it out.
  std::string_view method = {};  // the member of a method's results ("current" of currentAir), else empty

  // A visitor that needs only the group may take a Saved.
  operator Saved() const { return group; }

  // "d2", "sideLayerNames[3]", "sideLayers[3].thickness".
  std::string FullName() const {
    // The view is copied into a string of its own because the parts below are appended to it; the
    // result owns its text and may outlive this SavedVariable. For a single variable such as d2
    // neither condition below holds, and this copy is the whole answer.
    std::string full(name);
    // The number goes in as it is, counted from 1, so the text does not match the subscript of the
    // C++ array: "materials" with index 2 becomes "materials[2]", which is the element
    // materials[1] of the state. Code that parses such a name back has to allow for this.
    if (index > 0) full += "[" + std::to_string(index) + "]";
    // Each += returns full itself, so the inner one adds the dot and the outer one adds the member
    // to the same string. The parentheses matter: += groups from the right, and without them the
    // expression would try to append member to the literal ".". This step follows the index
    // because the brackets belong to the array name: "materials[2]" with member "B" becomes
    // "materials[2].B".
    if (!member.empty()) (full += ".") += member;
    return full;
  }
};

// A row of the tables in ForEachSaved, written in braces as address, name, unit, method. It is an
// aggregate, so a row can stop early and the defaults fill the rest: text and integer rows give
// two entries, the reals of the air, introduced, magnetic and mean results four, the other reals
// three. The elements of an initializer_list share one type, so std::string, int16_t and Float6
// each need a table of their own.
template <class T>
struct NamedValue {
  // The address of the field inside the state, not a copy, so *value hands the visitor the field
  // itself. The elements of an initializer_list are const, which fixes this pointer but not what
  // it points to; a visitor that reads a file can therefore store through it. For a const state
  // Named makes T const, and the same rows then give read-only access.
  T* value;
  // Typed by hand beside the address, with nothing to tie the two together: renaming a field
  // leaves this text as it was. For a method's results the text often differs from the field's
  // name: &p.air.current goes with "currentAir" and &p.mean.rSum with "rMeanSum". A row copied to
  // make a new one needs both parts changed, since the wrong address of the right type still
  // compiles.
  std::string_view name;
  // Reaches SavedVariable::unit for the reals. The loops over the texts and the integers pass an
  // empty unit in place of this one, so a unit written in one of those rows would not get to the
  // visitor.
  std::string_view unit = {};
  // Comes after unit, so a row with a method but no unit still has to write the empty unit, as in
  // {&p.air.eta, "etaAir", "", "eta"}. Without the "" the word "eta" would land in unit, which
  // compiles, and the variable would lose its method. Like unit, it is passed on by the loop over
  // the reals and not by the two loops before it.
  std::string_view method = {};
};
// T, const when the state is.
template <class State, class T>
using Named = NamedValue<std::conditional_t<std::is_const_v<State>, const T, T>>;

// λ(t) = A + B·t + C·t² in W/(m·K), t in °C.
inline constexpr std::string_view kLambdaUnits[3] = {"W/(m·K)", "W/(m·K²)", "W/(m·K³)"};

// Calls visit(value, const SavedVariable&) for every saved variable of p, in
// file order; value is a std::string, int16_t or Float6 (const when p is).
template <class State, class Visit>
void ForEachSaved(State& p, Visit&& visit) {
  // The visits below give the file its layout: a row inserted, removed or moved shifts the lines
  // after it, and a file written in the earlier order would then load values into the wrong
  // variables. Swapping two reals gives no error, as their type is the same. The visitor is called
  // with three types of value, so it needs an overload for each or a generic parameter; it is
  // called many times, which is why visit is used as it stands and not forwarded. The short name d
  // keeps the rows readable.
  constexpr Saved d = Saved::kDesign;
  // Lines 20 to 33.
  for (const auto& text :
       std::initializer_list<Named<State, std::string>>{{&p.input.calcMode, "calcMode"},
                                                        {&p.input.metalName, "metalName"},
                                                        {&p.input.constructionType, "constructionType"},
                                                        {&p.losses.sideWallLossMode, "sideWallLossMode"},
                                                        {&p.losses.bottomLossMode, "bottomLossMode"},
                                                        {&p.losses.lidLossMode, "lidLossMode"},
                                                        {&p.spare.spareText, "spareText"},
                                                        {&p.cooling.coolingLossMethod, "coolingLossMethod"},
                                                        {&p.compensation.methodName, "methodName"},
                                                        {&p.compensation.matchingTransformer, "matchingTransformer"},
                                                        {&p.compensation.compensationSide, "compensationSide"},
                                                        {&p.compensation.loadCharacter, "loadCharacter"},
                                                        {&p.shield.shieldLossMethod, "shieldLossMethod"},
                                                        {&p.shield.shieldMetal, "shieldMetal"}})
    visit(*text.value, SavedVariable{text.name, {}, d});
  // Lines 34 to 43.
  for (const auto& integer :
       std::initializer_list<Named<State, int16_t>>{{&p.losses.sideLayerCount, "sideLayerCount"},
                                                    {&p.losses.bottomLayerCount, "bottomLayerCount"},
                                                    {&p.losses.lidLayerCount, "lidLayerCount"},
                                                    {&p.spare.spareInteger, "spareInteger"},
                                                    {&p.conductor.turnCount, "turnCount"},
                                                    {&p.conductor.parallelBranches, "parallelBranches"},
                                                    {&p.conductor.profileNumber, "profileNumber"},
                                                    {&p.cooling.coolingSections, "coolingSections"},
                                                    {&p.cooling.coolingSectionsTotal, "coolingSectionsTotal"},
                                                    {&p.shunts.shuntCount, "shuntCount"}})
    visit(*integer.value, SavedVariable{integer.name, {}, d});
  // Lines 44 to 157: 19 for each layer, from the inside.
  for (size_t i = 0; i < p.lining.sideLayers.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    // A reference, since the visitor may write into the layer when a file is read; a copy would
    // take the loaded values and drop them. auto picks up const from p, so the same line serves a
    // const and a writable state. The loop runs to the size of sideLayers; the other arrays
    // indexed by i here have the same size, kLiningLayers, so i is in range for them too. An array
    // given a size of its own would need its own loop.
    auto& side = p.lining.sideLayers[i];
    // Bottom and lid go through the same pass as the side wall, so the file holds layer 1 of the
    // three surfaces, then layer 2 of the three, and not one surface after another. Separate loops
    // per surface would visit the same variables but in an order that does not match the file.
    auto& bottom = p.lining.bottomLayers[i];
    auto& lid = p.lining.lidLayers[i];
    visit(p.lining.sideLayerNames[i], SavedVariable{"sideLayerNames", {}, d, n});
    visit(p.lining.bottomLayerNames[i], SavedVariable{"bottomLayerNames", {}, d, n});
    visit(p.lining.lidLayerNames[i], SavedVariable{"lidLayerNames", {}, d, n});
    visit(p.lining.bottomLayerDiameters[i], SavedVariable{"bottomLayerDiameters", "m", d, n});
    // One call visits the same member on the three surfaces, so the five calls below give the
    // fifteen values of the layer records. The parameter member is a pointer to a data member such
    // as &LiningLayer::B, which names a field without naming a layer; .* joins it to one. The text
    // memberName is given beside it because the pointer carries no name, so the two must be kept
    // in step by hand. The captures are references to this pass's side, bottom, lid and n, which
    // holds because the lambda is not kept beyond the pass.
    auto layers = [&](auto member, std::string_view memberName, std::string_view unit) {
      visit(side.*member, SavedVariable{"sideLayers", unit, d, n, memberName});
      // Index and member are the same as for the side wall, and the array's name alone tells the
      // surfaces apart: FullName gives "bottomLayers[1].A" right after "sideLayers[1].A". A
      // visitor that looks at member and index without name would mix them up.
      visit(bottom.*member, SavedVariable{"bottomLayers", unit, d, n, memberName});
      // Last visit of a call, so each call moves the file on by three lines. A fourth visit in
      // this lambda would make each layer five lines longer, one for each call below, and the six
      // layers thirty lines longer.
      visit(lid.*member, SavedVariable{"lidLayers", unit, d, n, memberName});
    };
    layers(&LiningLayer::A, "A", kLambdaUnits[0]);
    layers(&LiningLayer::B, "B", kLambdaUnits[1]);
    // C goes with t², so even a tiny value counts: C = 0.000001 at 500 °C adds 0.000001 * 250000 =
    // 0.25 W/(m·K). A visitor that rounds it to a few decimal places would turn it into 0 and
    // change λ.
    layers(&LiningLayer::C, "C", kLambdaUnits[2]);
    layers(&LiningLayer::material, "material", {});
    layers(&LiningLayer::thickness, "thickness", "m");
  }
  // Lines 158 to 453.
  for (const auto& real : std::initializer_list<Named<State, Float6>>{
           {&p.input.crucibleContent, "crucibleContent", "t"},                                 // 158
           {&p.input.tk, "tk", "°C"},                                                          // 159
           {&p.input.metalDensity, "metalDensity", "t/m³"},                                    // 160
           {&p.input.metalConductivity, "metalConductivity", "S/m"},                           // 161
           {&p.input.meltEnthalpy, "meltEnthalpy", "kWh/t"},                                   // 162
           {&p.input.residualMeltShare, "residualMeltShare", "%"},                             // 163
           {&p.input.tzb, "tzb", "°C"},                                                        // 164
           {&p.input.chargeGrainSize, "chargeGrainSize", "m"},                                 // 165
           {&p.input.meltingRate, "meltingRate", "t/h"},                                       // 166
           {&p.input.metalConductivity20, "metalConductivity20", "S/m"},                       // 167
           {&p.input.residualMeltEnthalpy, "residualMeltEnthalpy", "kWh/t"},                   // 168
           {&p.input.supplyFrequency, "supplyFrequency", "Hz"},                                // 169
           {&p.input.supplyVoltage, "supplyVoltage", "V"},                                     // 170
           {&p.input.voltageDrop, "voltageDrop", "%"},                                         // 171
           {&p.input.networkPower, "networkPower", "kW"},                                      // 172
           {&p.input.supplyEfficiency, "supplyEfficiency", "%"},                               // 173
           {&p.input.delta1, "delta1", "m"},                                                   // 174
           {&p.input.delta2, "delta2", "m"},                                                   // 175
           {&p.input.conductorConductivity, "conductorConductivity", "S/m"},                   // 176
           {&p.input.drgOpt, "drgOpt", "m"},                                                   // 177
           {&p.input.drg, "drg", "m"},                                                         // 178
           {&p.dimensions.g, "g", "m"},                                                        // 179
           {&p.dimensions.ods, "ods", "m"},                                                    // 180
           {&p.dimensions.d2l2Ratio, "d2l2Ratio", ""},                                         // 181
           {&p.dimensions.l1l2Ratio, "l1l2Ratio", ""},                                         // 182
           {&p.dimensions.d2, "d2", "m"},                                                      // 183
           {&p.dimensions.l2, "l2", "m"},                                                      // 184
           {&p.dimensions.crucibleDepth, "crucibleDepth", "m"},                                // 185
           {&p.dimensions.d1v, "d1v", "m"},                                                    // 186
           {&p.dimensions.l1, "l1", "m"},                                                      // 187
           {&p.input.metalVolume, "metalVolume", "m³"},                                        // 188
           {&p.input.supplyPower, "supplyPower", "kW"},                                        // 189
           {&p.losses.totalHeatLosses, "totalHeatLosses", "kW"},                               // 190
           {&p.losses.thermalEfficiency, "thermalEfficiency", "%"},                            // 191
           {&p.losses.sideWallLossShare, "sideWallLossShare", "%"},                            // 192
           {&p.losses.sideWallLosses, "sideWallLosses", "kW"},                                 // 193
           {&p.losses.bottomLossShare, "bottomLossShare", "%"},                                // 194
           {&p.losses.bottomLosses, "bottomLosses", "kW"},                                     // 195
           {&p.losses.lidLossShare, "lidLossShare", "%"},                                      // 196
           {&p.losses.lidSurfaceLosses, "lidSurfaceLosses", "kW"},                             // 197
           {&p.losses.totalLossShare, "totalLossShare", "%"},                                  // 198
           {&p.losses.inductorTemperature, "inductorTemperature", "°C"},                       // 199
           {&p.losses.slagTemperature, "slagTemperature", "°C"},                               // 200
           {&p.losses.emissivity, "emissivity", ""},                                           // 201
           {&p.losses.openingTime, "openingTime", "%"},                                        // 202
           {&p.electrical.addLossShare, "addLossShare", "%"},                                  // 203
           {&p.electrical.addLosses, "addLosses", "kW"},                                       // 204
           {&p.electrical.pMeanToMax, "pMeanToMax", ""},                                       // 205
           {&p.electrical.fullPowerMeltTime, "fullPowerMeltTime", "h"},                        // 206
           {&p.electrical.designPower, "designPower", "kW"},                                   // 207
           {&p.electrical.Kcu, "Kcu", ""},                                                     // 208
           {&p.air.ampereTurns, "ampereTurnsAir", "A", "ampereTurns"},                         // 209
           {&p.introduced.ampereTurns, "ampereTurnsIntroduced", "A", "ampereTurns"},           // 210
           {&p.magnetic.ampereTurns, "ampereTurnsMagnetic", "A", "ampereTurns"},               // 211
           {&p.air.rCharge, "rChargeAir", "Ohm", "rCharge"},                                   // 212
           {&p.introduced.rCharge, "rChargeIntroduced", "Ohm", "rCharge"},                     // 213
           {&p.magnetic.rCharge, "rChargeMagnetic", "Ohm", "rCharge"},                         // 214
           {&p.air.eta, "etaAir", "", "eta"},                                                  // 215
           {&p.introduced.eta, "etaIntroduced", "", "eta"},                                    // 216
           {&p.magnetic.eta, "etaMagnetic", "", "eta"},                                        // 217
           {&p.air.turnVoltage, "turnVoltageAir", "V", "turnVoltage"},                         // 218
           {&p.introduced.turnVoltage, "turnVoltageIntroduced", "V", "turnVoltage"},           // 219
           {&p.magnetic.turnVoltage, "turnVoltageMagnetic", "V", "turnVoltage"},               // 220
           {&p.air.z, "zAir", "Ohm", "z"},                                                     // 221
           {&p.introduced.z, "zIntroduced", "Ohm", "z"},                                       // 222
           {&p.magnetic.z, "zMagnetic", "Ohm", "z"},                                           // 223
           {&p.electrical.inductorVoltage, "inductorVoltage", "V"},                            // 224
           {&p.air.turns, "turnsAir", "", "turns"},                                            // 225
           {&p.introduced.turns, "turnsIntroduced", "", "turns"},                              // 226
           {&p.magnetic.turns, "turnsMagnetic", "", "turns"},                                  // 227
           {&p.air.cosPhi, "cosPhiAir", "", "cosPhi"},                                         // 228
           {&p.introduced.cosPhi, "cosPhiIntroduced", "", "cosPhi"},                           // 229
           {&p.magnetic.cosPhi, "cosPhiMagnetic", "", "cosPhi"},                               // 230
           {&p.input.meltHeat, "meltHeat", "kWh"},                                             // 231
           {&p.dimensions.metalColumnVolume, "metalColumnVolume", "m³"},                       // 232
           {&p.electrical.windingHeight, "windingHeight", "m"},                                // 233
           {&p.electrical.KcuComputed, "KcuComputed", ""},                                     // 234
           {&p.conductor.lz, "lz", "m"},                                                       // 235
           {&p.conductor.turnSpacing, "turnSpacing", "m"},                                     // 236
           {&p.conductor.dw, "dw", "m"},                                                       // 237
           {&p.conductor.h, "h", "m"},                                                         // 238
           {&p.conductor.turnMeanDiameter, "turnMeanDiameter", "m"},                           // 239
           {&p.conductor.turnMeanRadius, "turnMeanRadius", "m"},                               // 240
           {&p.conductor.cooledSurface, "cooledSurface", "m²"},                                // 241
           {&p.conductor.channelHydraulicDiameter, "channelHydraulicDiameter", "m"},           // 242
           {&p.conductor.d1z, "d1z", "m"},                                                     // 243
           {&p.losses.ambientTemperature, "ambientTemperature", "°C"},                         // 244
           {&p.cooling.waterInletTemp, "waterInletTemp", "°C"},                                // 245
           {&p.cooling.waterOutletTemp, "waterOutletTemp", "°C"},                              // 246
           {&p.cooling.allowedInductorTemp, "allowedInductorTemp", "°C"},                      // 247
           {&p.cooling.conductorFlowSI, "conductorFlowSI", "m³/s"},                            // 248
           {&p.electrical.lMin, "lMin", "m"},                                                  // 249
           {&p.air.d1, "d1Air", "m", "d1"},                                                    // 250
           {&p.air.d2, "d2Air", "m", "d2"},                                                    // 251
           {&p.air.nagaoka1, "nagaoka1Air", "", "nagaoka1"},                                   // 252
           {&p.air.nagaoka2, "nagaoka2Air", "", "nagaoka2"},                                   // 253
           {&p.air.kelvinP, "kelvinPAir", "", "kelvinP"},                                      // 254
           {&p.air.kelvinQ, "kelvinQAir", "", "kelvinQ"},                                      // 255
           {&p.air.deltaRatio, "deltaRatioAir", "", "deltaRatio"},                             // 256
           {&p.air.aFactor, "aFactorAir", "", "aFactor"},                                      // 257
           {&p.air.bFactor, "bFactorAir", "", "bFactor"},                                      // 258
           {&p.air.couplingFunction, "couplingFunctionAir", "", "couplingFunction"},           // 259
           {&p.air.r1, "r1Air", "Ohm", "r1"},                                                  // 260
           {&p.air.x1, "x1Air", "Ohm", "x1"},                                                  // 261
           {&p.air.r2, "r2Air", "Ohm", "r2"},                                                  // 262
           {&p.air.x2, "x2Air", "Ohm", "x2"},                                                  // 263
           {&p.air.coupling, "couplingAir", "", "coupling"},                                   // 264
           {&p.air.r, "rAir", "Ohm", "r"},                                                     // 265
           {&p.air.x, "xAir", "Ohm", "x"},                                                     // 266
           {&p.introduced.wallRatio, "wallRatio", "", "wallRatio"},                            // 267
           {&p.introduced.wallSin, "wallSin", "", "wallSin"},                                  // 268
           {&p.introduced.wallCos, "wallCos", "", "wallCos"},                                  // 269
           {&p.introduced.wallSinh, "wallSinh", "", "wallSinh"},                               // 270
           {&p.introduced.wallCosh, "wallCosh", "", "wallCosh"},                               // 271
           {&p.introduced.wallFactorR, "wallFactorR", "", "wallFactorR"},                      // 272
           {&p.introduced.wallFactorX, "wallFactorX", "", "wallFactorX"},                      // 273
           {&p.introduced.nagaoka1, "nagaoka1", "", "nagaoka1"},                               // 274
           {&p.introduced.Fr, "Fr", "", "Fr"},                                                 // 275
           {&p.introduced.Fx, "Fx", "", "Fx"},                                                 // 276
           {&p.introduced.kelvinP, "kelvinP", "", "kelvinP"},                                  // 277
           {&p.introduced.kelvinQ, "kelvinQ", "", "kelvinQ"},                                  // 278
           {&p.introduced.r1Winding, "r1Winding", "Ohm", "r1Winding"},                         // 279
           {&p.introduced.x1Winding, "x1Winding", "Ohm", "x1Winding"},                         // 280
           {&p.introduced.x2, "x2Introduced", "Ohm", "x2"},                                    // 281
           {&p.introduced.xGap, "xGapIntroduced", "Ohm", "xGap"},                              // 282
           {&p.introduced.r, "rIntroduced", "Ohm", "r"},                                       // 283
           {&p.introduced.x, "xIntroduced", "Ohm", "x"},                                       // 284
           {&p.magnetic.nagaoka1, "nagaoka1Magnetic", "", "nagaoka1"},                         // 285
           {&p.magnetic.kelvinP, "kelvinPMagnetic", "", "kelvinP"},                            // 286
           {&p.magnetic.kelvinQ, "kelvinQMagnetic", "", "kelvinQ"},                            // 287
           {&p.magnetic.r2, "r2Magnetic", "Ohm", "r2"},                                        // 288
           {&p.magnetic.x2, "x2Magnetic", "Ohm", "x2"},                                        // 289
           {&p.magnetic.xSigma, "xSigmaMagnetic", "Ohm", "xSigma"},                            // 290
           {&p.magnetic.x0, "x0Magnetic", "Ohm", "x0"},                                        // 291
           {&p.magnetic.denom, "denomMagnetic", "", "denom"},                                  // 292
           {&p.magnetic.invDenom, "invDenomMagnetic", "", "invDenom"},                         // 293
           {&p.magnetic.r, "rMagnetic", "Ohm", "r"},                                           // 294
           {&p.magnetic.xCharge, "xChargeMagnetic", "Ohm", "xCharge"},                         // 295
           {&p.magnetic.x, "xMagnetic", "Ohm", "x"},                                           // 296
           {&p.air.r1Result, "r1ResultAir", "Ohm", "r1Result"},                                // 297
           {&p.air.rResult, "rResultAir", "Ohm", "rResult"},                                   // 298
           {&p.electrical.conductorSection, "conductorSection", "m²"},                         // 299
           {&p.air.zResult, "zResultAir", "Ohm", "zResult"},                                   // 300
           {&p.air.etaResult, "etaResultAir", "", "etaResult"},                                // 301
           {&p.air.cosPhiResult, "cosPhiResultAir", "", "cosPhiResult"},                       // 302
           {&p.air.current, "currentAir", "A", "current"},                                     // 303
           {&p.air.chargePower, "chargePowerAir", "kW", "chargePower"},                        // 304
           {&p.air.usefulPower, "usefulPowerAir", "kW", "usefulPower"},                        // 305
           {&p.air.meltTime, "meltTimeAir", "h", "meltTime"},                                  // 306
           {&p.air.reactivePower, "reactivePowerAir", "kvar", "reactivePower"},                // 307
           {&p.air.windingLoss, "windingLossAir", "kW", "windingLoss"},                        // 308
           {&p.air.networkPower, "networkPowerAir", "kW", "networkPower"},                     // 309
           {&p.introduced.rResult, "rResultIntroduced", "Ohm", "rResult"},                     // 310
           {&p.introduced.zResult, "zResultIntroduced", "Ohm", "zResult"},                     // 311
           {&p.introduced.etaResult, "etaResultIntroduced", "", "etaResult"},                  // 312
           {&p.introduced.cosPhiResult, "cosPhiResultIntroduced", "", "cosPhiResult"},         // 313
           {&p.introduced.current, "currentIntroduced", "A", "current"},                       // 314
           {&p.introduced.chargePower, "chargePowerIntroduced", "kW", "chargePower"},          // 315
           {&p.introduced.usefulPower, "usefulPowerIntroduced", "kW", "usefulPower"},          // 316
           {&p.introduced.meltTime, "meltTimeIntroduced", "h", "meltTime"},                    // 317
           {&p.introduced.reactivePower, "reactivePowerIntroduced", "kvar", "reactivePower"},  // 318
           {&p.introduced.windingLoss, "windingLossIntroduced", "kW", "windingLoss"},          // 319
           {&p.introduced.networkPower, "networkPowerIntroduced", "kW", "networkPower"},       // 320
           {&p.introduced.r1Result, "r1Result", "Ohm", "r1Result"},                            // 321
           {&p.magnetic.rResult, "rResultMagnetic", "Ohm", "rResult"},                         // 322
           {&p.magnetic.zResult, "zResultMagnetic", "Ohm", "zResult"},                         // 323
           {&p.magnetic.etaResult, "etaResultMagnetic", "", "etaResult"},                      // 324
           {&p.magnetic.cosPhiResult, "cosPhiResultMagnetic", "", "cosPhiResult"},             // 325
           {&p.magnetic.current, "currentMagnetic", "A", "current"},                           // 326
           {&p.magnetic.chargePower, "chargePowerMagnetic", "kW", "chargePower"},              // 327
           {&p.magnetic.usefulPower, "usefulPowerMagnetic", "kW", "usefulPower"},              // 328
           {&p.magnetic.meltTime, "meltTimeMagnetic", "h", "meltTime"},                        // 329
           {&p.magnetic.reactivePower, "reactivePowerMagnetic", "kvar", "reactivePower"},      // 330
           {&p.magnetic.windingLoss, "windingLossMagnetic", "kW", "windingLoss"},              // 331
           {&p.magnetic.networkPower, "networkPowerMagnetic", "kW", "networkPower"},           // 332
           {&p.mean.r1Result, "r1Mean", "Ohm", "r1Result"},                                    // 333
           {&p.mean.rResult, "rMean", "Ohm", "rResult"},                                       // 334
           {&p.mean.x, "xMean", "Ohm", "x"},                                                   // 335
           {&p.mean.zResult, "zMean", "Ohm", "zResult"},                                       // 336
           {&p.mean.rCharge, "rChargeMean", "Ohm", "rCharge"},                                 // 337
           {&p.mean.current, "currentMean", "A", "current"},                                   // 338
           {&p.mean.rSum, "rMeanSum", "Ohm", "rSum"},                                          // 339
           {&p.mean.etaResult, "etaMean", "", "etaResult"},                                    // 340
           {&p.mean.cosPhiResult, "cosPhiMean", "", "cosPhiResult"},                           // 341
           {&p.mean.chargePower, "chargePowerMean", "kW", "chargePower"},                      // 342
           {&p.mean.usefulPower, "usefulPowerMean", "kW", "usefulPower"},                      // 343
           {&p.mean.meltTime, "meltTimeMean", "h", "meltTime"},                                // 344
           {&p.mean.reactivePower, "reactivePowerMean", "kvar", "reactivePower"},              // 345
           {&p.mean.windingLoss, "windingLossMean", "kW", "windingLoss"},                      // 346
           {&p.mean.networkPower, "networkPowerMean", "kW", "networkPower"},                   // 347
           {&p.compensation.inductorTerminalVoltage, "inductorTerminalVoltage", "V"},          // 348
           {&p.compensation.transformerPrimaryVoltage, "transformerPrimaryVoltage", "V"},      // 349
           {&p.compensation.transformerSecondaryVoltage, "transformerSecondaryVoltage", "V"},  // 350
           {&p.compensation.transformerEfficiency, "transformerEfficiency", "%"},              // 351
           {&p.compensation.capacitorRatedPower, "capacitorRatedPower", "kvar"},               // 352
           {&p.compensation.capacitorRatedVoltage, "capacitorRatedVoltage", "V"},              // 353
           {&p.compensation.capacitorRatedFrequency, "capacitorRatedFrequency", "Hz"},         // 354
           {&p.compensation.capacitorTanDelta, "capacitorTanDelta", ""},                       // 355
           {&p.compensation.cosPhiRequired, "cosPhiRequired", ""},                             // 356
           {&p.compensation.methodActivePower, "methodActivePower", "kW"},                     // 357
           {&p.compensation.methodReactivePower, "methodReactivePower", "kvar"},               // 358
           {&p.compensation.methodCurrent, "methodCurrent", "A"},                              // 359
           {&p.compensation.methodCosPhi, "methodCosPhi", ""},                                 // 360
           {&p.compensation.methodTanPhi, "methodTanPhi", ""},                                 // 361
           {&p.compensation.methodEfficiency, "methodEfficiency", ""},                         // 362
           {&p.compensation.methodChargePower, "methodChargePower", "kW"},                     // 363
           {&p.compensation.methodWindingLoss, "methodWindingLoss", "kW"},                     // 364
           {&p.compensation.capacitorVoltage, "capacitorVoltage", "V"},                        // 365
           {&p.compensation.inductorPower, "inductorPower", "kW"},                             // 366
           {&p.compensation.capacitorUnitPower, "capacitorUnitPower", "kvar"},                 // 367
           {&p.compensation.requiredCompPower, "requiredCompPower", "kvar"},                   // 368
           {&p.compensation.targetTanPhi, "targetTanPhi", ""},                                 // 369
           {&p.compensation.capacitorCountExact, "capacitorCountExact", ""},                   // 370
           {&p.compensation.capacitorCount, "capacitorCount", ""},                             // 371
           {&p.compensation.capacitorBankPower, "capacitorBankPower", "kvar"},                 // 372
           {&p.compensation.residualReactivePower, "residualReactivePower", "kvar"},           // 373
           {&p.compensation.furnaceReactivePower, "furnaceReactivePower", "kvar"},             // 374
           {&p.compensation.furnaceActivePower, "furnaceActivePower", "kW"},                   // 375
           {&p.compensation.furnaceApparentPower, "furnaceApparentPower", "kVA"},              // 376
           {&p.compensation.transformerSecondaryCurrent, "transformerSecondaryCurrent", "A"},  // 377
           {&p.compensation.cosPhiCompensated, "cosPhiCompensated", ""},                       // 378
           {&p.compensation.secondaryCosPhi, "secondaryCosPhi", ""},                           // 379
           {&p.compensation.transformerPrimaryP, "transformerPrimaryP", "kW"},                 // 380
           {&p.compensation.transformerPrimaryQ, "transformerPrimaryQ", "kvar"},               // 381
           {&p.compensation.transformerPrimaryS, "transformerPrimaryS", "kVA"},                // 382
           {&p.compensation.supplyCurrent, "supplyCurrent", "A"},                              // 383
           {&p.compensation.primaryCosPhi, "primaryCosPhi", ""},                               // 384
           {&p.compensation.transformerLosses, "transformerLosses", "kW"},                     // 385
           {&p.compensation.primaryTanPhi, "primaryTanPhi", ""},                               // 386
           {&p.compensation.supplyActivePower, "supplyActivePower", "kW"},                     // 387
           {&p.compensation.networkActivePower, "networkActivePower", "kW"},                   // 388
           {&p.compensation.supplyReactivePower, "supplyReactivePower", "kvar"},               // 389
           {&p.compensation.supplyApparentPower, "supplyApparentPower", "kVA"},                // 390
           {&p.compensation.supplyKiloVolts, "supplyKiloVolts", "kV"},                         // 391
           {&p.compensation.supplyCosPhi, "supplyCosPhi", ""},                                 // 392
           {&p.compensation.targetPhi, "targetPhi", "rad"},                                    // 393
           {&p.cooling.channelArea, "channelArea", "m²"},                                      // 394
           {&p.cooling.waterFlowSI, "waterFlowSI", "m³/s"},                                    // 395
           {&p.cooling.waterVelocitySI, "waterVelocitySI", "m/s"},                             // 396
           {&p.spare.spareReal1, "spareReal1", ""},                                            // 397
           {&p.cooling.reynolds, "reynolds", ""},                                              // 398
           {&p.cooling.frictionFactor, "frictionFactor", ""},                                  // 399
           {&p.spare.spareReal2, "spareReal2", ""},                                            // 400
           {&p.cooling.pressureDrop, "pressureDrop", "N/m²"},                                  // 401
           {&p.spare.spareReal3, "spareReal3", ""},                                            // 402
           {&p.spare.spareReal4, "spareReal4", ""},                                            // 403
           {&p.spare.spareReal5, "spareReal5", ""},                                            // 404
           {&p.spare.spareReal6, "spareReal6", ""},                                            // 405
           {&p.cooling.coilFactor, "coilFactor", ""},                                          // 406
           {&p.cooling.lengthRatio, "lengthRatio", ""},                                        // 407
           {&p.cooling.prandtlWall, "prandtlWall", ""},                                        // 408
           {&p.cooling.prandtlWater, "prandtlWater", ""},                                      // 409
           {&p.cooling.nusselt, "nusselt", ""},                                                // 410
           {&p.cooling.heatTransferCoeff, "heatTransferCoeff", "W/(m² K)"},                    // 411
           {&p.cooling.maxHeatFlow, "maxHeatFlow", "W"},                                       // 412
           {&p.cooling.coolingBranchLength, "coolingBranchLength", "m"},                       // 413
           {&p.cooling.coolingTotalLosses, "coolingTotalLosses", "kW"},                        // 414
           {&p.cooling.waterFlow, "waterFlow", "m³/h"},                                        // 415
           {&p.cooling.conductorFlow, "conductorFlow", "m³/h"},                                // 416
           {&p.cooling.pressureDropK, "pressureDropK", "10^3 N/m²"},                           // 417
           {&p.cooling.waterVelocity, "waterVelocity", "m/s"},                                 // 418
           {&p.cooling.reynoldsK, "reynoldsK", "10^3"},                                        // 419
           {&p.cooling.maxHeatFlowK, "maxHeatFlowK", "kW"},                                    // 420
           {&p.shield.shieldConductivity, "shieldConductivity", "S/m"},                        // 421
           {&p.shield.gek, "gek", "m"},                                                        // 422
           {&p.shield.lek, "lek", "m"},                                                        // 423
           {&p.shield.dek, "dek", "m"},                                                        // 424
           {&p.shield.shieldLosses, "shieldLosses", "kW"},                                     // 425
           {&p.shield.shieldLossShare, "shieldLossShare", "%"},                                // 426
           {&p.shunts.shuntLosses, "shuntLosses", "kW"},                                       // 427
           {&p.shield.shieldPenetrationDepth, "shieldPenetrationDepth", "m"},                  // 428
           {&p.shield.shieldFurnacePower, "shieldFurnacePower", "kW"},                         // 429
           {&p.shield.shieldInductorCurrent, "shieldInductorCurrent", "A"},                    // 430
           {&p.shunts.shuntGap, "shuntGap", "m"},                                              // 431
           {&p.shunts.shuntHeight, "shuntHeight", "m"},                                        // 432
           {&p.shunts.shuntFluxFactor, "shuntFluxFactor", ""},                                 // 433
           {&p.shunts.sheetMaxInduction, "sheetMaxInduction", "T"},                            // 434
           {&p.shunts.shuntFillFactor, "shuntFillFactor", ""},                                 // 435
           {&p.shunts.dlbCalc, "dlbCalc", "m"},                                                // 436
           {&p.shunts.szbCalc, "szbCalc", "m"},                                                // 437
           {&p.shunts.mp, "mp", "m"},                                                          // 438
           {&p.shunts.mb, "mb", "m"},                                                          // 439
           {&p.shunts.shuntIronSection, "shuntIronSection", "m²"},                             // 440
           {&p.shunts.szb, "szb", "m"},                                                        // 441
           {&p.shunts.dlb, "dlb", "m"},                                                        // 442
           {&p.shunts.mbActual, "mbActual", "m"},                                              // 443
           {&p.shunts.shuntInduction, "shuntInduction", "T"},                                  // 444
           {&p.shunts.shuntLossNumber, "shuntLossNumber", "W/kg"},                             // 445
           {&p.shunts.sheetLossNumber, "sheetLossNumber", "W/kg"},                             // 446
           {&p.shunts.sheetLossInduction, "sheetLossInduction", "T"},                          // 447
           {&p.shunts.sheetLossFrequency, "sheetLossFrequency", "Hz"},                         // 448
           {&p.shunts.shuntSurface, "shuntSurface", "m²"},                                     // 449
           {&p.shunts.shuntLossDensity, "shuntLossDensity", "W/m²"},                           // 450
           {&p.shunts.shuntHeightCalc, "shuntHeightCalc", "m"},                                // 451
           {&p.shunts.shuntHeightRatio, "shuntHeightRatio", ""},                               // 452
           {&p.input.networkTransformerVoltage, "networkTransformerVoltage", "V"},             // 453
       })
    visit(*real.value, SavedVariable{real.name, real.unit, d, 0, {}, real.method});
  // Lines 454 to 477: 4 for each material.
  for (size_t k = 0; k < p.lining.materials.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    // A reference, so that loaded values land in the table itself. Of the members of
    // LiningMaterial, tmax is not visited: it has no line in the file, and neither a load nor a
    // reset that goes through this list can change it. Visiting it would add six lines to the
    // file.
    auto& m = p.lining.materials[k];
    // The group, and not the place at the end of the list, is what spares the table in a reset, so
    // it is given on all four visits of this loop. With d in one of them, a new project would
    // empty that value and keep the others, for example lose the names and keep their
    // coefficients. The name comes from an array beside the records, so the first two full names
    // of material 1 are "materialNames[1]" and "materials[1].A".
    visit(p.lining.materialNames[k], SavedVariable{"materialNames", {}, Saved::kLiningMaterial, n});
    visit(m.A, SavedVariable{"materials", kLambdaUnits[0], Saved::kLiningMaterial, n, "A"});
    // Member "B" now turns up under a fourth array name, after sideLayers, bottomLayers and
    // lidLayers, so a visitor that picks out coefficients has to look at name as well as member.
    // The unit text is the one used for the layers, which keeps the two in step when a unit's
    // wording changes.
    visit(m.B, SavedVariable{"materials", kLambdaUnits[1], Saved::kLiningMaterial, n, "B"});
    visit(m.C, SavedVariable{"materials", kLambdaUnits[2], Saved::kLiningMaterial, n, "C"});
  }
}

}  // namespace state
