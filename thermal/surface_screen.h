// What the three lined-surface screens (side walls, bottom, lid and melt
// surface) have in common: the loss-mode field with its pick list and its
// "Zadané" branch, the share and losses fields, the temperature chart, the
// layer fields and their material list, the messages of a computation, and
// the total when the screen is left.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "thermal/losses.h"
#include "ui/screen.h"

namespace thermal {

// The fields every surface screen creates first, in this order; each
// screen's own fields follow.
enum SurfaceField : int { kLossModeField = 1, kShareField, kLossesField, kLayerCountField };

struct SurfaceScreen {
  Surface surface;
  std::string_view title;
  std::string* mode;
  Float6* share;
  Float6* losses;
  std::string_view lossesLabel;
  std::string_view restriction;  // "Zadané" refused without a supply power
  int16_t* layerCount;
  // The field number of layer 1's name and the fields per layer.
  int firstLayerField;
  int fieldsPerLayer;
  // Whether a lower layer count clears the name and thickness of the
  // layers it drops (the side walls) or only hides them.
  bool countClearsLayers;
  std::string_view outerName;  // the row after the last layer
  std::string_view materialTitle;
  std::string_view materialHint;
  std::string_view notConvergedMessage;
  std::string_view overheatedPrefix;  // followed by the layer number
  void (*openComputed)();             // the "Výpočtem" branch
  void (*blankComputed)();            // the surface's own part of the "Zadané" branch
  void (*compute)();                  // computes and shows the result
  void (*createFields)();             // fields 4 onwards
};

// Runs the screen from opening to leaving.
void RunSurfaceScreen(const SurfaceScreen& screen);

// Validators and helps shared by the surface screens; they act on the
// screen being run.
int LayerCountValidator();
int LayerNameValidator();
int LayerThicknessValidator();
int LayerMaterialHelp();
// Runs the computation and accepts.
int RecomputeValidator();

struct BlankRun {
  int row, column, count;
};
void Blank(std::initializer_list<BlankRun> runs);
// The "Zadané" blanking of the chart's layer rows and outer row.
void BlankLayerRows();

// Row 12 heading, row 13 scale with its underline.
void WriteChartScale(std::string_view heading);
// The chart of a finished computation: inner face, layers, outer face.
void ShowChart(const SurfaceResult& r, Float6 inner, Float6 outer);
// Messages of a computation before its results are shown; false when
// there is nothing to show.
bool AnnounceOutcome(const SurfaceResult& r);
// Beep and message for each layer hotter than its material permits, unless
// this visit has already warned of it at that temperature and material.
void WarnOverheated(const SurfaceResult& r);

}  // namespace thermal
