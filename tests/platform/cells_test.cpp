#include "platform/cells.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/graphics.h"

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
