#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/font.h"

namespace platform {

Graphics& Gfx() {
  static Graphics graphics;
  return graphics;
}

void Graphics::Init(Adapter adapter) {
  adapter_ = adapter;
  width_ = adapter == Adapter::Hercules ? 720 : 640;
  height_ = adapter == Adapter::Hercules ? 348 : 350;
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

int Graphics::Normal(int colour) const {
  colour &= 15;
  if (adapter_ == Adapter::Hercules) return colour == 0 ? 0 : 7;
  return colour;
}

void Graphics::ClearDevice() {
  NextStamp();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cellStamps_.fill(stamp_);
  viewport_ = {0, 0, MaxX(), MaxY()};
}

void Graphics::SetViewport(int x1, int y1, int x2, int y2) {
  viewport_ = {std::clamp(x1, 0, MaxX()), std::clamp(y1, 0, MaxY()), std::clamp(x2, 0, MaxX()),
               std::clamp(y2, 0, MaxY())};
}

void Graphics::SetFillStyle(const FillMask& mask, int colour) {
  fillMask_ = mask;
  fillColour_ = Normal(colour);
}

void Graphics::Touch(int ax1, int ay1, int ax2, int ay2) {
  const int cw = CellWidth(), ch = CellHeight();
  const int c1 = std::clamp(ax1 / cw, 0, 79), c2 = std::clamp(ax2 / cw, 0, 79);
  const int r1 = std::clamp(ay1 / ch, 0, 24), r2 = std::clamp(ay2 / ch, 0, 24);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) cellStamps_[static_cast<size_t>(r * 80 + c)] = stamp_;
}

void Graphics::Plot(int ax, int ay, int colour) {
  if (ax < viewport_.x1 || ax > viewport_.x2 || ay < viewport_.y1 || ay > viewport_.y2) return;
  pixels_[static_cast<size_t>(ay * width_ + ax)] = static_cast<uint8_t>(colour);
  cellStamps_[static_cast<size_t>((ay / CellHeight()) * 80 + ax / CellWidth())] = stamp_;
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
  // Bresenham; the pattern runs from its high bit along the line.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int step = 0;
  for (;;) {
    if (linePattern_ & (0x8000 >> (step & 15))) Plot(x1, y1, colour_);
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

void Graphics::Line(int x1, int y1, int x2, int y2) {
  NextStamp();
  LineAbs(viewport_.x1 + x1, viewport_.y1 + y1, viewport_.x1 + x2, viewport_.y1 + y2);
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  NextStamp();
  const int ox = viewport_.x1, oy = viewport_.y1;
  LineAbs(ox + x1, oy + y1, ox + x2, oy + y1);
  LineAbs(ox + x2, oy + y1, ox + x2, oy + y2);
  LineAbs(ox + x2, oy + y2, ox + x1, oy + y2);
  LineAbs(ox + x1, oy + y2, ox + x1, oy + y1);
}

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
    const double t = a == 0 ? 0.0 : offset / a;
    return static_cast<int>(std::lround(b * std::sqrt(std::max(0.0, 1.0 - t * t))));
  };
  // Step along both axes so that the steep parts of the outline have no gaps.
  for (int dx = 0; dx <= radius; ++dx) mirrored(dx, across(dx, rx, ry));
  for (int dy = 0; dy <= static_cast<int>(std::lround(ry)); ++dy) mirrored(across(dy, ry, rx), dy);
}

void Graphics::FloodFill(int x, int y, int border) {
  NextStamp();
  border = Normal(border);
  const int sx = viewport_.x1 + x, sy = viewport_.y1 + y;
  const Rect& v = viewport_;
  if (sx < v.x1 || sx > v.x2 || sy < v.y1 || sy > v.y2) return;
  auto inside = [&](int px, int py) { return pixels_[static_cast<size_t>(py * width_ + px)] != border; };
  if (!inside(sx, sy)) return;
  // Scanline fill with an explicit stack; the pattern writes colour 0 too,
  // so visited pixels are tracked apart from their colour.
  std::vector<uint8_t> seen(pixels_.size(), 0);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (seen[static_cast<size_t>(py * width_ + px)] || !inside(px, py)) continue;
    int left = px, right = px;
    while (left > v.x1 && inside(left - 1, py) && !seen[static_cast<size_t>(py * width_ + left - 1)]) --left;
    while (right < v.x2 && inside(right + 1, py) && !seen[static_cast<size_t>(py * width_ + right + 1)]) ++right;
    const uint8_t row = fillMask_[static_cast<size_t>(py & 7)];
    for (int i = left; i <= right; ++i) {
      seen[static_cast<size_t>(py * width_ + i)] = 1;
      pixels_[static_cast<size_t>(py * width_ + i)] =
          static_cast<uint8_t>((row & (0x80 >> (i & 7))) ? fillColour_ : 0);
    }
    Touch(left, py, right, py);
    for (int ny : {py - 1, py + 1}) {
      if (ny < v.y1 || ny > v.y2) continue;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool open = inside(i, ny) && !seen[static_cast<size_t>(ny * width_ + i)];
        if (open && !inRun) stack.emplace_back(i, ny);
        inRun = open;
      }
    }
  }
}

void Graphics::OutText(int x, int y, std::string_view text) {
  NextStamp();
  int ax = viewport_.x1 + x;
  const int ay = viewport_.y1 + y;
  for (const char c : text) {
    const Glyph& g = kFont[static_cast<unsigned char>(c)];
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (g[static_cast<size_t>(row)] & (0x80 >> col)) Plot(ax + col, ay + row, colour_);
    ax += 8;
  }
}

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
  const int first = std::max(0, -x), last = std::min(image.width, width_ - x);  // columns on the screen
  for (int row = 0; row < image.height && first < last; ++row) {
    const int ay = y + row;
    if (ay < 0 || ay > MaxY()) continue;
    const auto* from = &image.pixels[static_cast<size_t>(row * image.width)];
    std::copy(from + first, from + last, &pixels_[static_cast<size_t>(ay * width_ + x)] + first);
  }
  if (image.width > 0 && image.height > 0) Touch(x, y, x + image.width - 1, y + image.height - 1);
}

size_t Graphics::ImageSize(const Rect& r) const {
  const int planes = adapter_ == Adapter::Hercules ? 1 : 4;
  const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  return 6 + static_cast<size_t>((w + 7) / 8) * static_cast<size_t>(h) * static_cast<size_t>(planes);
}

}  // namespace platform
