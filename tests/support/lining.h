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
  p.tk = 1500;
  p.d2 = 0.5;
  p.l2 = 0.6;
  p.crucibleDepth = 0.8;
  p.inductorTemperature = 50;
  p.sideWallLossMode = "Výpočtem"_k;
  p.sideLayerCount = 2;
  Layer(p, thermal::Surface::kSideWall, 1, 1, 0.1);
  Layer(p, thermal::Surface::kSideWall, 2, 3, 0.05);
}

// "Korund-magnez" 0.15 m of 0.6 m and "Sibral" 0.05 m of 0.9 m under the
// melt, to surroundings at 20 °C.
inline void TwoLayerBottom(state::ProjectState& p) {
  p.tk = 1500;
  p.d2 = 0.5;
  p.ambientTemperature = 20;
  p.bottomLossMode = "Výpočtem"_k;
  p.bottomLayerCount = 2;
  Layer(p, thermal::Surface::kBottom, 1, 1, 0.15);
  Layer(p, thermal::Surface::kBottom, 2, 4, 0.05);
  p.bottomLayerDiameters = {0.6, 0.9};
}

// A lid of 0.1 m "BJ 13/1.3" over a melt of 0.5 m in a crucible of 0.8 m,
// open a tenth of the time; the slag temperature is the test's to give.
inline void OneLayerLid(state::ProjectState& p) {
  p.d1v = 0.8;
  p.d2 = 0.5;
  p.ambientTemperature = 20;
  p.emissivity = 0.5;
  p.openingTime = 10;
  p.lidLossMode = "Výpočtem"_k;
  p.lidLayerCount = 1;
  Layer(p, thermal::Surface::kLid, 1, 5, 0.1);
}

}  // namespace testing_support
