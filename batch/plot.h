// A sweep drawn with cairo: a panel per shown name, its values against the
// first varied input, a curve per method and per value of the second, with
// axes, units, a legend and the project's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/sweep.h"

namespace batch {

enum class PlotFormat { kSvg, kPng, kPdf };

// The format a file name's extension asks for (any case); none for another.
std::optional<PlotFormat> PlotFormatOf(std::string_view fileName);

// What the panels show: each a run of the plan's shown variables.
struct PlotPanel {
  std::string title;  // the name given to --show
  size_t first = 0, count = 0;
};

// The file's bytes; none when cairo cannot be loaded or fails.
std::optional<std::string> DrawPlot(PlotFormat format, std::string_view projectName, const SweepPlan& plan,
                                    const std::vector<PlotPanel>& panels,
                                    const std::vector<std::vector<std::optional<double>>>& values);

}  // namespace batch
