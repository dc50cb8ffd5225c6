// Snapshots of the screen: PREFIX-NNN.txt, .attr and .png.
#pragma once

#include <string>

#include "platform/cells.h"
#include "platform/graphics.h"

namespace platform {

// The framebuffer as an indexed-colour PNG file.
bool WritePng(const std::string& path, const Graphics& g);

// "PREFIX-NNN", the name of snapshot number (from 1) without its extension.
std::string SnapshotName(const std::string& prefix, int number);

// Writes the three files of snapshot number (from 1) under the prefix; when
// any cannot be written whole, none is left.
bool WriteSnapshot(const std::string& prefix, int number, const Graphics& g, CellGrid& grid);

}  // namespace platform
