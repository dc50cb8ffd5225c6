// Reads the 80 × 25 character grid back from the framebuffer's pixels, the
// way the terminal shows it and the text snapshots record it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/graphics.h"

namespace platform {

struct Cell {
  char32_t ch = U' ';
  uint8_t fg = 0;
  uint8_t bg = 0;
  bool cursor = false;  // a form's cursor line under the character
  bool operator==(const Cell&) const = default;
};

// A text glyph in two colours gives its character; a one-pixel horizontal or
// vertical line (frames, chart bars) a box-drawing character; any other
// picture a quadrant block in the cell's two main colours.
Cell RecogniseCell(const Graphics& g, int column, int row);

// A grid of cells as the terminal shows them: each cell as it reads, and
// over them the labels of the sketches (Graphics::Labels) that still show,
// each in the cells nearest to where it stands.
class CellGrid {
 public:
  // Recognises the cells drawn on since the last update; true when any changed.
  bool Update(const Graphics& g);
  // Whether a cell of the row changed in the last update.
  bool RowChanged(int row) const { return (changedRows_ >> row) & 1; }
  const Cell& At(int column, int row) const { return cells_[static_cast<size_t>(row * 80 + column)]; }
  // 25 lines of 80 characters, UTF-8, each ending in a line feed.
  std::string Text() const;
  // 25 lines of 160 hexadecimal digits, foreground then background per cell.
  std::string Attributes() const;

 private:
  // A cell's pixels as they were read, and how they read: the same cells
  // come again and again.
  struct Pixels {
    std::array<uint64_t, 16> words;
    bool operator==(const Pixels&) const = default;
  };
  struct PixelsHash {
    size_t operator()(const Pixels& p) const;
  };
  Cell Read(const Graphics& g, int column, int row);

  std::unordered_map<Pixels, Cell, PixelsHash> known_;
  std::array<Cell, 80 * 25> read_{};   // as the cells read
  std::array<Cell, 80 * 25> cells_{};  // as they are shown, with the labels
  uint64_t seen_ = 0;
  uint32_t changedRows_ = 0;  // bit n for row n
  bool first_ = true;
};

}  // namespace platform
