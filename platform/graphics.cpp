/*
 * Draws into a framebuffer of one byte per pixel, which the program shares through Gfx(). Apart
 * from the image functions, the public operations turn viewport-relative coordinates into absolute
 * ones and clip them to the viewport. Each drawing operation first takes a new stamp, and the
 * cells it reaches are then marked with that number; Plot, LineAbs and Touch count on their caller
 * having done so. Init must run before any drawing because it sizes the pixels and cells. Colour,
 * fill style and line pattern stay in force until they are set again, also across ClearDevice.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "platform/font.h"

namespace platform {

// Built on the first call; it holds no pixels until Init has run.
Graphics& Gfx() {
  static Graphics graphics;
  return graphics;
}

// The adapter is set first because Normal depends on it, and the width and height before
// ClearDevice, which takes the viewport from them.
void Graphics::Init(Adapter adapter) {
  adapter_ = adapter;
  width_ = adapter == Adapter::Hercules ? 720 : 640;
  height_ = adapter == Adapter::Hercules ? 348 : 350;
  cellWidth_ = width_ / 80;
  // Both adapters get 14: (348 + 2) / 25 and (350 + 2) / 25, rounded down. On Hercules the last
  // cell row starts at 336 and so has only 12 pixel rows on the screen.
  cellHeight_ = (height_ + 2) / 25;
  pixels_.assign(static_cast<size_t>(width_ * height_), 0);
  colour_ = Normal(15);
  fillMask_ = kSolidFill;
  fillColour_ = colour_;
  linePattern_ = kSolidLine;
  ClearDevice();
}

double Graphics::AspectRatio() const {
  // Pixels on a 4:3 screen are taller than wide.
  return adapter_ == Adapter::Hercules ? 0.644 : 0.775;
}

// Keeps the low four bits, so 17 becomes 1; Hercules then knows only 0 and 7. Whatever is compared
// with stored pixels must pass through here too, as FloodFill's border does.
int Graphics::Normal(int colour) const {
  colour &= 15;
  if (adapter_ == Adapter::Hercules) return colour == 0 ? 0 : 7;
  return colour;
}

void Graphics::ClearDevice() {
  NextStamp();
  labels_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cellStamps_.fill(stamp_);
  viewport_ = {0, 0, MaxX(), MaxY()};
}

// Corners are cut to the screen but not put in order: with x1 > x2 the viewport is empty and Plot
// draws nothing.
void Graphics::SetViewport(int x1, int y1, int x2, int y2) {
  viewport_ = {std::clamp(x1, 0, MaxX()), std::clamp(y1, 0, MaxY()), std::clamp(x2, 0, MaxX()),
               std::clamp(y2, 0, MaxY())};
}

void Graphics::SetFillStyle(const FillMask& mask, int colour) {
  fillMask_ = mask;
  fillColour_ = Normal(colour);
}

// Stamps each cell the rectangle overlaps, changed or not. The clamping matters for PutImage,
// which passes the image's full extent even where it leaves the screen.
void Graphics::Touch(int ax1, int ay1, int ax2, int ay2) {
  const int cw = cellWidth_, ch = cellHeight_;
  const int c1 = std::clamp(ax1 / cw, 0, 79), c2 = std::clamp(ax2 / cw, 0, 79);
  const int r1 = std::clamp(ay1 / ch, 0, 24), r2 = std::clamp(ay2 / ch, 0, 24);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) cellStamps_[static_cast<size_t>(r * 80 + c)] = stamp_;
}

void Graphics::Plot(int ax, int ay, int colour) {
  if (ax < viewport_.x1 || ax > viewport_.x2 || ay < viewport_.y1 || ay > viewport_.y2) return;
  pixels_[static_cast<size_t>(ay * width_ + ax)] = static_cast<uint8_t>(colour);
  StampAt(ax, ay);
}

void Graphics::PutPixel(int x, int y, int colour) {
  NextStamp();
  Plot(viewport_.x1 + x, viewport_.y1 + y, Normal(colour));
}

int Graphics::GetPixel(int x, int y) const {
  const int ax = viewport_.x1 + x, ay = viewport_.y1 + y;
  if (ax > viewport_.x2 || ay > viewport_.y2) return 0;
  return Pixel(ax, ay);
}

// Opaque: 0 bits of the mask write colour 0. The mask is indexed by absolute coordinates, so the
// patterns of neighbouring bars join. With a row of 0xE0, columns whose x & 7 is 0 to 2 get the
// fill colour and the other five get 0.
void Graphics::Bar(int x1, int y1, int x2, int y2) {
  NextStamp();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int ax1 = std::max(viewport_.x1 + x1, viewport_.x1), ax2 = std::min(viewport_.x1 + x2, viewport_.x2);
  const int ay1 = std::max(viewport_.y1 + y1, viewport_.y1), ay2 = std::min(viewport_.y1 + y2, viewport_.y2);
  if (ax1 > ax2 || ay1 > ay2) return;
  for (int y = ay1; y <= ay2; ++y) {
    const uint8_t row = fillMask_[static_cast<size_t>(y & 7)];
    uint8_t* line = &pixels_[static_cast<size_t>(y * width_)];
    // A row of all ones or all zeros has a single value and needs no test per pixel.
    if (row == 0xFF || row == 0) {
      std::fill(line + ax1, line + ax2 + 1, static_cast<uint8_t>(row ? fillColour_ : 0));
      continue;
    }
    for (int x = ax1; x <= ax2; ++x)
      line[x] = static_cast<uint8_t>((row & (0x80 >> (x & 7))) ? fillColour_ : 0);
  }
  Touch(ax1, ay1, ax2, ay2);
}

void Graphics::LineAbs(int x1, int y1, int x2, int y2) {
  if (x1 == x2 || y1 == y2) return StraightLine(x1, y1, x2, y2);
  // Bresenham; the pattern runs from its high bit along the line.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2; the pixels are (0, 0), (1, 0),
  // (2, 1) and (3, 1).
  int err = dx + dy;
  int step = 0;
  for (;;) {
    if (linePattern_ & (0x8000 >> (step & 15))) Plot(x1, y1, colour_);
    // Counts skipped and clipped pixels too, so that the pattern does not shift at the viewport's
    // edge.
    ++step;
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Clips once before the loops and then writes pixels directly, without Plot. A line of a single
// point counts as horizontal and draws at most one pixel.
void Graphics::StraightLine(int x1, int y1, int x2, int y2) {
  // The part inside the viewport, and how far into the line it starts, so
  // that the pattern keeps its place.
  const Rect& v = viewport_;
  const bool across = y1 == y2;
  const int fixed = across ? y1 : x1;
  if (fixed < (across ? v.y1 : v.x1) || fixed > (across ? v.y2 : v.x2)) return;
  const int from = across ? x1 : y1, to = across ? x2 : y2;
  const int low = across ? v.x1 : v.y1, high = across ? v.x2 : v.y2;
  const int first = std::max(std::min(from, to), low), last = std::min(std::max(from, to), high);
  if (first > last) return;
  const size_t stride = across ? 1 : static_cast<size_t>(width_);
  // Index of the first visible pixel; the stride of 1 or a whole screen row then moves along the
  // line. The loops run upwards whichever way the line was given.
  size_t at = static_cast<size_t>(across ? fixed * width_ + first : first * width_ + fixed);
  const auto colour = static_cast<uint8_t>(colour_);
  if (linePattern_ == kSolidLine) {
    for (int i = first; i <= last; ++i, at += stride) pixels_[at] = colour;
    if (across) Touch(first, fixed, last, fixed);
    else Touch(fixed, first, fixed, last);
    return;
  }
  for (int i = first; i <= last; ++i, at += stride) {
    // The distance from the line's own start, also when it runs backwards: from 20 to 5 with the
    // viewport ending at 15, pixel 15 is step 5 and tests bit 0x0400.
    const int step = from <= to ? i - from : from - i;
    if (!(linePattern_ & (0x8000 >> (step & 15)))) continue;
    pixels_[at] = colour;
    StampAt(across ? i : fixed, across ? fixed : i);
  }
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  NextStamp();
  LineAbs(viewport_.x1 + x1, viewport_.y1 + y1, viewport_.x1 + x2, viewport_.y1 + y2);
}

// The sides run head to tail, each starting the line pattern afresh, and share one stamp because
// LineAbs takes none.
void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  NextStamp();
  const int ox = viewport_.x1, oy = viewport_.y1;
  LineAbs(ox + x1, oy + y1, ox + x2, oy + y1);
  LineAbs(ox + x2, oy + y1, ox + x2, oy + y2);
  LineAbs(ox + x2, oy + y2, ox + x1, oy + y2);
  LineAbs(ox + x1, oy + y2, ox + x1, oy + y1);
}

// The radius is horizontal; the vertical one is scaled by the aspect ratio, so 100 becomes 64.4 on
// Hercules. The outline ignores the line pattern.
void Graphics::Circle(int x, int y, int radius) {
  NextStamp();
  if (radius < 0) return;
  const int cx = viewport_.x1 + x, cy = viewport_.y1 + y;
  const double rx = radius, ry = radius * AspectRatio();
  auto mirrored = [&](int dx, int dy) {
    Plot(cx + dx, cy + dy, colour_);
    Plot(cx - dx, cy + dy, colour_);
    Plot(cx + dx, cy - dy, colour_);
    Plot(cx - dx, cy - dy, colour_);
  };
  // The other semi-axis at a given offset along one: (a, b) are the two radii.
  auto across = [](int offset, double a, double b) {
    // A radius of 0 would divide by zero and instead gives a single pixel. Rounding can take the
    // offset past the axis: radius 1 on Hercules has ry 0.644 but steps to dy = 1, and the max
    // keeps the root from going negative.
    const double t = a == 0 ? 0.0 : offset / a;
    return static_cast<int>(std::lround(b * std::sqrt(std::max(0.0, 1.0 - t * t))));
  };
  // Step along both axes so that the steep parts of the outline have no gaps.
  for (int dx = 0; dx <= radius; ++dx) mirrored(dx, across(dx, rx, ry));
  for (int dy = 0; dy <= static_cast<int>(std::lround(ry)); ++dy) mirrored(across(dy, ry, rx), dy);
}

// Fills everything reachable through side neighbours up to the border colour, whatever other
// colours lie within. A start on the border or outside the viewport draws nothing.
void Graphics::FloodFill(int x, int y, int border) {
  NextStamp();
  border = Normal(border);
  const int sx = viewport_.x1 + x, sy = viewport_.y1 + y;
  const Rect& v = viewport_;
  if (sx < v.x1 || sx > v.x2 || sy < v.y1 || sy > v.y2) return;
  auto inside = [&](int px, int py) { return pixels_[static_cast<size_t>(py * width_ + px)] != border; };
  if (!inside(sx, sy)) return;
  // Scanline fill with an explicit stack; the pattern writes colour 0 too,
  // so visited pixels are tracked apart from their colour: marked with this
  // fill's number, which spares clearing the marks of earlier fills.
  if (fillMarks_.size() != pixels_.size() || ++fillNumber_ == 0) {
    // The number is a byte: after 255 it wraps to 0, the value of unmarked pixels, so the marks
    // are cleared and counting restarts at 1. A changed screen size does the same.
    fillMarks_.assign(pixels_.size(), 0);
    fillNumber_ = 1;
  }
  auto seen = [&](int px, int py) { return fillMarks_[static_cast<size_t>(py * width_ + px)] == fillNumber_; };
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    // A stacked pixel may have been filled since by a run reached another way.
    if (seen(px, py) || !inside(px, py)) continue;
    int left = px, right = px;
    while (left > v.x1 && inside(left - 1, py) && !seen(left - 1, py)) --left;
    while (right < v.x2 && inside(right + 1, py) && !seen(right + 1, py)) ++right;
    const uint8_t row = fillMask_[static_cast<size_t>(py & 7)];
    for (int i = left; i <= right; ++i) {
      fillMarks_[static_cast<size_t>(py * width_ + i)] = fillNumber_;
      pixels_[static_cast<size_t>(py * width_ + i)] =
          static_cast<uint8_t>((row & (0x80 >> (i & 7))) ? fillColour_ : 0);
    }
    Touch(left, py, right, py);
    for (int ny : {py - 1, py + 1}) {
      if (ny < v.y1 || ny > v.y2) continue;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool open = inside(i, ny) && !seen(i, ny);
        // Only the first pixel of each open run is stacked, since popping it widens it to both
        // sides. Above a run from 10 to 20 with a border pixel at 15, that gives 10 and 16.
        if (open && !inRun) stack.emplace_back(i, ny);
        inRun = open;
      }
    }
  }
}

void Graphics::OutText(int x, int y, std::string_view text) {
  NextStamp();
  const Rect& v = viewport_;
  const int ay = v.y1 + y;
  // The glyph rows inside the viewport, an accent's above the eight counted
  // from -kAccentRows; glyphs wholly outside it are skipped.
  const int row1 = std::max(-kAccentRows, v.y1 - ay), row2 = std::min(7, v.y2 - ay);
  if (row1 > row2) return;
  // A glyph lies in at most two cell rows and two cell columns: the rows
  // before `rowSplit` are in the first cell row, the rest in the next.
  const int cellRow = (ay + row1) / cellHeight_;
  // With a cell height of 14 and ay = 10 this is 4: rows up to 3 belong to the first cell row,
  // rows 4 to 7 to the next.
  const int rowSplit = (cellRow + 1) * cellHeight_ - ay;
  const auto colour = static_cast<uint8_t>(colour_);
  int ax = v.x1 + x;
  const int firstX = ax;
  for (size_t k = 0; k < text.size() && ax <= v.x2; ++k, ax += 8) {
    if (ax + 7 < v.x1) continue;
    // The glyph's columns inside the viewport, as a mask of its row bits.
    const int col1 = std::max(0, v.x1 - ax), col2 = std::min(7, v.x2 - ax);
    // For columns 2 to 5, 0x3F & 0x3FC gives 0x3C.
    const auto inside = static_cast<unsigned>((0xFF >> col1) & (0xFF << (7 - col2)));
    const auto code = static_cast<unsigned char>(text[k]);
    std::array<unsigned, 2> drawn{};  // the bits drawn in each cell row
    for (int row = row1; row <= row2; ++row) {
      const unsigned bits = GlyphRow(code, row) & inside;
      const int start = (ay + row) * width_ + ax;  // before the screen's first pixel when ax < 0
      // Visits only the set bits, lowest first; bit 7 is the glyph's column 0, hence the 7 minus
      // the bit number.
      for (unsigned rest = bits; rest != 0; rest &= rest - 1)
        pixels_[static_cast<size_t>(start + 7 - std::countr_zero(rest))] = colour;
      drawn[row < rowSplit ? 0 : 1] |= bits;
    }
    // The columns before `colSplit` are in the first cell column.
    const int cellColumn = (ax + col1) / cellWidth_;
    const int colSplit = std::min(8, (cellColumn + 1) * cellWidth_ - ax);
    // Mask of the columns before the split. On Hercules a glyph at ax = 6 has 3 columns left in
    // its 9-pixel cell, so this is 0xE0; a split of 8 gives 0xFF, the whole glyph.
    const unsigned left = (0xFF00u >> colSplit) & 0xFF;
    for (size_t part = 0; part < 2; ++part) {
      const size_t cell = static_cast<size_t>((cellRow + static_cast<int>(part)) * 80 + cellColumn);
      // The next column or row is stamped only when a bit was drawn there. Drawn bits lie inside
      // the viewport, so no cell beyond the grid is written.
      if (drawn[part] & left) cellStamps_[cell] = stamp_;
      if (drawn[part] & ~left) cellStamps_[cell + 1] = stamp_;
    }
  }
  KeepLabel(firstX, ay, text);
}

void Graphics::KeepLabel(int ax, int ay, std::string_view text) {
  // The screens write their texts at a cell's glyph place; a sketch's labels
  // stand anywhere.
  const int glyphX = cellWidth_ > 8 ? 1 : 0, glyphY = 3;
  // With cells of 8 by 14, a text at (16, 17) is on the grid, as 16 % 8 and (17 - 3) % 14 are both
  // 0, and is not kept.
  if ((ax - glyphX) % cellWidth_ == 0 && (ay - glyphY) % cellHeight_ == 0) return;
  TextLabel label{ax, ay, colour_, std::string(text), {}};
  for (size_t k = 0; k < text.size(); ++k) {
    const auto code = static_cast<unsigned char>(text[k]);
    std::array<uint8_t, 10>& apart = label.apart.emplace_back();
    for (int row = -kAccentRows; row < 8; ++row) {
      const unsigned lit = GlyphRow(code, row);
      unsigned bits = 0;
      // Pixels already in the label's colour are left out, as they could not show a later change.
      // A row lit as 0xF0 in colour 15 on a ground of 0 records 0x0F.
      for (int col = 0; col < 8; ++col)
        if (!(lit & (0x80u >> col)) && Pixel(ax + 8 * static_cast<int>(k) + col, ay + row) != colour_)
          bits |= 0x80u >> col;
      apart[static_cast<size_t>(row + kAccentRows)] = static_cast<uint8_t>(bits);
    }
  }
  // A label drawn again in its place replaces itself; a sketch has a few.
  std::erase_if(labels_, [&](const TextLabel& l) { return l.x == ax && l.y == ay; });
  // Done after the old entry is removed, so redrawing a label in a full list pushes no other out.
  if (labels_.size() >= kMaxLabels) labels_.erase(labels_.begin());
  labels_.push_back(std::move(label));
}

// Returns an image of size 0 when nothing is on the screen. The cut is not recorded: columns -3 to
// 4 give an image 5 wide that starts at screen column 0, which is where it has to be put back.
Image Graphics::GetImage(const Rect& r) const {
  Image image;
  const int x1 = std::max(r.x1, 0), y1 = std::max(r.y1, 0);
  const int x2 = std::min(r.x2, MaxX()), y2 = std::min(r.y2, MaxY());
  if (x1 > x2 || y1 > y2) return image;
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.reserve(static_cast<size_t>(image.width * image.height));
  for (int y = y1; y <= y2; ++y) {
    const auto* line = &pixels_[static_cast<size_t>(y * width_)];
    image.pixels.insert(image.pixels.end(), line + x1, line + x2 + 1);
  }
  return image;
}

void Graphics::PutImage(int x, int y, const Image& image) {
  NextStamp();
  // An image 10 wide put at x = -3 shows its columns 3 to 9. The viewport plays no part, and
  // pixels of colour 0 are copied like the rest.
  const int first = std::max(0, -x), last = std::min(image.width, width_ - x);  // columns on the screen
  for (int row = 0; row < image.height && first < last; ++row) {
    const int ay = y + row;
    if (ay < 0 || ay > MaxY()) continue;
    const auto* from = &image.pixels[static_cast<size_t>(row * image.width)];
    std::copy(from + first, from + last, &pixels_[static_cast<size_t>(ay * width_ + x)] + first);
  }
  if (image.width > 0 && image.height > 0) Touch(x, y, x + image.width - 1, y + image.height - 1);
}

// Each row takes whole bytes in each plane: 10 by 4 pixels need 2 × 4 × 4 + 6 = 38 bytes with four
// planes, and 14 with one.
size_t Graphics::ImageSize(const Rect& r) const {
  const int planes = adapter_ == Adapter::Hercules ? 1 : 4;
  const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  return 6 + static_cast<size_t>((w + 7) / 8) * static_cast<size_t>(h) * static_cast<size_t>(planes);
}

}  // namespace platform
