// The main menu's items by name; screens enable the ones their results open.
#pragma once

#include "ui/layer.h"
#include "ui/menu.h"

namespace ui {

// Item numbers of ui::mainMenu, in the menu's order.
enum class MainItem : int {
  kInputValues = 1,
  kBasicDimensions,
  kHeatLossEstimate,
  kSideWallLosses,
  kBottomLosses,
  kLidLosses,
  kTotalHeatLosses,
  kElectrical,
  kConductor,
  kElectricalResults,
  kCompensation,
  kAfterCompensation,
  kCooling,
  kShieldOrShunts,
  kPrint,
  kCatalogue,
  kNewProject,
  kSave,
  kLoad
};

void EnableMainItem(MainItem item, bool enabled);

}  // namespace ui
