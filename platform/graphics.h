// The indexed-colour framebuffer and the drawing operations the screen
// toolkit uses. All pixel work of the program goes through it; the front
// ends only present what it holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Adapter { Vga, Hercules };

// Eight row bytes from top to bottom, the high bit leftmost; repeated across
// the screen from pixel (0, 0).
using FillMask = std::array<uint8_t, 8>;

inline constexpr FillMask kSolidFill = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Pattern 4, the hatch of walls in the sketches: thick slashes.
inline constexpr FillMask kSlashFill = {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70};
inline constexpr uint16_t kSolidLine = 0xFFFF;

// A saved rectangle of pixels.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive
};

// A text drawn off the cells' grid, as a sketch's label: where its first
// glyph's top left pixel stands (absolute), its colour and its bytes, and
// per glyph the pixels of its place (accent rows first) that stood apart
// from its colour, as row bits: while they still do and the glyph's own
// pixels keep its colour, the label shows.
struct TextLabel {
  int x = 0, y = 0;
  int colour = 0;
  std::string text;
  std::vector<std::array<uint8_t, 10>> apart;
};

class Graphics {
 public:
  // Starts the graphics mode of the adapter; everything is cleared.
  void Init(Adapter adapter);

  Adapter adapter() const { return adapter_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int MaxX() const { return width_ - 1; }
  int MaxY() const { return height_ - 1; }
  // Vertical radius of a circle per pixel of horizontal radius.
  double AspectRatio() const;

  // All pixels to colour 0; the viewport becomes the whole screen.
  void ClearDevice();

  // Drawing coordinates are relative to (x1, y1) and clipped to the rectangle
  // (absolute, inclusive, cut to the screen).
  void SetViewport(int x1, int y1, int x2, int y2);
  Rect Viewport() const { return viewport_; }

  void SetColour(int colour) { colour_ = Normal(colour); }
  int Colour() const { return colour_; }
  void SetFillStyle(const FillMask& mask, int colour);
  void SetLinePattern(uint16_t pattern) { linePattern_ = pattern; }

  // Viewport-relative operations.
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;  // 0 outside the viewport
  void Bar(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void Circle(int x, int y, int radius);
  void FloodFill(int x, int y, int border);
  // Kamenický bytes in the current colour; the pixels of 0 bits stay as they were.
  // A text off the cells' grid is also kept as a label.
  void OutText(int x, int y, std::string_view text);
  // The labels drawn since the screen was cleared, oldest first, one per
  // place; whether one still shows, its pixels tell.
  const std::vector<TextLabel>& Labels() const { return labels_; }

  // Absolute operations, cut to the screen only.
  Image GetImage(const Rect& r) const;
  void PutImage(int x, int y, const Image& image);
  // Bytes the adapter's own image format would take for the rectangle.
  size_t ImageSize(const Rect& r) const;

  // Absolute pixel, 0 outside the screen.
  int Pixel(int x, int y) const {
    return (x < 0 || y < 0 || x >= width_ || y >= height_) ? 0 : pixels_[static_cast<size_t>(y * width_ + x)];
  }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  // Change tracking for whoever presents the screen: every drawing operation
  // stamps the 80 × 25 cells it touched with a new number.
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  uint64_t Stamp() const { return stamp_; }
  uint64_t CellStamp(int column, int row) const { return cellStamps_[static_cast<size_t>(row * 80 + column)]; }

 private:
  int Normal(int colour) const;
  void Plot(int ax, int ay, int colour);  // absolute, clipped to the viewport
  void Touch(int ax1, int ay1, int ax2, int ay2);
  void StampAt(int ax, int ay) { cellStamps_[static_cast<size_t>((ay / cellHeight_) * 80 + ax / cellWidth_)] = stamp_; }
  void NextStamp() { ++stamp_; }
  void LineAbs(int x1, int y1, int x2, int y2);
  void StraightLine(int x1, int y1, int x2, int y2);  // horizontal or vertical
  void KeepLabel(int ax, int ay, std::string_view text);
  static constexpr size_t kMaxLabels = 64;

  Adapter adapter_ = Adapter::Vga;
  int width_ = 0;
  int height_ = 0;
  int cellWidth_ = 1, cellHeight_ = 1;
  std::vector<uint8_t> pixels_;
  Rect viewport_;
  int colour_ = 15;
  FillMask fillMask_ = kSolidFill;
  int fillColour_ = 15;
  uint16_t linePattern_ = kSolidLine;
  uint64_t stamp_ = 0;
  std::array<uint64_t, 80 * 25> cellStamps_{};
  std::vector<TextLabel> labels_;
  std::vector<uint8_t> fillMarks_;  // per pixel, the number of the fill that last reached it
  uint8_t fillNumber_ = 0;
};

// The one graphics device of the program.
Graphics& Gfx();

}  // namespace platform
