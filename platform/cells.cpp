#include "platform/cells.h"

#include <algorithm>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/font.h"
#include "platform/palette.h"

namespace platform {

namespace {

uint64_t GlyphBits(const Glyph& g) {
  uint64_t bits = 0;
  for (const uint8_t row : g) bits = (bits << 8) | row;
  return bits;
}

const std::unordered_map<uint64_t, int>& GlyphIndex() {
  static const std::unordered_map<uint64_t, int> index = [] {
    std::unordered_map<uint64_t, int> m;
    // From the top down, so that a shared bitmap names its lowest code.
    for (int code = 255; code >= 1; --code) m[GlyphBits(kFont[static_cast<size_t>(code)])] = code;
    m[0] = ' ';
    return m;
  }();
  return index;
}

struct CellPixels {
  int w, h;
  std::array<uint8_t, 9 * 14> px;
  int At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

CellPixels Grab(const Graphics& g, int column, int row) {
  CellPixels c{g.CellWidth(), g.CellHeight(), {}};
  const int x0 = column * c.w, y0 = row * c.h;
  for (int y = 0; y < c.h && y0 + y < g.Height(); ++y) {  // the last Hercules row is cut short: black
    const uint8_t* line = &g.Pixels()[static_cast<size_t>((y0 + y) * g.Width() + x0)];
    std::copy(line, line + c.w, &c.px[static_cast<size_t>(y * c.w)]);
  }
  return c;
}

// The colours of a cell: how many, the most frequent and the next.
struct Palette {
  int count = 0;
  int major = 0;
  int second = -1;
};

Palette CountColours(const CellPixels& c) {
  std::array<int, 16> histogram{};
  for (int i = 0; i < c.w * c.h; ++i) ++histogram[c.px[static_cast<size_t>(i)]];
  Palette p;
  for (int k = 1; k < 16; ++k)
    if (histogram[static_cast<size_t>(k)] > histogram[static_cast<size_t>(p.major)]) p.major = k;
  for (int k = 0; k < 16; ++k) {
    if (histogram[static_cast<size_t>(k)] == 0) continue;
    ++p.count;
    if (k != p.major && (p.second < 0 || histogram[static_cast<size_t>(k)] > histogram[static_cast<size_t>(p.second)]))
      p.second = k;
  }
  return p;
}

// Text: the glyph area holds the glyph in one colour on another, and the rest
// of the cell below its top pixel row is that other colour (text backgrounds
// leave the top row alone), but for a form's cursor: a line in the glyph's
// colour on the last-but-one pixel row, from the second column to the
// last-but-one.
bool AsGlyph(const CellPixels& c, Cell& out) {
  const int gx = c.w > 8 ? 1 : 0, gy = 3, cursorRow = c.h - 2;
  const int bg = c.At(0, 1);
  int fg = -1;
  bool cursor = false;
  for (int y = 1; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const bool inGlyph = x >= gx && x < gx + 8 && y >= gy && y < gy + 8;
      if (inGlyph || c.At(x, y) == bg) continue;
      if (y != cursorRow || x == 0 || x == c.w - 1) return false;
      if (fg >= 0 && c.At(x, y) != fg) return false;
      fg = c.At(x, y);
      cursor = true;
    }
  if (cursor)
    for (int x = 1; x < c.w - 1; ++x)
      if (c.At(x, cursorRow) != fg) return false;
  uint64_t bits = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int p = c.At(gx + x, gy + y);
      bits <<= 1;
      if (p == bg) continue;
      if (fg >= 0 && p != fg) return false;
      fg = p;
      bits |= 1;
    }
  const auto& index = GlyphIndex();
  const auto it = index.find(bits);
  if (it == index.end()) return false;
  out = {kKamenicky[static_cast<size_t>(it->second)], static_cast<uint8_t>(fg < 0 ? bg : fg), static_cast<uint8_t>(bg),
         cursor};
  return true;
}

char32_t BoxChar(bool left, bool right, bool up, bool down) {
  static constexpr char32_t kBox[16] = {
      // index: left | right << 1 | up << 2 | down << 3
      U' ', U'╴', U'╶', U'─', U'╵', U'┘', U'└', U'┴', U'╷', U'┐', U'┌', U'┬', U'│', U'┤', U'├', U'┼',
  };
  return kBox[(left ? 1 : 0) | (right ? 2 : 0) | (up ? 4 : 0) | (down ? 8 : 0)];
}

// Lines: two colours, the minor one lying in one pixel row and/or one pixel
// column. A lone line reaches a side when it covers that side's half of the
// cell, so a chart bar ending early shows as a half line.
bool AsLine(const CellPixels& c, int major, int minor, Cell& out) {
  std::array<int, 14> rowCount{};
  std::array<int, 9> colCount{};
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const int p = c.At(x, y);
      if (p == minor) {
        ++rowCount[static_cast<size_t>(y)];
        ++colCount[static_cast<size_t>(x)];
      } else if (p != major) {
        return false;
      }
    }
  int ry = 0, cx = 0;
  for (int y = 1; y < c.h; ++y)
    if (rowCount[static_cast<size_t>(y)] > rowCount[static_cast<size_t>(ry)]) ry = y;
  for (int x = 1; x < c.w; ++x)
    if (colCount[static_cast<size_t>(x)] > colCount[static_cast<size_t>(cx)]) cx = x;
  bool inRow = true, inCol = true;
  int minX = c.w, maxX = -1, minY = c.h, maxY = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (c.At(x, y) != minor) continue;
      if (y != ry && x != cx) return false;
      inRow = inRow && y == ry;
      inCol = inCol && x == cx;
      if (y == ry) minX = std::min(minX, x), maxX = std::max(maxX, x);
      if (x == cx) minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const int midX = c.w / 2, midY = c.h / 2;
  bool left = false, right = false, up = false, down = false;
  if (inRow) {
    left = minX < midX;
    right = maxX >= midX;
  } else if (inCol) {
    up = minY < midY;
    down = maxY >= midY;
  } else {
    left = minX < cx;
    right = maxX > cx;
    up = minY < ry;
    down = maxY > ry;
  }
  out = {BoxChar(left, right, up, down), static_cast<uint8_t>(minor), static_cast<uint8_t>(major)};
  return true;
}

int ColourDistance(Adapter a, int p, int q) { return Distance(PaletteColour(a, p), PaletteColour(a, q)); }

// Pictures: each quadrant shows the second colour when most of its pixels are
// nearer to it than to the most frequent colour.
Cell AsPicture(const Graphics& g, const CellPixels& c, int major, int second) {
  static constexpr char32_t kQuadrants[16] = {
      // index: top-left | top-right << 1 | bottom-left << 2 | bottom-right << 3
      U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛', U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█',
  };
  const int halfW = c.w / 2, halfH = c.h / 2;
  int mask = 0;
  for (int q = 0; q < 4; ++q) {
    const int x0 = (q & 1) ? halfW : 0, x1 = (q & 1) ? c.w : halfW;
    const int y0 = (q & 2) ? halfH : 0, y1 = (q & 2) ? c.h : halfH;
    int votes = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const int p = c.At(x, y);
        ++total;
        if (ColourDistance(g.adapter(), p, second) < ColourDistance(g.adapter(), p, major)) ++votes;
      }
    if (2 * votes > total) mask |= 1 << q;
  }
  return {kQuadrants[mask], static_cast<uint8_t>(second), static_cast<uint8_t>(major)};
}

}  // namespace

Cell RecogniseCell(const Graphics& g, int column, int row) {
  const CellPixels c = Grab(g, column, row);
  // Most cells are of one colour; tell them without branching per pixel.
  uint8_t differs = 0;
  for (int i = 0; i < c.w * c.h; ++i) differs |= static_cast<uint8_t>(c.px[static_cast<size_t>(i)] ^ c.px[0]);
  if (differs == 0) return {U' ', c.px[0], c.px[0]};
  Cell cell;
  if (AsGlyph(c, cell)) return cell;
  // Bars and windows reach one pixel past their last cell, so a neighbour's
  // colour in the cell's left column or top row says nothing about the cell.
  CellPixels core{c.w - 1, c.h - 1, {}};
  for (int y = 1; y < c.h; ++y)
    for (int x = 1; x < c.w; ++x) core.px[static_cast<size_t>((y - 1) * core.w + x - 1)] = static_cast<uint8_t>(c.At(x, y));
  const Palette inner = CountColours(core);
  if (inner.count == 1) return {U' ', static_cast<uint8_t>(inner.major), static_cast<uint8_t>(inner.major)};
  if (inner.count == 2 && AsLine(core, inner.major, inner.second, cell)) return cell;
  const Palette whole = CountColours(c);
  return AsPicture(g, c, whole.major, whole.second);
}

bool CellGrid::Update(const Graphics& g) {
  bool changed = false;
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) {
      if (!first_ && g.CellStamp(column, row) <= seen_) continue;
      const Cell cell = RecogniseCell(g, column, row);
      Cell& slot = cells_[static_cast<size_t>(row * 80 + column)];
      if (first_ || !(slot == cell)) changed = true;
      slot = cell;
    }
  first_ = false;
  seen_ = g.Stamp();
  return changed;
}

std::string CellGrid::Text() const {
  std::string out;
  out.reserve(25 * 81 * 2);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) out += EncodeUtf8(At(column, row).ch);
    out += '\n';
  }
  return out;
}

std::string CellGrid::Attributes() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(25 * 161);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      out += kHex[At(column, row).fg & 15];
      out += kHex[At(column, row).bg & 15];
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform
