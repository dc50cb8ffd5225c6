#include "platform/cells.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/font.h"
#include "platform/palette.h"

namespace platform {

namespace {

// A glyph's pixels: its eight rows, and the accent drawn above them.
struct GlyphKey {
  uint64_t body = 0;
  uint16_t accent = 0;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const { return std::hash<uint64_t>{}(k.body * 0x9E3779B97F4A7C15ULL ^ k.accent); }
};

GlyphKey KeyOf(int code) {
  GlyphKey key;
  for (const uint8_t row : kFont[static_cast<size_t>(code)]) key.body = (key.body << 8) | row;
  for (const uint8_t row : kAccents[static_cast<size_t>(code)]) key.accent = static_cast<uint16_t>((key.accent << 8) | row);
  return key;
}

// Glyphs by their pixels, or by their pixels without the left pixel column.
const std::unordered_map<GlyphKey, int, GlyphKeyHash>& GlyphIndex(bool withoutLeftColumn) {
  static const auto build = [](bool cut) {
    std::unordered_map<GlyphKey, int, GlyphKeyHash> m;
    // From the top down, so that a shared bitmap names its lowest code.
    for (int code = 255; code >= 1; --code) {
      GlyphKey key = KeyOf(code);
      if (cut) key = {key.body & ~0x8080808080808080ULL, static_cast<uint16_t>(key.accent & ~0x8080)};
      m[key] = code;
    }
    m[{}] = ' ';
    return m;
  };
  static const std::unordered_map<GlyphKey, int, GlyphKeyHash> whole = build(false), cut = build(true);
  return withoutLeftColumn ? cut : whole;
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

// What a neighbour's background reaching one pixel past its last column left
// in the cell's left pixel column, down the rows a text background covers.
enum class LeftEdge {
  kOwn,      // nothing: the column is the cell's own
  kCovered,  // a colour of its own, as a box's background leaves it
  kErased,   // the cell's background, over the glyph's left pixels: a value's bar
};

// Box drawings, shades and blocks: pictures that lose their edge are no text.
bool IsGraphic(int code) { return code >= 176 && code <= 223; }

// Text: the glyph area (an accent's two rows and the glyph's eight) holds
// the glyph in one colour on another, and the rest of the cell below its top
// pixel row is that other colour (text backgrounds leave the top row alone),
// but for a form's cursor: a line in the glyph's colour on the last-but-one
// pixel row, from the second column to the last-but-one. Beside a
// neighbour's overhang the left pixel column is left out.
bool AsGlyph(const CellPixels& c, LeftEdge edge, Cell& out) {
  const int gx = c.w > 8 ? 1 : 0, gy = 3, cursorRow = c.h - 2;
  const int x0 = edge == LeftEdge::kOwn ? 0 : 1;
  const int bg = c.At(x0, gy + 8);  // under the glyph: neither accent nor cursor
  int fg = -1;
  bool cursor = false;
  for (int y = 1; y < c.h; ++y)
    for (int x = x0; x < c.w; ++x) {
      const bool inGlyph = x >= gx && x < gx + 8 && y >= gy - kAccentRows && y < gy + 8;
      if (inGlyph || c.At(x, y) == bg) continue;
      if (y != cursorRow || x == 0 || x == c.w - 1) return false;
      if (fg >= 0 && c.At(x, y) != fg) return false;
      fg = c.At(x, y);
      cursor = true;
    }
  if (cursor)
    for (int x = 1; x < c.w - 1; ++x)
      if (c.At(x, cursorRow) != fg) return false;
  GlyphKey key;
  for (int y = -kAccentRows; y < 8; ++y) {
    unsigned row = 0;
    for (int x = 0; x < 8; ++x) {
      const int p = c.At(gx + x, gy + y);
      row <<= 1;
      if (gx + x < x0 || p == bg) continue;
      if (fg >= 0 && p != fg) return false;
      fg = p;
      row |= 1;
    }
    if (y < 0)
      key.accent = static_cast<uint16_t>((key.accent << 8) | row);
    else
      key.body = (key.body << 8) | row;
  }
  const auto& index = GlyphIndex(gx < x0);
  const auto it = index.find(key);
  if (it == index.end() || (edge == LeftEdge::kErased && IsGraphic(it->second))) return false;
  out = {kKamenicky[static_cast<size_t>(it->second)], static_cast<uint8_t>(fg < 0 ? bg : fg), static_cast<uint8_t>(bg),
         cursor};
  return true;
}

// A neighbour's overhang leaves the left pixel column of one colour from the
// second pixel row down. Another colour than the cell's background no glyph
// draws there; the background itself matters only where the whole glyph did
// not read, having lost pixels of that column, and never to a Hercules glyph,
// which starts one pixel in.
LeftEdge LeftEdgeOf(const CellPixels& c) {
  const int overhang = c.At(0, 1);
  for (int y = 2; y < c.h; ++y)
    if (c.At(0, y) != overhang) return LeftEdge::kOwn;
  if (overhang != c.At(1, 1)) return LeftEdge::kCovered;
  return c.w > 8 ? LeftEdge::kOwn : LeftEdge::kErased;
}

char32_t BoxChar(bool left, bool right, bool up, bool down) {
  static constexpr char32_t kBox[16] = {
      // index: left | right << 1 | up << 2 | down << 3
      U' ', U'╴', U'╶', U'─', U'╵', U'┘', U'└', U'┴', U'╷', U'┐', U'┌', U'┬', U'│', U'┤', U'├', U'┼',
  };
  return kBox[(left ? 1 : 0) | (right ? 2 : 0) | (up ? 4 : 0) | (down ? 8 : 0)];
}

// A band of one or two neighbouring rows (or columns) around the fullest:
// one-pixel lines, and the two-pixel strokes of glyphs such as "+".
struct Band {
  int lo, hi;
  int full;  // the fullest's count
  bool Holds(int i) const { return i >= lo && i <= hi; }
};

template <size_t N>
Band Fullest(const std::array<int, N>& counts, int n) {
  int m = 0;
  for (int i = 1; i < n; ++i)
    if (counts[static_cast<size_t>(i)] > counts[static_cast<size_t>(m)]) m = i;
  const int full = counts[static_cast<size_t>(m)];
  const int before = m > 0 ? counts[static_cast<size_t>(m - 1)] : 0;
  const int after = m + 1 < n ? counts[static_cast<size_t>(m + 1)] : 0;
  if (std::max(before, after) * 2 <= full) return {m, m, full};
  return after >= before ? Band{m, m + 1, full} : Band{m - 1, m, full};
}

// An arrowhead on a line: the pixels off the line on both of its sides draw
// nearer its end the nearer they lie to it. `along` gives a pixel's place
// along the line and `off` its signed distance from it; +1 when the head
// points the way `along` grows, -1 the other way, 0 for no arrowhead.
template <typename Along, typename Off>
int ArrowHead(const CellPixels& c, int minor, Along along, Off off) {
  // Per distance from the line (1 to 13, either side): the sum and count of places.
  std::array<std::array<int, 14>, 2> sum{}, count{};
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (c.At(x, y) != minor) continue;
      const int d = off(x, y);
      if (d == 0) continue;
      const size_t side = d > 0 ? 1 : 0, k = static_cast<size_t>(std::abs(d));
      sum[side][k] += along(x, y);
      ++count[side][k];
    }
  int way = 0;
  for (size_t side = 0; side < 2; ++side) {
    // From far to near, the mean place must move one way every step.
    int last = -1, lastSum = 0, lastCount = 0, steps = 0;
    for (size_t k = 13; k >= 1; --k) {
      if (count[side][k] == 0) continue;
      if (last >= 0) {
        // Compare sum/count with lastSum/lastCount without dividing.
        const int diff = sum[side][k] * lastCount - lastSum * count[side][k];
        const int step = diff > 0 ? 1 : diff < 0 ? -1 : 0;
        if (step == 0 || (way != 0 && step != way)) return 0;
        way = step;
        ++steps;
      }
      last = static_cast<int>(k);
      lastSum = sum[side][k];
      lastCount = count[side][k];
    }
    if (steps == 0) return 0;  // an arrowhead has two sides, each of two rows at least
  }
  return way;
}

// Lines: two colours, the minor one lying in a band of rows and/or a band of
// columns. A lone line reaches a side when it covers that side's half of the
// cell, so a chart bar ending early shows as a half line; a tick across a
// line makes a junction, and an arrowhead on it an arrow.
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
  const Band rows = Fullest(rowCount, c.h), cols = Fullest(colCount, c.w);
  bool inRow = true, inCol = true, inBands = true;
  int minX = c.w, maxX = -1, minY = c.h, maxY = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (c.At(x, y) != minor) continue;
      inBands = inBands && (rows.Holds(y) || cols.Holds(x));
      inRow = inRow && rows.Holds(y);
      inCol = inCol && cols.Holds(x);
      if (rows.Holds(y)) minX = std::min(minX, x), maxX = std::max(maxX, x);
      if (cols.Holds(x)) minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const auto result = [&](char32_t ch) {
    out = {ch, static_cast<uint8_t>(minor), static_cast<uint8_t>(major)};
    return true;
  };
  const int midX = c.w / 2, midY = c.h / 2;
  if (!inBands) {
    // A line across the cell with an arrowhead on it.
    const auto offBand = [](const Band& band, int i) { return i < band.lo ? i - band.lo : i > band.hi ? i - band.hi : 0; };
    if (rows.full * 2 >= c.w) {
      const int way = ArrowHead(
          c, minor, [](int x, int) { return x; }, [&](int, int y) { return offBand(rows, y); });
      if (way != 0) return result(way > 0 ? U'→' : U'←');
    }
    if (cols.full * 2 >= c.h) {
      const int way = ArrowHead(
          c, minor, [](int, int y) { return y; }, [&](int x, int) { return offBand(cols, x); });
      if (way != 0) return result(way > 0 ? U'↓' : U'↑');
    }
    return false;
  }
  // A speck that fits both bands lies the way it is longer.
  if (inRow && inCol) inRow = rows.full >= cols.full;
  bool left = false, right = false, up = false, down = false;
  if (inRow) {
    left = minX < midX;
    right = maxX >= midX;
  } else if (inCol) {
    up = minY < midY;
    down = maxY >= midY;
  } else {
    left = minX < cols.lo;
    right = maxX > cols.hi;
    up = minY < rows.lo;
    down = maxY > rows.hi;
  }
  return result(BoxChar(left, right, up, down));
}

// A fill pattern: two colours that alternate finely across and down, and
// repeat every eight pixel rows as the 8 × 8 fill masks do; a lone line or a
// coarse shape does neither. `ink` is the rarer of the two.
struct Pattern {
  int ink = -1, paper = -1;
  int inkPixels = 0, pixels = 0;
};

std::optional<Pattern> FindPattern(const CellPixels& c) {
  // Changes of colour between neighbours, across and down, per pair of colours.
  std::array<int, 256> across{}, down{};
  const auto pair = [](int p, int q) { return static_cast<size_t>(std::min(p, q) * 16 + std::max(p, q)); };
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const int p = c.At(x, y);
      if (x + 1 < c.w && c.At(x + 1, y) != p) ++across[pair(p, c.At(x + 1, y))];
      if (y + 1 < c.h && c.At(x, y + 1) != p) ++down[pair(p, c.At(x, y + 1))];
    }
  size_t most = 0;
  for (size_t k = 1; k < 256; ++k)
    if (across[k] + down[k] > across[most] + down[most]) most = k;
  if (across[most] + down[most] == 0) return std::nullopt;
  const int a = static_cast<int>(most / 16), b = static_cast<int>(most % 16);
  const auto inPattern = [&](int p) { return p == a || p == b; };
  int n = 0, aPixels = 0;
  for (int i = 0; i < c.w * c.h; ++i) {
    const int p = c.px[static_cast<size_t>(i)];
    n += inPattern(p);
    aPixels += p == a;
  }
  // A coarse shape changes colour about once a row and once a column; a
  // pattern at least every eight pixels of it, both ways.
  if (across[most] * 8 < n || down[most] * 8 < n) return std::nullopt;
  int pairs = 0, same = 0;
  for (int y = 0; y + 8 < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (inPattern(c.At(x, y)) && inPattern(c.At(x, y + 8))) {
        ++pairs;
        same += c.At(x, y) == c.At(x, y + 8);
      }
  if (same * 10 < pairs * 9) return std::nullopt;
  if (2 * aPixels <= n) return Pattern{a, b, aPixels, n};
  return Pattern{b, a, n - aPixels, n};
}

int ColourDistance(Adapter a, int p, int q) { return Distance(PaletteColour(a, p), PaletteColour(a, q)); }

// Pictures: each quadrant shows the second colour when most of its pixels are
// nearer to it than to the most frequent colour.
Cell AsPicture(Adapter adapter, const CellPixels& c) {
  static constexpr char32_t kQuadrants[16] = {
      // index: top-left | top-right << 1 | bottom-left << 2 | bottom-right << 3
      U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛', U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█',
  };
  const Palette colours = CountColours(c);
  const int major = colours.major, second = colours.second;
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
        if (ColourDistance(adapter, p, second) < ColourDistance(adapter, p, major)) ++votes;
      }
    if (2 * votes > total) mask |= 1 << q;
  }
  return {kQuadrants[mask], static_cast<uint8_t>(second), static_cast<uint8_t>(major)};
}

// A cell mostly of a fill pattern is a shade of its ink on its paper, light
// (░) or medium (▒) by how much of it is ink; the ink is the rarer colour, so
// a denser pattern is the lighter shade of the other colour. Less of a
// pattern is part of a picture, drawn in its ink.
Cell AsPatternOrPicture(Adapter adapter, const CellPixels& c) {
  const std::optional<Pattern> pattern = FindPattern(c);
  if (!pattern) return AsPicture(adapter, c);
  if (2 * pattern->pixels > c.w * c.h)
    return {3 * pattern->inkPixels < pattern->pixels ? U'░' : U'▒', static_cast<uint8_t>(pattern->ink),
            static_cast<uint8_t>(pattern->paper)};
  CellPixels inked = c;
  for (uint8_t& p : inked.px)
    if (p == pattern->paper) p = static_cast<uint8_t>(pattern->ink);
  return AsPicture(adapter, inked);
}

Cell Recognise(Adapter adapter, const CellPixels& c) {
  // Most cells are of one colour; tell them without branching per pixel.
  uint8_t differs = 0;
  for (int i = 0; i < c.w * c.h; ++i) differs |= static_cast<uint8_t>(c.px[static_cast<size_t>(i)] ^ c.px[0]);
  if (differs == 0) return {U' ', c.px[0], c.px[0]};
  Cell cell;
  if (AsGlyph(c, LeftEdge::kOwn, cell)) return cell;
  const LeftEdge edge = LeftEdgeOf(c);
  if (edge != LeftEdge::kOwn && AsGlyph(c, edge, cell)) return cell;
  // Bars and windows reach one pixel past their last cell, so a neighbour's
  // colour in the cell's left column or top row says nothing about the cell.
  CellPixels core{c.w - 1, c.h - 1, {}};
  for (int y = 1; y < c.h; ++y)
    for (int x = 1; x < c.w; ++x) core.px[static_cast<size_t>((y - 1) * core.w + x - 1)] = static_cast<uint8_t>(c.At(x, y));
  const Palette inner = CountColours(core);
  if (inner.count == 1) return {U' ', static_cast<uint8_t>(inner.major), static_cast<uint8_t>(inner.major)};
  if (inner.count == 2 && AsLine(core, inner.major, inner.second, cell)) return cell;
  return AsPatternOrPicture(adapter, c);
}

}  // namespace

Cell RecogniseCell(const Graphics& g, int column, int row) { return Recognise(g.adapter(), Grab(g, column, row)); }

size_t CellGrid::PixelsHash::operator()(const Pixels& p) const {
  uint64_t h = 0;
  for (const uint64_t w : p.words) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  return static_cast<size_t>(h);
}

Cell CellGrid::Read(const Graphics& g, int column, int row) {
  const CellPixels c = Grab(g, column, row);
  Pixels key{};
  static_assert(sizeof c.px < sizeof key.words);
  std::memcpy(key.words.data(), c.px.data(), sizeof c.px);
  key.words.back() |= static_cast<uint64_t>(c.w) << 56;  // a Hercules cell is wider
  const auto it = known_.find(key);
  if (it != known_.end()) return it->second;
  // Screens repeat a few hundred cells; a sketch may add more, but never many.
  if (known_.size() >= 8192) known_.clear();
  return known_[key] = Recognise(g.adapter(), c);
}

namespace {

// The cell nearest to a pixel position, the glyph's place in a cell being `offset`.
int NearestCell(int pixel, int offset, int size, int cells) {
  const int shifted = pixel - offset + size / 2;
  const int cell = shifted >= 0 ? shifted / size : -((size - 1 - shifted) / size);
  return std::clamp(cell, 0, cells - 1);
}

// A label still shows when its glyphs' pixels keep its colour and the
// pixels that stood apart from them still do; then it stands in the cells
// nearest to it, on the colour most of those have, over what they showed.
void PutLabel(const Graphics& g, const TextLabel& label, std::array<Cell, 80 * 25>& cells) {
  std::array<int, 16> around{};
  for (size_t k = 0; k < label.text.size(); ++k) {
    const auto code = static_cast<unsigned char>(label.text[k]);
    for (int row = -kAccentRows; row < 8; ++row) {
      const unsigned lit = GlyphRow(code, row);
      const unsigned apart = label.apart[k][static_cast<size_t>(row + kAccentRows)];
      for (int col = 0; col < 8; ++col) {
        const int p = g.Pixel(label.x + 8 * static_cast<int>(k) + col, label.y + row);
        const unsigned bit = 0x80u >> col;
        if ((lit & bit) && p != label.colour) return;
        if (apart & bit) {
          if (p == label.colour) return;
          ++around[static_cast<size_t>(p)];
        }
      }
    }
  }
  const auto background = static_cast<uint8_t>(std::max_element(around.begin(), around.end()) - around.begin());
  if (around[background] == 0) return;
  const int row = NearestCell(label.y, 3, g.CellHeight(), 25);
  const int first = NearestCell(label.x, g.CellWidth() > 8 ? 1 : 0, g.CellWidth(), 80);
  for (size_t k = 0; k < label.text.size() && first + static_cast<int>(k) < 80; ++k) {
    const auto code = static_cast<unsigned char>(label.text[k]);
    if (code == ' ') continue;
    cells[static_cast<size_t>(row * 80 + first) + k] = {kKamenicky[code], static_cast<uint8_t>(label.colour),
                                                         background};
  }
}

}  // namespace

bool CellGrid::Update(const Graphics& g) {
  changedRows_ = 0;
  if (!first_ && g.Stamp() == seen_) return false;
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column)
      if (first_ || g.CellStamp(column, row) > seen_)
        read_[static_cast<size_t>(row * 80 + column)] = Read(g, column, row);
  std::array<Cell, 80 * 25> shown = read_;
  for (const TextLabel& label : g.Labels()) PutLabel(g, label, shown);
  for (size_t i = 0; i < shown.size(); ++i)
    if (first_ || !(shown[i] == cells_[i])) changedRows_ |= 1u << (i / 80);
  cells_ = shown;
  first_ = false;
  seen_ = g.Stamp();
  return changedRows_ != 0;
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
