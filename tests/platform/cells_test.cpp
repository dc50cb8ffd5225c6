#include "platform/cells.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/graphics.h"

namespace platform {
void PrintTo(const Cell& c, std::ostream* os) {
  *os << EncodeUtf8(c.ch) << " in " << int{c.fg} << " on " << int{c.bg} << (c.cursor ? ", cursor" : "");
}
}  // namespace platform

namespace {

using platform::Adapter;
using platform::Cell;
using platform::Graphics;

Graphics Blank(Adapter adapter, int colour) {
  Graphics g;
  g.Init(adapter);
  g.SetFillStyle(platform::kSolidFill, colour);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  return g;
}

TEST(CellsTest, TextCellsGiveTheirCharacterAndColours) {
  Graphics g = Blank(Adapter::Vga, 1);
  // A text background covers rows 1 to 13 only, so row 0 keeps the colour below.
  g.SetFillStyle(platform::kSolidFill, 2);
  g.Bar(8 * 3, 14 * 5 + 1, 8 * 6, 14 * 6 - 1);
  g.SetColour(14);
  g.OutText(8 * 3, 14 * 5 + 3, "Aš³"_k);
  EXPECT_EQ(platform::RecogniseCell(g, 3, 5), (Cell{U'A', 14, 2}));
  EXPECT_EQ(platform::RecogniseCell(g, 4, 5), (Cell{U'š', 14, 2}));
  EXPECT_EQ(platform::RecogniseCell(g, 5, 5), (Cell{U'³', 14, 2}));
  EXPECT_EQ(platform::RecogniseCell(g, 6, 5), (Cell{U' ', 1, 1})) << "the bar's last pixel column is not text";

  // A form's cursor line under a character (and under a blank) keeps it readable.
  g.SetFillStyle(platform::kSolidFill, 14);
  g.Bar(8 * 3 + 1, 14 * 5 + 12, 8 * 3 + 6, 14 * 5 + 12);
  g.Bar(8 * 10 + 1, 14 * 5 + 12, 8 * 10 + 6, 14 * 5 + 12);
  EXPECT_EQ(platform::RecogniseCell(g, 3, 5), (Cell{U'A', 14, 2, true}));
  EXPECT_EQ(platform::RecogniseCell(g, 10, 5), (Cell{U' ', 14, 1, true}));
  g.Bar(8 * 4 + 1, 14 * 5 + 12, 8 * 4 + 3, 14 * 5 + 12);
  EXPECT_NE(platform::RecogniseCell(g, 4, 5).ch, U'š') << "a shorter line is no cursor";

  // Hercules glyphs sit one pixel into their 9-pixel cells.
  Graphics h = Blank(Adapter::Hercules, 7);
  h.SetColour(0);
  h.OutText(9 * 2 + 1, 14 + 3, "x");
  EXPECT_EQ(platform::RecogniseCell(h, 2, 1), (Cell{U'x', 0, 7}));
}

TEST(CellsTest, OnePixelLinesGiveBoxDrawingCharacters) {
  Graphics g = Blank(Adapter::Vga, 1);
  g.SetColour(14);
  g.Rectangle(8 * 2 + 4, 14 * 2 + 7, 8 * 9 - 4, 14 * 6 - 7);  // frame of cells (2,2)-(8,5)
  g.Line(8 * 5 + 4, 14 * 2 + 7, 8 * 5 + 4, 14 * 6 - 7);        // a divider down column 5
  g.Line(8 * 20, 14 * 10 + 5, 8 * 22 + 2, 14 * 10 + 5);        // a bar ending early in cell 22
  struct Case {
    int column, row;
    char32_t ch;
  };
  for (const Case& c : {Case{2, 2, U'┌'}, Case{3, 2, U'─'}, Case{8, 2, U'┐'}, Case{2, 3, U'│'}, Case{2, 5, U'└'},
                        Case{8, 5, U'┘'}, Case{5, 2, U'┬'}, Case{5, 5, U'┴'}, Case{5, 3, U'│'}, Case{20, 10, U'─'},
                        Case{22, 10, U'╴'}})
    EXPECT_EQ(platform::RecogniseCell(g, c.column, c.row), (Cell{c.ch, 14, 1})) << c.column << "," << c.row;
}

TEST(CellsTest, PicturesGiveQuadrantBlocksInTheirTwoMainColours) {
  Graphics g = Blank(Adapter::Vga, 1);
  g.SetFillStyle(platform::kSolidFill, 4);
  g.Bar(8 * 4, 14 * 4, 8 * 4 + 3, 14 * 4 + 13);  // left half of cell (4, 4)
  g.Bar(8 * 6, 14 * 4 + 7, 8 * 6 + 7, 14 * 4 + 13);  // lower half of cell (6, 4)
  g.SetFillStyle(platform::kSolidFill, 14);
  g.Bar(8 * 6, 14 * 4 + 7, 8 * 6 + 3, 14 * 4 + 8);  // a yellow fleck, the third colour
  EXPECT_EQ(platform::RecogniseCell(g, 4, 4), (Cell{U'▌', 4, 1}));
  EXPECT_EQ(platform::RecogniseCell(g, 6, 4), (Cell{U'▄', 4, 1}));
}

// The screens' hatches: light slashes (1 pixel in 8) and slashes (3 in 8).
constexpr platform::FillMask kLightSlashes = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
constexpr platform::FillMask kSlashes = {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70};

TEST(CellsTest, FinePatternsAreShadesAndCoarseShapesStayQuadrants) {
  Graphics g = Blank(Adapter::Vga, 1);
  const auto cell = [&](int column, int row) { return platform::RecogniseCell(g, column, row); };
  g.SetFillStyle(kLightSlashes, 6);
  g.Bar(8 * 2, 14 * 2, 8 * 3 - 1, 14 * 3 - 1);
  g.SetFillStyle(kSlashes, 6);
  g.Bar(8 * 4, 14 * 2, 8 * 5 - 1, 14 * 3 - 1);
  EXPECT_EQ(cell(2, 2), (Cell{U'░', 6, 0}));
  EXPECT_EQ(cell(4, 2), (Cell{U'▒', 6, 0}));

  // A hatch over the right half of a cell, its outline just left of it: the
  // hatched half shows in the hatch's colour, as picture cells do (the
  // second colour on the most frequent).
  g.Bar(8 * 8 + 4, 14 * 2, 8 * 9 - 1, 14 * 3 - 1);
  g.SetColour(7);
  g.Line(8 * 8 + 3, 14 * 2, 8 * 8 + 3, 14 * 3 - 1);
  EXPECT_EQ(cell(8, 2), (Cell{U'▌', 1, 6}));

  // Coarse shapes of two colours are no shades: a checker of quadrants, a
  // diagonal edge, a steep lone line.
  g.SetFillStyle(platform::kSolidFill, 4);
  g.Bar(8 * 10, 14 * 2, 8 * 10 + 3, 14 * 2 + 6);
  g.Bar(8 * 10 + 4, 14 * 2 + 7, 8 * 11 - 1, 14 * 3 - 1);
  for (int y = 0; y < 14; ++y) g.Bar(8 * 12, 14 * 2 + y, 8 * 12 + y * 8 / 14, 14 * 2 + y);
  g.SetColour(4);
  g.Line(8 * 14, 14 * 2, 8 * 15 - 1, 14 * 3 - 1);
  EXPECT_EQ(cell(10, 2), (Cell{U'▚', 4, 1}));
  for (const int column : {12, 14}) {
    const char32_t ch = cell(column, 2).ch;
    EXPECT_TRUE(ch != U'░' && ch != U'▒') << column;
  }

  // Hercules cells are 9 pixels wide; the pattern still repeats every 8.
  Graphics h = Blank(Adapter::Hercules, 0);
  h.SetFillStyle(kSlashes, 7);
  h.Bar(9 * 3, 14 * 3, 9 * 4 - 1, 14 * 4 - 1);
  EXPECT_EQ(platform::RecogniseCell(h, 3, 3), (Cell{U'▒', 7, 0}));
}

TEST(CellsTest, TicksAcrossALineAreJunctionsAndArrowheadsArrows) {
  Graphics g = Blank(Adapter::Vga, 1);
  // A chart scale: "-", "+" and ">" on one row, a line drawn through them
  // on the bars of "-" and "+".
  g.SetColour(7);
  g.OutText(8 * 1, 14 * 4 + 3, "-+-+>");
  g.Line(8 * 1, 14 * 4 + 6, 8 * 5 + 5, 14 * 4 + 6);
  // Ticks hanging from a line only below, or only above it.
  g.Line(8 * 10, 14 * 4 + 6, 8 * 14 - 1, 14 * 4 + 6);
  g.Line(8 * 11 + 3, 14 * 4 + 6, 8 * 11 + 3, 14 * 4 + 9);
  g.Line(8 * 12 + 3, 14 * 4 + 3, 8 * 12 + 3, 14 * 4 + 6);
  // The same arrowheads pointing left and down.
  g.OutText(8 * 20, 14 * 4 + 3, "<");
  g.Line(8 * 20, 14 * 4 + 6, 8 * 22, 14 * 4 + 6);
  g.Line(8 * 30 + 3, 14 * 4, 8 * 30 + 3, 14 * 4 + 9);
  g.Line(8 * 30, 14 * 4 + 6, 8 * 30 + 3, 14 * 4 + 9);
  g.Line(8 * 30 + 6, 14 * 4 + 6, 8 * 30 + 3, 14 * 4 + 9);
  struct Case {
    int column;
    char32_t ch;
  };
  for (const Case& c : {Case{1, U'─'}, Case{2, U'┼'}, Case{4, U'┼'}, Case{5, U'→'}, Case{11, U'┬'}, Case{12, U'┴'},
                        Case{20, U'←'}, Case{30, U'↓'}})
    EXPECT_EQ(platform::RecogniseCell(g, c.column, 4), (Cell{c.ch, 7, 1})) << c.column;
}

TEST(CellsTest, ABoxsOverhangIsNotTheNextCellsContent) {
  struct Case {
    Adapter adapter;
    int background, text, box;
  };
  for (const Case& c : {Case{Adapter::Vga, 1, 14, 4}, Case{Adapter::Hercules, 0, 7, 7}}) {
    SCOPED_TRACE(c.adapter == Adapter::Vga ? "vga" : "hercules");
    Graphics g = Blank(c.adapter, c.background);
    const int w = g.CellWidth(), gx = w > 8 ? 1 : 0;
    g.SetColour(c.text);
    g.OutText(w * 6 + gx, 14 * 5 + 3, "7");
    g.OutText(w * 6 + gx, 14 * 6 + 3, "0");
    // A box over cells 2 to 5 of rows 3 to 5: its background reaches one
    // pixel into column 6 and row 6, over the digits.
    g.SetFillStyle(platform::kSolidFill, c.box);
    g.Bar(w * 2, 14 * 3, w * 6, 14 * 6);
    const auto text = static_cast<uint8_t>(c.text), background = static_cast<uint8_t>(c.background);
    EXPECT_EQ(platform::RecogniseCell(g, 6, 5), (Cell{U'7', text, background}));
    EXPECT_EQ(platform::RecogniseCell(g, 6, 6), (Cell{U'0', text, background}));
    EXPECT_EQ(platform::RecogniseCell(g, 6, 4), (Cell{U' ', background, background}));
  }
}

// A text on its own background as the screens write it: the background from
// the cells' second pixel row to their last and one pixel column past the last
// cell; a Hercules glyph one pixel into its 9-pixel cell.
void Write(Graphics& g, int column, int row, std::string_view text, int background, int colour) {
  const int w = g.CellWidth(), h = g.CellHeight(), length = static_cast<int>(text.size());
  g.SetFillStyle(platform::kSolidFill, background);
  g.Bar(w * column, h * row + 1, w * (column + length), h * (row + 1) - 1);
  g.SetColour(colour);
  for (int k = 0; k < length; ++k) g.OutText(w * (column + k) + (w > 8 ? 1 : 0), h * row + 3, text.substr(k, 1));
}

// An accented capital is its capital whole, as tall, with the accent in the
// two pixel rows above, so that "Účiník" is not read as "účiník" in the
// window on either adapter; the terminal reads it back as itself.
TEST(CellsTest, AnAccentedCapitalStandsAsTallAsItsCapitalUnderItsAccent) {
  const std::string_view accented = "ČĎŤĚĹÍÄÁÉŽÓÚÖÜŠÝŘŇŮÔŔ"_k, plain = "CDTELIAAEZOUOUSYRNUOR";
  const std::u32string read = U"ČĎŤĚĹÍÄÁÉŽÓÚÖÜŠÝŘŇŮÔŔ";
  for (const Adapter adapter : {Adapter::Vga, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Vga ? "vga" : "hercules");
    Graphics g = Blank(adapter, 0);
    const int background = adapter == Adapter::Vga ? 1 : 0, ink = adapter == Adapter::Vga ? 15 : 7;
    Write(g, 0, 4, accented, background, ink);
    Write(g, 0, 8, plain, background, ink);
    // A cell's pixel rows as text, lit or not, from the cell's top.
    const auto rows = [&](int column, int row) {
      std::vector<std::string> out;
      for (int y = 0; y < g.CellHeight(); ++y) {
        std::string line;
        for (int x = 0; x < g.CellWidth(); ++x)
          line += g.Pixel(column * g.CellWidth() + x, row * g.CellHeight() + y) == ink ? 'X' : '.';
        out.push_back(line);
      }
      return out;
    };
    for (size_t k = 0; k < plain.size(); ++k) {
      const int column = static_cast<int>(k);
      const std::vector<std::string> capital = rows(column, 4), base = rows(column, 8);
      // Glyph rows 0 to 7 are cell rows 3 to 10; the accent is in rows 1 and 2.
      EXPECT_EQ(std::vector(capital.begin() + 3, capital.end()), std::vector(base.begin() + 3, base.end()))
          << plain[k] << ": the capital's own rows";
      EXPECT_NE(capital[1] + capital[2], std::string(2 * static_cast<size_t>(g.CellWidth()), '.')) << plain[k];
      EXPECT_EQ(capital[0], std::string(static_cast<size_t>(g.CellWidth()), '.')) << "the cell's top row stays free";
      EXPECT_EQ(platform::RecogniseCell(g, column, 4), (Cell{read[k], static_cast<uint8_t>(ink),
                                                             static_cast<uint8_t>(background)}))
          << plain[k];
    }
  }
}

TEST(CellsTest, ATextBesideAValuesBarKeepsItsFirstCharacter) {
  struct Case {
    const char* name;
    Adapter adapter;
    int background, text;
    int bar, value;  // the value's background and its digits' colour
  };
  const Case cases[] = {
      {"vga, a value on the window's background", Adapter::Vga, 1, 14, 1, 15},
      {"vga, the form's current field", Adapter::Vga, 1, 14, 15, 1},
      {"vga, a bar in the text's own colour", Adapter::Vga, 1, 14, 14, 1},
      {"hercules, a value on the window's background", Adapter::Hercules, 0, 7, 0, 7},
      {"hercules, the form's current field", Adapter::Hercules, 0, 7, 7, 0},
  };
  // Labels whose first glyph starts in its left pixel column.
  const std::string_view labels[] = {"e3", "Odchylka", "m3", "Čas"_k, "kW"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g = Blank(c.adapter, c.background);
    for (int k = 0; k < 5; ++k) {
      const int row = 2 + k;
      const std::string_view label = labels[static_cast<size_t>(k)];
      Write(g, 10, row, label, c.background, c.text);
      Write(g, 6, row, "12.5", c.bar, c.value);  // drawn after, as a form redraws its fields
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(platform::RecogniseCell(g, 6 + i, row),
                  (Cell{static_cast<char32_t>("12.5"[i]), static_cast<uint8_t>(c.value), static_cast<uint8_t>(c.bar)}))
            << label;
      for (size_t i = 0; i < label.size(); ++i)
        EXPECT_EQ(platform::RecogniseCell(g, 10 + static_cast<int>(i), row),
                  (Cell{platform::kKamenicky[static_cast<uint8_t>(label[i])], static_cast<uint8_t>(c.text),
                        static_cast<uint8_t>(c.background)}))
            << label << " " << i;
    }
  }
}

TEST(CellsTest, PicturesBesideAValuesBarStayPictures) {
  Graphics g = Blank(Adapter::Vga, 1);
  const auto cell = [&](int column) { return platform::RecogniseCell(g, column, 4); };
  const auto glyph = [&](int column, std::string_view text) { g.OutText(8 * column, 14 * 4 + 3, text); };
  g.SetColour(4);
  glyph(10, "\xDC");  // ▄ and ░ drawn as glyphs
  glyph(14, "\xB0");
  g.Line(8 * 18 + 1, 14 * 4 + 6, 8 * 18 + 7, 14 * 4 + 6);  // a sketch line on the row of ─, from pixel 1
  g.SetFillStyle(platform::kSolidFill, 4);
  g.Bar(8 * 22 + 4, 14 * 4 + 1, 8 * 22 + 7, 14 * 4 + 13);  // the right half of a cell
  g.SetColour(14);
  glyph(26, "e");  // with a line too short for a cursor under it
  g.Line(8 * 26 + 1, 14 * 4 + 12, 8 * 26 + 3, 14 * 4 + 12);
  glyph(30, "e");  // with a speck of a third colour
  g.PutPixel(8 * 30 + 6, 14 * 4 + 12, 4);
  glyph(34, "e");  // with the form's cursor line under it
  g.Line(8 * 34 + 1, 14 * 4 + 12, 8 * 34 + 6, 14 * 4 + 12);
  for (const int column : {10, 14, 18, 22, 26, 30, 34}) Write(g, column - 3, 4, "1.5", 1, 15);
  glyph(38, "e");  // erased at one pixel of its left column only, by no bar
  g.PutPixel(8 * 38, 14 * 4 + 3 + 4, 1);

  EXPECT_NE(cell(10).ch, U'▄') << "a block is a picture";
  EXPECT_NE(cell(14).ch, U'░') << "a shade is a picture";
  EXPECT_EQ(cell(18), (Cell{U'─', 4, 1}));
  EXPECT_EQ(cell(22), (Cell{U'▐', 4, 1}));
  EXPECT_NE(cell(26).ch, U'e');
  EXPECT_NE(cell(30).ch, U'e');
  EXPECT_EQ(cell(34), (Cell{U'e', 14, 1, true}));
  EXPECT_NE(cell(38).ch, U'e');

  // A Hercules glyph starts clear of the bar: one that lost its left pixel
  // column lost it to something else.
  Graphics h = Blank(Adapter::Hercules, 0);
  h.SetColour(7);
  h.OutText(9 * 5 + 1, 14 * 4 + 3, "e");
  h.SetColour(0);
  h.Line(9 * 5 + 1, 14 * 4 + 1, 9 * 5 + 1, 14 * 4 + 13);
  Write(h, 2, 4, "1.5", 0, 7);
  EXPECT_NE(platform::RecogniseCell(h, 5, 4).ch, U'e');
}

TEST(CellsTest, GridRecognisesOnlyChangedCellsAndWritesTextAndAttributes) {
  Graphics g = Blank(Adapter::Vga, 0);
  platform::CellGrid grid;
  EXPECT_TRUE(grid.Update(g));
  EXPECT_FALSE(grid.Update(g));
  g.SetFillStyle(platform::kSolidFill, 2);
  g.Bar(8 * 79, 14 * 24 + 1, 8 * 80 - 1, 14 * 25 - 1);
  g.SetColour(15);
  g.OutText(8 * 79, 14 * 24 + 3, "\x9F");  // ť
  EXPECT_TRUE(grid.Update(g));
  const std::string text = grid.Text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(text.substr(text.size() - 4), std::string(" ") + "ť\n");
  const std::string attributes = grid.Attributes();
  EXPECT_EQ(attributes.size(), 25u * 161u);
  EXPECT_EQ(attributes.substr(attributes.size() - 5), "00f2\n");
}

}  // namespace

namespace {

// A label drawn off the grid stands in its nearest cells over the picture
// under it, while its pixels show; a box over it hides it, and putting back
// what the box covered shows it again.
TEST(CellsTest, ALabelOffTheGridStandsInItsNearestCellsWhileItShows) {
  for (const Adapter adapter : {Adapter::Vga, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Vga ? "vga" : "hercules");
    const bool vga = adapter == Adapter::Vga;
    const int background = vga ? 1 : 0;
    Graphics g = Blank(adapter, background);
    const int w = g.CellWidth(), h = g.CellHeight();
    g.SetColour(7);
    g.Line(w * 10, h * 6 + 2, w * 14, h * 6 + 9);  // a stroke of the picture under the label
    // Six pixels right of and eight down from the glyph place of cell (10, 5):
    // nearest to (11, 6) and on.
    g.OutText(w * 10 + 6 + (vga ? 0 : 1), h * 5 + 3 + 8, "d1v");
    platform::CellGrid grid;
    grid.Update(g);
    const auto text = [&](int column, int row, int n) {
      std::string out;
      for (int k = 0; k < n; ++k) out += platform::EncodeUtf8(grid.At(column + k, row).ch);
      return out;
    };
    EXPECT_EQ(text(11, 6, 4), "d1v ") << text(10, 5, 5);
    EXPECT_EQ(grid.At(11, 6), (Cell{U'd', 7, static_cast<uint8_t>(background)})) << "in its colour on the background";
    const platform::Rect box{w * 11, h * 6, w * 13 - 1, h * 7 - 1};
    const platform::Image under = g.GetImage(box);
    g.SetFillStyle(platform::kSolidFill, vga ? 4 : 7);
    g.Bar(box.x1, box.y1, box.x2, box.y2);
    grid.Update(g);
    EXPECT_EQ(text(10, 6, 5).find("d1v"), std::string::npos) << "covered";
    g.PutImage(box.x1, box.y1, under);
    EXPECT_TRUE(grid.Update(g));
    EXPECT_EQ(text(11, 6, 4), "d1v ");
    g.ClearDevice();
    EXPECT_TRUE(g.Labels().empty());
  }
}

}  // namespace
