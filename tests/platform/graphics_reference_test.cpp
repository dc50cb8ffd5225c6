// The framebuffer's fast drawing against the plain way: every pixel on its
// own through one clipped plot. Over many random cases both must draw the
// same pixels and mark the same cells as changed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/graphics.h"

namespace {

using platform::Adapter;
using platform::FillMask;
using platform::Graphics;

// Copies the framebuffer's pixels, viewport and colour when built, then repeats one operation on
// the copy. Build it after all setup and just before the framebuffer draws, and call Difference
// before the framebuffer draws anything else.
class Reference {
 public:
  explicit Reference(const Graphics& g)
      : pixels(g.Pixels()), g_(g), v_(g.Viewport()), colour_(static_cast<uint8_t>(g.Colour())) {}

  // Takes screen coordinates, with the viewport's edges included. A plotted pixel marks its cell
  // even if it already had that colour, while a clipped one marks nothing. With cells 8 wide and
  // 16 high, pixel (17, 33) falls in cell (2, 2), index 162.
  void Plot(int ax, int ay) {
    if (ax < v_.x1 || ax > v_.x2 || ay < v_.y1 || ay > v_.y2) return;
    pixels[static_cast<size_t>(ay * g_.Width() + ax)] = colour_;
    changed[static_cast<size_t>((ay / g_.CellHeight()) * 80 + ax / g_.CellWidth())] = true;
  }

  // Viewport-relative, as the framebuffer's own operations.
  void Line(int x1, int y1, int x2, int y2, uint16_t pattern) {
    x1 += v_.x1, x2 += v_.x1, y1 += v_.y1, y2 += v_.y1;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (int step = 0;; ++step) {
      // The pattern is read from its highest bit and repeats every 16 steps. Gaps and clipped
      // pixels count as steps too, so clipping never shifts the dashes.
      if (pattern & (0x8000 >> (step & 15))) Plot(x1, y1);
      if (x1 == x2 && y1 == y2) break;
      // Both tests use the error from before the step, so x and y can move together. From (0, 0)
      // to (2, 1) this plots (0, 0), (1, 1), (2, 1), but the reverse goes through (1, 0), so the
      // direction of a line matters.
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x1 += sx;
      if (e2 <= dx) err += dx, y1 += sy;
    }
  }

  // The sides run around in one direction and each restarts the pattern at its own first corner.
  // Reversing a side would move its gaps.
  void Rectangle(int x1, int y1, int x2, int y2, uint16_t pattern) {
    Line(x1, y1, x2, y1, pattern);
    Line(x2, y1, x2, y2, pattern);
    Line(x2, y2, x1, y2, pattern);
    Line(x1, y2, x1, y1, pattern);
  }

  void OutText(int x, int y, const std::string& text) {
    for (size_t k = 0; k < text.size(); ++k) {
      // Codes above 127 would turn negative where char is signed.
      const auto code = static_cast<unsigned char>(text[k]);
      // Negative rows are the accent rows above the cell. Unlit pixels are not plotted, so the
      // background stays and is not marked.
      for (int row = -platform::kAccentRows; row < 8; ++row) {
        const uint8_t bits = platform::GlyphRow(code, row);
        for (int col = 0; col < 8; ++col)
          if (bits & (0x80 >> col)) Plot(v_.x1 + x + 8 * static_cast<int>(k) + col, v_.y1 + y + row);
      }
    }
  }

  // The four-connected pixels not of the border colour, reached from the
  // start, painted with the mask; decided on the pixels before the fill.
  void FloodFill(int x, int y, int border, const FillMask& mask, int fillColour) {
    const std::vector<uint8_t> before = pixels;
    // A painted pixel may still differ from the border colour, so without these marks it would be
    // queued again and again.
    std::vector<bool> reached(before.size(), false);
    const int w = g_.Width();
    auto open = [&](int px, int py) {
      return px >= v_.x1 && px <= v_.x2 && py >= v_.y1 && py <= v_.y2 &&
             before[static_cast<size_t>(py * w + px)] != border && !reached[static_cast<size_t>(py * w + px)];
    };
    std::deque<std::pair<int, int>> queue;
    auto reach = [&](int px, int py) {
      if (!open(px, py)) return;
      // Marked when queued rather than when taken out, so a pixel with several open neighbours
      // enters the queue once.
      reached[static_cast<size_t>(py * w + px)] = true;
      queue.emplace_back(px, py);
    };
    reach(v_.x1 + x, v_.y1 + y);
    while (!queue.empty()) {
      const auto [px, py] = queue.front();
      queue.pop_front();
      // The mask is aligned to the screen, not to the viewport or the start: pixel (10, 3) uses
      // row 3, bit 0x20. Clear bits paint colour 0 instead of leaving the pixel alone.
      colour_ = (mask[static_cast<size_t>(py & 7)] & (0x80 >> (px & 7))) ? static_cast<uint8_t>(fillColour) : 0;
      Plot(px, py);
      reach(px - 1, py), reach(px + 1, py), reach(px, py - 1), reach(px, py + 1);
    }
  }

  // Where the framebuffer differs from this, or "".
  std::string Difference() const {
    if (pixels != g_.Pixels())
      for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != g_.Pixels()[i])
            return "pixel (" + std::to_string(i % static_cast<size_t>(g_.Width())) + ", " +
                 std::to_string(i / static_cast<size_t>(g_.Width())) + ") is " + std::to_string(g_.Pixels()[i]) +
                 ", not " + std::to_string(pixels[i]);
    // A cell counts as marked when it carries the framebuffer's current stamp. Cells touched only
    // by earlier operations must therefore hold another stamp, even if the last operation drew
    // nothing.
    for (int c = 0; c < 80 * 25; ++c)
      if (changed[static_cast<size_t>(c)] != (g_.CellStamp(c % 80, c / 80) == g_.Stamp()))
        return "cell (" + std::to_string(c % 80) + ", " + std::to_string(c / 80) + ") " +
               (changed[static_cast<size_t>(c)] ? "changed but not marked" : "marked but not changed");
    return "";
  }

  std::vector<uint8_t> pixels;
  std::array<bool, 80 * 25> changed{};

 private:
  // Not a copy: Difference reads the framebuffer as it is after drawing, so it must outlive this
  // object.
  const Graphics& g_;
  platform::Rect v_;
  uint8_t colour_;
};

class Cases {
 public:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // Half of the patterns are solid, a quarter are one fixed dash and a quarter are random, which
  // may include no pixels at all.
  uint16_t Pattern() {
    switch (Between(0, 3)) {
      case 0: return 0b1100111111111100;
      case 1: return static_cast<uint16_t>(Between(0, 0xFFFF));
      default: return platform::kSolidLine;
    }
  }
  FillMask Mask() {
    if (OneIn(3)) return platform::kSolidFill;
    FillMask mask;
    for (auto& row : mask) row = static_cast<uint8_t>(Between(0, 255));
    return mask;
  }
  // Some screen to draw on, and a viewport that is the whole screen, a
  // window's client area or a sliver.
  void Scene(Graphics& g) {
    g.Init(OneIn(4) ? Adapter::Hercules : Adapter::Vga);
    for (int n = Between(0, 6); n > 0; --n) {
      g.SetFillStyle(Mask(), Between(0, 15));
      g.Bar(Between(0, g.MaxX()), Between(0, g.MaxY()), Between(0, g.MaxX()), Between(0, g.MaxY()));
      g.SetColour(Between(0, 15));
      g.Circle(Between(0, g.MaxX()), Between(0, g.MaxY()), Between(0, 200));
    }
    if (OneIn(3)) return;
    const int x1 = Between(0, g.MaxX()), y1 = Between(0, g.MaxY());
    // The second corner is chosen from the first onwards, so the viewport is never inverted. Each
    // axis shrinks to a single pixel in at least one case out of eight.
    g.SetViewport(x1, y1, OneIn(8) ? x1 : Between(x1, g.MaxX()), OneIn(8) ? y1 : Between(y1, g.MaxY()));
  }
  // Points around the screen, often well off it.
  int X(const Graphics& g) { return Between(-60, g.Width() + 60); }
  int Y(const Graphics& g) { return Between(-60, g.Height() + 60); }

 private:
  // The fixed seed lets a failing case number come up again with the same build. Another standard
  // library may map the same numbers to other cases.
  std::mt19937 random_{20261224};
};

TEST(GraphicsReferenceTest, LinesAndRectanglesDrawThePixelsOfThePlainWay) {
  Cases cases;
  Graphics g;
  for (int n = 0; n < 1500; ++n) {
    cases.Scene(g);
    g.SetColour(cases.Between(0, 15));
    const uint16_t pattern = cases.Pattern();
    g.SetLinePattern(pattern);
    int x1 = cases.X(g), y1 = cases.Y(g), x2 = cases.X(g), y2 = cases.Y(g);
    // One choice each for horizontal, vertical and a single point; the last keeps the random
    // slope.
    switch (cases.Between(0, 3)) {  // most lines of the screens are straight
      case 0: y2 = y1; break;
      case 1: x2 = x1; break;
      case 2: x2 = x1, y2 = y1; break;
      default: break;
    }
    Reference plain(g);
    const bool rectangle = cases.OneIn(3);
    if (rectangle) {
      g.Rectangle(x1, y1, x2, y2);
      plain.Rectangle(x1, y1, x2, y2, pattern);
    } else {
      g.Line(x1, y1, x2, y2);
      plain.Line(x1, y1, x2, y2, pattern);
    }
    ASSERT_EQ(plain.Difference(), "") << "case " << n << (rectangle ? ": rectangle " : ": line ") << x1 << ',' << y1
                                      << " to " << x2 << ',' << y2 << " pattern " << pattern;
  }
}

TEST(GraphicsReferenceTest, TextsDrawThePixelsOfThePlainWay) {
  Cases cases;
  Graphics g;
  for (int n = 0; n < 1500; ++n) {
    cases.Scene(g);
    g.SetColour(cases.Between(0, 15));
    // Runs from an empty text to 90 characters, 720 pixels, so many texts cross a viewport edge.
    std::string text(static_cast<size_t>(cases.Between(0, 90)), ' ');
    for (char& c : text) c = static_cast<char>(cases.Between(0, 255));
    const int x = cases.X(g), y = cases.Y(g);
    Reference plain(g);
    g.OutText(x, y, text);
    plain.OutText(x, y, text);
    ASSERT_EQ(plain.Difference(), "") << "case " << n << ": " << text.size() << " characters at " << x << ',' << y;
  }
}

TEST(GraphicsReferenceTest, FloodFillsPaintThePixelsOfThePlainWay) {
  Cases cases;
  Graphics g;  // one framebuffer for all: its fills are numbered past 255, where the numbers wrap
  for (int n = 0; n < 300; ++n) {
    cases.Scene(g);
    const int border = cases.Between(0, 15);
    g.SetColour(border);
    for (int k = cases.Between(0, 8); k > 0; --k) g.Rectangle(cases.X(g), cases.Y(g), cases.X(g), cases.Y(g));
    for (int k = cases.Between(0, 8); k > 0; --k) g.Circle(cases.X(g), cases.Y(g), cases.Between(0, 120));
    const FillMask mask = cases.Mask();
    const int colour = cases.Between(0, 15);  // the border's own colour and black too
    const int x = cases.Between(-5, g.Width()), y = cases.Between(-5, g.Height());
    // The plain fill compares with stored pixel values, so colours must first be reduced as the
    // adapter stores them. On Hercules a border of 3 becomes 7, as does every other colour from 1
    // to 15.
    auto normal = [&](int c) { return g.adapter() == Adapter::Hercules ? (c & 15 ? 7 : 0) : c & 15; };
    // A fill after a fill: the marks of one must not stop the next.
    for (const int fillColour : {colour, colour ^ 5}) {
      // The second colour always differs from the first and stays within 0 to 15, as 6 becomes 3.
      // On Hercules both may still end up as 7.
      g.SetFillStyle(mask, fillColour);
      // Built anew for each fill, since the second starts from the first one's result and needs
      // its cell marks cleared.
      Reference plain(g);
      g.FloodFill(x, y, border);
      plain.FloodFill(x, y, normal(border), mask, normal(fillColour));
      ASSERT_EQ(plain.Difference(), "") << "case " << n << ": from " << x << ',' << y << " border " << border
                                        << " colour " << fillColour;
    }
  }
}

}  // namespace
