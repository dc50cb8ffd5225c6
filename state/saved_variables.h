// The saved variables of a project, in the order of the project file. This
// one list drives writing and reading the file and the new-project reset.
#pragma once

#include <cstddef>

#include "state/project_state.h"

namespace state {

// Lines 1 to 19 of the file hold the main menu's enabled flags; the saved
// variables follow from line 20 to the last line.
inline constexpr int kMenuFlagLines = 19;
inline constexpr int kProjectFileLines = 477;

// Whether a saved value belongs to the design, which a new project empties,
// or to the lining material table, which it keeps.
enum class Saved { kDesign, kLiningMaterial };

// Calls visit(value, Saved) for every saved variable of p, in file order;
// value is a std::string, int16_t or Float6 (const when p is).
template <class State, class Visit>
void ForEachSaved(State& p, Visit&& visit) {
  constexpr Saved d = Saved::kDesign;
  // Lines 20 to 33.
  for (auto* text : {&p.calcMode, &p.metalName, &p.constructionType, &p.sideWallLossMode, &p.bottomLossMode,
                     &p.lidLossMode, &p.spareText, &p.coolingLossMethod, &p.methodName, &p.matchingTransformer,
                     &p.compensationSide, &p.loadCharacter, &p.shieldLossMethod, &p.shieldMetal})
    visit(*text, d);
  // Lines 34 to 43.
  for (auto* integer :
       {&p.sideLayerCount, &p.bottomLayerCount, &p.lidLayerCount, &p.spareInteger, &p.turnCount, &p.parallelBranches,
        &p.profileNumber, &p.coolingSections, &p.coolingSectionsTotal, &p.shuntCount})
    visit(*integer, d);
  // Lines 44 to 157: 19 for each layer, from the inside.
  for (size_t i = 0; i < p.sideLayers.size(); ++i) {
    auto& side = p.sideLayers[i];
    auto& bottom = p.bottomLayers[i];
    auto& lid = p.lidLayers[i];
    for (auto* text : {&p.sideLayerNames[i], &p.bottomLayerNames[i], &p.lidLayerNames[i]}) visit(*text, d);
    for (auto* real :
         {&p.bottomLayerDiameters[i], &side.A, &bottom.A, &lid.A, &side.B, &bottom.B, &lid.B, &side.C, &bottom.C,
          &lid.C, &side.material, &bottom.material, &lid.material, &side.thickness, &bottom.thickness, &lid.thickness})
      visit(*real, d);
  }
  // Lines 158 to 453.
  for (auto* real : {
           &p.crucibleContent,              // 158
           &p.tk,                           // 159
           &p.metalDensity,                 // 160
           &p.metalConductivity,            // 161
           &p.meltEnthalpy,                 // 162
           &p.residualMeltShare,            // 163
           &p.tzb,                          // 164
           &p.chargeGrainSize,              // 165
           &p.meltingRate,                  // 166
           &p.metalConductivity20,          // 167
           &p.residualMeltEnthalpy,         // 168
           &p.supplyFrequency,              // 169
           &p.supplyVoltage,                // 170
           &p.voltageDrop,                  // 171
           &p.networkPower,                 // 172
           &p.supplyEfficiency,             // 173
           &p.delta1,                       // 174
           &p.delta2,                       // 175
           &p.conductorConductivity,        // 176
           &p.drgOpt,                       // 177
           &p.drg,                          // 178
           &p.g,                            // 179
           &p.ods,                          // 180
           &p.d2l2Ratio,                    // 181
           &p.l1l2Ratio,                    // 182
           &p.d2,                           // 183
           &p.l2,                           // 184
           &p.crucibleDepth,                // 185
           &p.d1v,                          // 186
           &p.l1,                           // 187
           &p.metalVolume,                  // 188
           &p.supplyPower,                  // 189
           &p.totalHeatLosses,              // 190
           &p.thermalEfficiency,            // 191
           &p.sideWallLossShare,            // 192
           &p.sideWallLosses,               // 193
           &p.bottomLossShare,              // 194
           &p.bottomLosses,                 // 195
           &p.lidLossShare,                 // 196
           &p.lidSurfaceLosses,             // 197
           &p.totalLossShare,               // 198
           &p.inductorTemperature,          // 199
           &p.slagTemperature,              // 200
           &p.emissivity,                   // 201
           &p.openingTime,                  // 202
           &p.addLossShare,                 // 203
           &p.addLosses,                    // 204
           &p.pMeanToMax,                   // 205
           &p.fullPowerMeltTime,            // 206
           &p.designPower,                  // 207
           &p.Kcu,                          // 208
           &p.air.ampereTurns,              // 209
           &p.introduced.ampereTurns,       // 210
           &p.magnetic.ampereTurns,         // 211
           &p.air.rCharge,                  // 212
           &p.introduced.rCharge,           // 213
           &p.magnetic.rCharge,             // 214
           &p.air.eta,                      // 215
           &p.introduced.eta,               // 216
           &p.magnetic.eta,                 // 217
           &p.air.turnVoltage,              // 218
           &p.introduced.turnVoltage,       // 219
           &p.magnetic.turnVoltage,         // 220
           &p.air.z,                        // 221
           &p.introduced.z,                 // 222
           &p.magnetic.z,                   // 223
           &p.inductorVoltage,              // 224
           &p.air.turns,                    // 225
           &p.introduced.turns,             // 226
           &p.magnetic.turns,               // 227
           &p.air.cosPhi,                   // 228
           &p.introduced.cosPhi,            // 229
           &p.magnetic.cosPhi,              // 230
           &p.meltHeat,                     // 231
           &p.metalColumnVolume,            // 232
           &p.windingHeight,                // 233
           &p.KcuComputed,                  // 234
           &p.lz,                           // 235
           &p.turnSpacing,                  // 236
           &p.dw,                           // 237
           &p.h,                            // 238
           &p.turnMeanDiameter,             // 239
           &p.turnMeanRadius,               // 240
           &p.cooledSurface,                // 241
           &p.channelHydraulicDiameter,     // 242
           &p.d1z,                          // 243
           &p.ambientTemperature,           // 244
           &p.waterInletTemp,               // 245
           &p.waterOutletTemp,              // 246
           &p.allowedInductorTemp,          // 247
           &p.conductorFlowSI,              // 248
           &p.lMin,                         // 249
           &p.air.d1,                       // 250
           &p.air.d2,                       // 251
           &p.air.nagaoka1,                 // 252
           &p.air.nagaoka2,                 // 253
           &p.air.kelvinP,                  // 254
           &p.air.kelvinQ,                  // 255
           &p.air.deltaRatio,               // 256
           &p.air.aFactor,                  // 257
           &p.air.bFactor,                  // 258
           &p.air.couplingFunction,         // 259
           &p.air.r1,                       // 260
           &p.air.x1,                       // 261
           &p.air.r2,                       // 262
           &p.air.x2,                       // 263
           &p.air.coupling,                 // 264
           &p.air.r,                        // 265
           &p.air.x,                        // 266
           &p.introduced.wallRatio,         // 267
           &p.introduced.wallSin,           // 268
           &p.introduced.wallCos,           // 269
           &p.introduced.wallSinh,          // 270
           &p.introduced.wallCosh,          // 271
           &p.introduced.wallFactorR,       // 272
           &p.introduced.wallFactorX,       // 273
           &p.introduced.nagaoka1,          // 274
           &p.introduced.Fr,                // 275
           &p.introduced.Fx,                // 276
           &p.introduced.kelvinP,           // 277
           &p.introduced.kelvinQ,           // 278
           &p.introduced.r1Winding,         // 279
           &p.introduced.x1Winding,         // 280
           &p.introduced.x2,                // 281
           &p.introduced.xGap,              // 282
           &p.introduced.r,                 // 283
           &p.introduced.x,                 // 284
           &p.magnetic.nagaoka1,            // 285
           &p.magnetic.kelvinP,             // 286
           &p.magnetic.kelvinQ,             // 287
           &p.magnetic.r2,                  // 288
           &p.magnetic.x2,                  // 289
           &p.magnetic.xSigma,              // 290
           &p.magnetic.x0,                  // 291
           &p.magnetic.denom,               // 292
           &p.magnetic.invDenom,            // 293
           &p.magnetic.r,                   // 294
           &p.magnetic.xCharge,             // 295
           &p.magnetic.x,                   // 296
           &p.air.r1Result,                 // 297
           &p.air.rResult,                  // 298
           &p.conductorSection,             // 299
           &p.air.zResult,                  // 300
           &p.air.etaResult,                // 301
           &p.air.cosPhiResult,             // 302
           &p.air.current,                  // 303
           &p.air.chargePower,              // 304
           &p.air.usefulPower,              // 305
           &p.air.meltTime,                 // 306
           &p.air.reactivePower,            // 307
           &p.air.windingLoss,              // 308
           &p.air.networkPower,             // 309
           &p.introduced.rResult,           // 310
           &p.introduced.zResult,           // 311
           &p.introduced.etaResult,         // 312
           &p.introduced.cosPhiResult,      // 313
           &p.introduced.current,           // 314
           &p.introduced.chargePower,       // 315
           &p.introduced.usefulPower,       // 316
           &p.introduced.meltTime,          // 317
           &p.introduced.reactivePower,     // 318
           &p.introduced.windingLoss,       // 319
           &p.introduced.networkPower,      // 320
           &p.introduced.r1Result,          // 321
           &p.magnetic.rResult,             // 322
           &p.magnetic.zResult,             // 323
           &p.magnetic.etaResult,           // 324
           &p.magnetic.cosPhiResult,        // 325
           &p.magnetic.current,             // 326
           &p.magnetic.chargePower,         // 327
           &p.magnetic.usefulPower,         // 328
           &p.magnetic.meltTime,            // 329
           &p.magnetic.reactivePower,       // 330
           &p.magnetic.windingLoss,         // 331
           &p.magnetic.networkPower,        // 332
           &p.mean.r1Result,                // 333
           &p.mean.rResult,                 // 334
           &p.mean.x,                       // 335
           &p.mean.zResult,                 // 336
           &p.mean.rCharge,                 // 337
           &p.mean.current,                 // 338
           &p.mean.rSum,                    // 339
           &p.mean.etaResult,               // 340
           &p.mean.cosPhiResult,            // 341
           &p.mean.chargePower,             // 342
           &p.mean.usefulPower,             // 343
           &p.mean.meltTime,                // 344
           &p.mean.reactivePower,           // 345
           &p.mean.windingLoss,             // 346
           &p.mean.networkPower,            // 347
           &p.inductorTerminalVoltage,      // 348
           &p.transformerPrimaryVoltage,    // 349
           &p.transformerSecondaryVoltage,  // 350
           &p.transformerEfficiency,        // 351
           &p.capacitorRatedPower,          // 352
           &p.capacitorRatedVoltage,        // 353
           &p.capacitorRatedFrequency,      // 354
           &p.capacitorTanDelta,            // 355
           &p.cosPhiRequired,               // 356
           &p.methodActivePower,            // 357
           &p.methodReactivePower,          // 358
           &p.methodCurrent,                // 359
           &p.methodCosPhi,                 // 360
           &p.methodTanPhi,                 // 361
           &p.methodEfficiency,             // 362
           &p.methodChargePower,            // 363
           &p.methodWindingLoss,            // 364
           &p.capacitorVoltage,             // 365
           &p.inductorPower,                // 366
           &p.capacitorUnitPower,           // 367
           &p.requiredCompPower,            // 368
           &p.targetTanPhi,                 // 369
           &p.capacitorCountExact,          // 370
           &p.capacitorCount,               // 371
           &p.capacitorBankPower,           // 372
           &p.residualReactivePower,        // 373
           &p.furnaceReactivePower,         // 374
           &p.furnaceActivePower,           // 375
           &p.furnaceApparentPower,         // 376
           &p.transformerSecondaryCurrent,  // 377
           &p.cosPhiCompensated,            // 378
           &p.secondaryCosPhi,              // 379
           &p.transformerPrimaryP,          // 380
           &p.transformerPrimaryQ,          // 381
           &p.transformerPrimaryS,          // 382
           &p.supplyCurrent,                // 383
           &p.primaryCosPhi,                // 384
           &p.transformerLosses,            // 385
           &p.primaryTanPhi,                // 386
           &p.supplyActivePower,            // 387
           &p.networkActivePower,           // 388
           &p.supplyReactivePower,          // 389
           &p.supplyApparentPower,          // 390
           &p.supplyKiloVolts,              // 391
           &p.supplyCosPhi,                 // 392
           &p.targetPhi,                    // 393
           &p.channelArea,                  // 394
           &p.waterFlowSI,                  // 395
           &p.waterVelocitySI,              // 396
           &p.spareReal1,                   // 397
           &p.reynolds,                     // 398
           &p.frictionFactor,               // 399
           &p.spareReal2,                   // 400
           &p.pressureDrop,                 // 401
           &p.spareReal3,                   // 402
           &p.spareReal4,                   // 403
           &p.spareReal5,                   // 404
           &p.spareReal6,                   // 405
           &p.coilFactor,                   // 406
           &p.lengthRatio,                  // 407
           &p.prandtlWall,                  // 408
           &p.prandtlWater,                 // 409
           &p.nusselt,                      // 410
           &p.heatTransferCoeff,            // 411
           &p.maxHeatFlow,                  // 412
           &p.coolingBranchLength,          // 413
           &p.coolingTotalLosses,           // 414
           &p.waterFlow,                    // 415
           &p.conductorFlow,                // 416
           &p.pressureDropK,                // 417
           &p.waterVelocity,                // 418
           &p.reynoldsK,                    // 419
           &p.maxHeatFlowK,                 // 420
           &p.shieldConductivity,           // 421
           &p.gek,                          // 422
           &p.lek,                          // 423
           &p.dek,                          // 424
           &p.shieldLosses,                 // 425
           &p.shieldLossShare,              // 426
           &p.shuntLosses,                  // 427
           &p.shieldPenetrationDepth,       // 428
           &p.shieldFurnacePower,           // 429
           &p.shieldInductorCurrent,        // 430
           &p.shuntGap,                     // 431
           &p.shuntHeight,                  // 432
           &p.shuntFluxFactor,              // 433
           &p.sheetMaxInduction,            // 434
           &p.shuntFillFactor,              // 435
           &p.dlbCalc,                      // 436
           &p.szbCalc,                      // 437
           &p.mp,                           // 438
           &p.mb,                           // 439
           &p.shuntIronSection,             // 440
           &p.szb,                          // 441
           &p.dlb,                          // 442
           &p.mbActual,                     // 443
           &p.shuntInduction,               // 444
           &p.shuntLossNumber,              // 445
           &p.sheetLossNumber,              // 446
           &p.sheetLossInduction,           // 447
           &p.sheetLossFrequency,           // 448
           &p.shuntSurface,                 // 449
           &p.shuntLossDensity,             // 450
           &p.shuntHeightCalc,              // 451
           &p.shuntHeightRatio,             // 452
           &p.networkTransformerVoltage     // 453
       })
    visit(*real, d);
  // Lines 454 to 477: 4 for each material.
  for (size_t k = 0; k < p.materials.size(); ++k) {
    auto& m = p.materials[k];
    visit(p.materialNames[k], Saved::kLiningMaterial);
    for (auto* real : {&m.A, &m.B, &m.C}) visit(*real, Saved::kLiningMaterial);
  }
}

}  // namespace state
