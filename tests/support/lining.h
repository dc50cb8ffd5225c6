// The linings the thermal tests compute: one per surface, each with a layer
// hotter than its material permits.
#pragma once

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/losses.h"

namespace testing_support {

// Layer i (from 1) of a surface takes material k of the table and a thickness.
inline void Layer(state::ProjectState& p, thermal::Surface s, int i, int k, double thickness) {
  thermal::NameLayer(p, s, i, k);
  ASSERT_TRUE(thermal::TakeMaterial(p, s, i));
  thermal::LayerRecord(p, s, i).thickness = thickness;
}

// Steel at 1500 °C in a crucible of 0.5 m: "Korund-magnez" 0.1 m and
// "Azbest" 0.05 m to an inductor at 50 °C.
inline void TwoLayerSideWall(state::ProjectState& p) {
  p.input.tk = 1500;
  p.dimensions.d2 = 0.5;
  p.dimensions.l2 = 0.6;
  p.dimensions.crucibleDepth = 0.8;
  p.losses.inductorTemperature = 50;
  p.losses.sideWallLossMode = "Výpočtem"_k;
  p.losses.sideLayerCount = 2;
  Layer(p, thermal::Surface::kSideWall, 1, 1, 0.1);
  Layer(p, thermal::Surface::kSideWall, 2, 3, 0.05);
}

// "Korund-magnez" 0.15 m of 0.6 m and "Sibral" 0.05 m of 0.9 m under the
// melt, to surroundings at 20 °C.
inline void TwoLayerBottom(state::ProjectState& p) {
  p.input.tk = 1500;
  p.dimensions.d2 = 0.5;
  p.losses.ambientTemperature = 20;
  p.losses.bottomLossMode = "Výpočtem"_k;
  p.losses.bottomLayerCount = 2;
  Layer(p, thermal::Surface::kBottom, 1, 1, 0.15);
  Layer(p, thermal::Surface::kBottom, 2, 4, 0.05);
  p.lining.bottomLayerDiameters = {0.6, 0.9};
}

// A lid of 0.1 m "BJ 13/1.3" over a melt of 0.5 m in a crucible of 0.8 m,
// open a tenth of the time; the slag temperature is the test's to give.
inline void OneLayerLid(state::ProjectState& p) {
  p.dimensions.d1v = 0.8;
  p.dimensions.d2 = 0.5;
  p.losses.ambientTemperature = 20;
  p.losses.emissivity = 0.5;
  p.losses.openingTime = 10;
  p.losses.lidLossMode = "Výpočtem"_k;
  p.losses.lidLayerCount = 1;
  Layer(p, thermal::Surface::kLid, 1, 5, 0.1);
}

}  // namespace testing_support
