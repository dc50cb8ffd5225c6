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
           &p.ampereTurnsAir,               // 209
           &p.ampereTurnsIntroduced,        // 210
           &p.ampereTurnsMagnetic,          // 211
           &p.rChargeAir,                   // 212
           &p.rChargeIntroduced,            // 213
           &p.rChargeMagnetic,              // 214
           &p.etaAir,                       // 215
           &p.etaIntroduced,                // 216
           &p.etaMagnetic,                  // 217
           &p.turnVoltageAir,               // 218
           &p.turnVoltageIntroduced,        // 219
           &p.turnVoltageMagnetic,          // 220
           &p.zAir,                         // 221
           &p.zIntroduced,                  // 222
           &p.zMagnetic,                    // 223
           &p.inductorVoltage,              // 224
           &p.turnsAir,                     // 225
           &p.turnsIntroduced,              // 226
           &p.turnsMagnetic,                // 227
           &p.cosPhiAir,                    // 228
           &p.cosPhiIntroduced,             // 229
           &p.cosPhiMagnetic,               // 230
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
           &p.d1Air,                        // 250
           &p.d2Air,                        // 251
           &p.nagaoka1Air,                  // 252
           &p.nagaoka2Air,                  // 253
           &p.kelvinPAir,                   // 254
           &p.kelvinQAir,                   // 255
           &p.deltaRatioAir,                // 256
           &p.aFactorAir,                   // 257
           &p.bFactorAir,                   // 258
           &p.couplingFunctionAir,          // 259
           &p.r1Air,                        // 260
           &p.x1Air,                        // 261
           &p.r2Air,                        // 262
           &p.x2Air,                        // 263
           &p.couplingAir,                  // 264
           &p.rAir,                         // 265
           &p.xAir,                         // 266
           &p.wallRatio,                    // 267
           &p.wallSin,                      // 268
           &p.wallCos,                      // 269
           &p.wallSinh,                     // 270
           &p.wallCosh,                     // 271
           &p.wallFactorR,                  // 272
           &p.wallFactorX,                  // 273
           &p.nagaoka1,                     // 274
           &p.Fr,                           // 275
           &p.Fx,                           // 276
           &p.kelvinP,                      // 277
           &p.kelvinQ,                      // 278
           &p.r1Winding,                    // 279
           &p.x1Winding,                    // 280
           &p.x2Introduced,                 // 281
           &p.xGapIntroduced,               // 282
           &p.rIntroduced,                  // 283
           &p.xIntroduced,                  // 284
           &p.nagaoka1Magnetic,             // 285
           &p.kelvinPMagnetic,              // 286
           &p.kelvinQMagnetic,              // 287
           &p.r2Magnetic,                   // 288
           &p.x2Magnetic,                   // 289
           &p.xSigmaMagnetic,               // 290
           &p.x0Magnetic,                   // 291
           &p.denomMagnetic,                // 292
           &p.invDenomMagnetic,             // 293
           &p.rMagnetic,                    // 294
           &p.xChargeMagnetic,              // 295
           &p.xMagnetic,                    // 296
           &p.r1ResultAir,                  // 297
           &p.rResultAir,                   // 298
           &p.conductorSection,             // 299
           &p.zResultAir,                   // 300
           &p.etaResultAir,                 // 301
           &p.cosPhiResultAir,              // 302
           &p.currentAir,                   // 303
           &p.chargePowerAir,               // 304
           &p.usefulPowerAir,               // 305
           &p.meltTimeAir,                  // 306
           &p.reactivePowerAir,             // 307
           &p.windingLossAir,               // 308
           &p.networkPowerAir,              // 309
           &p.rResultIntroduced,            // 310
           &p.zResultIntroduced,            // 311
           &p.etaResultIntroduced,          // 312
           &p.cosPhiResultIntroduced,       // 313
           &p.currentIntroduced,            // 314
           &p.chargePowerIntroduced,        // 315
           &p.usefulPowerIntroduced,        // 316
           &p.meltTimeIntroduced,           // 317
           &p.reactivePowerIntroduced,      // 318
           &p.windingLossIntroduced,        // 319
           &p.networkPowerIntroduced,       // 320
           &p.r1Result,                     // 321
           &p.rResultMagnetic,              // 322
           &p.zResultMagnetic,              // 323
           &p.etaResultMagnetic,            // 324
           &p.cosPhiResultMagnetic,         // 325
           &p.currentMagnetic,              // 326
           &p.chargePowerMagnetic,          // 327
           &p.usefulPowerMagnetic,          // 328
           &p.meltTimeMagnetic,             // 329
           &p.reactivePowerMagnetic,        // 330
           &p.windingLossMagnetic,          // 331
           &p.networkPowerMagnetic,         // 332
           &p.r1Mean,                       // 333
           &p.rMean,                        // 334
           &p.xMean,                        // 335
           &p.zMean,                        // 336
           &p.rChargeMean,                  // 337
           &p.currentMean,                  // 338
           &p.rMeanSum,                     // 339
           &p.etaMean,                      // 340
           &p.cosPhiMean,                   // 341
           &p.chargePowerMean,              // 342
           &p.usefulPowerMean,              // 343
           &p.meltTimeMean,                 // 344
           &p.reactivePowerMean,            // 345
           &p.windingLossMean,              // 346
           &p.networkPowerMean,             // 347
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
