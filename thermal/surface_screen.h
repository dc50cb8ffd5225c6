// What the three lined-surface screens (side walls, bottom, lid and melt
// surface) have in common: the loss-mode field with its pick list and its
// "Zadané" branch, the share and losses fields, the temperature chart, the
// layer fields and their material list, the messages of a computation, and
// the total when the screen is left.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "state/project_state.h"
#include "thermal/losses.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace thermal {

// The fields every surface screen creates first, in this order; each
// screen's own fields follow.
enum SurfaceField : int { kLossModeField = 1, kShareField, kLossesField, kLayerCountField };

// The texts of one surface's screen.
struct SurfaceTexts {
  std::string_view title;
  std::string_view lossesLabel;
  std::string_view restriction;  // "Zadané" refused without a supply power
  std::string_view outerName;    // the row after the last layer
  std::string_view materialTitle;
  std::string_view materialHint;
  std::string_view notConvergedMessage;
  std::string_view overheatedPrefix;  // followed by the layer number
};

// How a surface's layers are laid out: the field number of layer 1's name,
// the fields per layer, and whether a lower layer count clears the name and
// thickness of the layers it drops (the side walls) or only hides them.
struct LayerFields {
  int first;
  int perLayer;
  bool countClears;
};

// One surface's screen over the record passed in; each surface gives its
// own part of the "Výpočtem" branch, its fields and what it shows.
class SurfaceScreen {
 public:
  // From opening to leaving.
  void Run();

 protected:
  SurfaceScreen(state::ProjectState& p, Surface surface, const SurfaceTexts& texts, LayerFields layers);
  virtual ~SurfaceScreen() = default;

  virtual void OpenComputed() = 0;   // the "Výpočtem" branch
  virtual void BlankComputed() = 0;  // the surface's own part of the "Zadané" branch
  virtual void CreateFields() = 0;   // fields 4 onwards
  // The results of a computation that has some; the chart and the warnings
  // are the common part.
  virtual void ShowResults(const SurfaceResult& r) = 0;

  // Checks and helps shared by the surfaces.
  int LayerCountValidator();
  int LayerNameValidator(int layer, int field);
  int LayerThicknessValidator(int layer, int field);
  int LayerMaterialHelp(int layer);
  // Runs the computation and accepts.
  int RecomputeValidator();
  ui::Action Act(int (SurfaceScreen::*f)()) {
    return [this, f] { return (this->*f)(); };
  }
  // The layer fields of one layer: name with the material list, thickness.
  void CreateLayerFields(int layer, int thicknessColumn);

  // Computes through the layers, stores and shows.
  void Compute();

  struct BlankRun {
    int row, column, count;
  };
  static void Blank(std::initializer_list<BlankRun> runs);
  // The "Zadané" blanking of the chart's layer rows and outer row.
  void BlankLayerRows();
  // Row 12 heading, row 13 scale with its underline.
  static void WriteChartScale(std::string_view heading);
  // The chart of a finished computation: inner face, layers, outer face.
  static void ShowChart(const SurfaceResult& r, Float6 inner, Float6 outer);

  state::ProjectState& p_;
  const Surface surface_;
  const SurfaceRecord record_;

 private:
  int LossModePickList();
  int LossModeValidator();
  int ShareValidator();
  int LossesValidator();
  int LayersShown() const;
  void UpdateTotal();
  // Messages of a computation before its results are shown; false when
  // there is nothing to show.
  bool AnnounceOutcome(const SurfaceResult& r);
  // Beep and message for each layer hotter than its material permits, unless
  // this visit has already warned of it at that temperature and material.
  void WarnOverheated(const SurfaceResult& r);

  const SurfaceTexts& texts_;
  const LayerFields layers_;

  // A permitted-temperature warning as shown: for which material and at
  // which hot-face temperature. The computation runs again on opening and on
  // every field left, and a box repeated for the same result would take the
  // key meant for the form.
  struct Overheating {
    int material;
    Float6 temperature;
    bool operator==(const Overheating&) const = default;
  };
  std::array<std::optional<Overheating>, kMaxLayers> warned_{};
};

}  // namespace thermal
