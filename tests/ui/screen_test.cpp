/*
 * Checks window drawing by reading single pixels, and text by reading cells back from a snapshot.
 * The HeadlessRun has to come first in a test: it supplies the screen, starts without windows and,
 * through its adapter, decides the cell size, 8 by 14 pixels unless Hercules is asked for.
 * Expected positions are cell arithmetic: column n starts at pixel 8n, row n at pixel 14n, and a
 * client area begins one cell inside its window. The tests share the global topWindow, windowCount
 * and drawing colour, so the order of calls within a test matters.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/graphics.h"
#include "tests/support/headless.h"

namespace {

using platform::Gfx;
using testing_support::HeadlessRun;

// Sets every pixel of its 8 by 8 glyph, so any pixel read inside the glyph area must have the text
// colour.
constexpr char kFullBlock[] = "\xDB";

TEST(WindowTest, FrameRunsThroughBorderCellCentresAndClientIsInside) {
  HeadlessRun run("");
  ui::OpenWindow(2, 3, 20, 10, "", ui::desktopColours);
  const auto& c = ui::desktopColours;
  // Frame corners at the centres of the border cells.
  EXPECT_EQ(Gfx().Pixel(8 * 2 + 4, 14 * 3 + 7), c.frame);
  EXPECT_EQ(Gfx().Pixel(8 * 21 - 4, 14 * 11 - 7), c.frame);
  EXPECT_EQ(Gfx().Pixel(8 * 2 + 3, 14 * 3 + 7), c.background);
  // The window's rectangle reaches one pixel past its last cell; beyond is untouched.
  EXPECT_EQ(Gfx().Pixel(8 * 21, 14 * 11), c.background);
  EXPECT_EQ(Gfx().Pixel(8 * 21 + 1, 14 * 11), 0);
  const platform::Rect v = Gfx().Viewport();
  EXPECT_EQ(v.x1, 8 * 3);
  EXPECT_EQ(v.y1, 14 * 4);
  EXPECT_EQ(v.x2, 8 * 20);
  EXPECT_EQ(v.y2, 14 * 10);
  // Drawing is clipped to the client area.
  ui::WriteAt(17, 0, "xxxxxxxx");
  // The client area is 17 cells wide, columns 3 to 19, so column 17 is the first one past it.
  // Unclipped text would run over the right frame line at pixel 164.
  EXPECT_EQ(Gfx().Pixel(8 * 21 - 4, 14 * 4 + 5), c.frame);
}

TEST(WindowTest, TitleIsCentredOnTheTopFrameLine) {
  HeadlessRun run("");
  ui::OpenWindow(10, 2, 29, 8, " Ab ", ui::menuColours);  // 20 cells wide, title of 4
  // (20 - 4) / 2 = 8 cells lie to the left of the title. Its bar has the frame colour, so pixel
  // row 1 of the cell, well above the frame line in row 7, shows where the bar begins.
  const int left = 8 * (10 + 8);
  EXPECT_EQ(Gfx().Pixel(left, 14 * 2 + 1), ui::menuColours.frame);
  EXPECT_EQ(Gfx().Pixel(left - 1, 14 * 2 + 1), ui::menuColours.background);
  EXPECT_EQ(ui::topWindow->title, " Ab ");
  ui::SetTitle("");
  EXPECT_EQ(Gfx().Pixel(left, 14 * 2 + 1), ui::menuColours.background);
  EXPECT_EQ(Gfx().Pixel(left, 14 * 2 + 7), ui::menuColours.frame);
}

TEST(WriteColouredTest, FillsRowsOneToThirteenAndDrawsTheGlyphFromRowThree) {
  HeadlessRun run("");
  ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
  // Client cell (4, 2) is screen cell (5, 3), because the frame takes column 0 and row 0. The last
  // two arguments are the bar colour and then the glyph colour.
  ui::WriteColoured(4, 2, kFullBlock, 2, 14);
  const int x = 8 * 5, y = 14 * 3;
  EXPECT_EQ(Gfx().Pixel(x, y), ui::desktopColours.background) << "top pixel row untouched";
  for (int row = 1; row < 14; ++row) {
    const bool glyph = row >= 3 && row < 11;
    EXPECT_EQ(Gfx().Pixel(x, y + row), glyph ? 14 : 2) << row;
    EXPECT_EQ(Gfx().Pixel(x + 8, y + row), 2) << "the bar reaches one pixel past the text";
  }
}

TEST(WriteColouredTest, HerculesCellsAreNinePixelsWithTheGlyphOneToTheRight) {
  HeadlessRun run("", platform::Adapter::Hercules);
  EXPECT_EQ(ui::cellWidth, 9);
  EXPECT_EQ(ui::cellHeight, 14);
  ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
  ui::WriteAt(0, 0, std::string(kFullBlock) + kFullBlock);
  const int y = 14 + 3;
  // Two adjacent blocks show that the empty column 0 comes back in every cell: the second starts
  // at pixel 18 and has its glyph in 19 to 26.
  for (int k = 0; k < 2; ++k) {
    const int x = 9 * (1 + k);
    EXPECT_EQ(Gfx().Pixel(x, y), 0) << k;
    for (int col = 1; col <= 8; ++col) EXPECT_EQ(Gfx().Pixel(x + col, y), 7) << k << ":" << col;
  }
}

TEST(MessageBoxTest, BoxGeometryFollowsTheTextLength) {
  struct Case {
    int length, x1, x2, promptColumn;
  };
  // Ten letters give a box of 32 cells, wide enough for the 27-cell prompt. With 71 letters it
  // grows to 78 cells, 0 to 77, and the prompt moves from column 2 to 25 to stay in the middle.
  for (const Case& c : {Case{10, 23, 54, 2}, Case{71, 0, 77, 25}}) {
    HeadlessRun run("snap");
    ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
    const std::string text(static_cast<size_t>(c.length), 'x');
    EXPECT_EQ(run.Run([&] { ui::MessageBox(text); }), 3);
    // The box must still be open after Run, since its corners are read from topWindow.
    ASSERT_TRUE(ui::topWindow);
    EXPECT_EQ(ui::topWindow->x1, c.x1);
    EXPECT_EQ(ui::topWindow->y1, 17);
    EXPECT_EQ(ui::topWindow->x2, c.x2);
    EXPECT_EQ(ui::topWindow->y2, 20);
    EXPECT_EQ(testing_support::Cells(run.Line(0, 18), static_cast<size_t>(c.x1 + 3), static_cast<size_t>(c.length)),
              text);
    EXPECT_EQ(testing_support::Cells(run.Line(0, 19), static_cast<size_t>(c.x1 + 1 + c.promptColumn), 27),
              "Stiskni libovolnou klávesu.");
    EXPECT_EQ(testing_support::Cells(run.Line(0, 17), static_cast<size_t>(c.x1 + (c.x2 + 1 - c.x1 - 7) / 2), 7),
              " POZOR ");
  }
}

TEST(WindowTest, OpeningAndClosingRestoresEveryPixel) {
  struct Case {
    int x1, y1, x2, y2;
    bool split;
  };
  for (const Case& c : {Case{21, 17, 56, 20, false}, Case{5, 3, 70, 22, true}, Case{0, 0, 78, 23, true}}) {
    HeadlessRun run("");
    ui::OpenFixedWindow(0, 0, 78, 23, " Work ", ui::desktopColours);
    ui::OpenWindow(16, 2, 63, 22, " Menu ", ui::menuColours);
    for (int row = 0; row < 19; ++row) ui::WriteColoured(0, row, " item line" + std::string(50, ' '), row == 3 ? 0 : 2, row == 3 ? 2 : 0);
    const std::vector<uint8_t> before = Gfx().Pixels();
    ui::OpenWindow(c.x1, c.y1, c.x2, c.y2, " Over ", ui::messageColours);
    // A larger window keeps what it covers as two images, so that the upper one stays below 65536
    // bytes; the small box needs just one.
    EXPECT_EQ(ui::topWindow->savedLower.has_value(), c.split);
    if (c.split) {
      EXPECT_LT(Gfx().ImageSize({0, 0, ui::topWindow->savedUpper->width - 1, ui::topWindow->savedUpper->height - 1}),
                65536u);
    }
    ui::WriteAt(1, 1, "covering text");
    // Without this check a window that drew nothing would also pass the comparison after closing.
    ASSERT_NE(Gfx().Pixels(), before);
    ui::CloseWindow();
    EXPECT_EQ(Gfx().Pixels(), before) << c.x1 << "," << c.y1;
    EXPECT_EQ(ui::windowCount, 2);
  }
}

TEST(WindowTest, CloseAndDropWithoutWindowsDoNothing) {
  HeadlessRun run("");
  ui::CloseWindow();
  ui::DropWindow();
  ui::SetTitle("x");
  ui::ClearWindow();
  EXPECT_EQ(ui::windowCount, 0);
  // The screen starts as all zeros, so a count equal to its size means that none of the four calls
  // drew anything.
  EXPECT_EQ(std::count(Gfx().Pixels().begin(), Gfx().Pixels().end(), 0), static_cast<long>(Gfx().Pixels().size()));
}

TEST(KeyHintTest, StatusLineIsRedrawnOnlyWhenASlotChanges) {
  HeadlessRun run("snap");
  ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
  ui::SetKeyHint(1, "Pomoc"_k);
  ui::SetKeyHint(2, "Rozměry vodičů"_k);
  // Reading a key lets the script reach its snap; without it there would be no snapshot 0 to look
  // at.
  run.Run([] { ui::ReadKeyCode(); });
  EXPECT_EQ(testing_support::Cells(run.Line(0, 23), 0, 31), "└─ F1-Pomoc F2-Rozměry vodičů ─");

  // Pixels alone could not show this, as drawing the same hints again would leave them equal.
  const uint64_t stamp = Gfx().Stamp();
  ui::SetKeyHint(2, "Rozměry vodičů"_k);
  ui::ClearKeyHint(5);
  EXPECT_EQ(Gfx().Stamp(), stamp) << "nothing redrawn";

  ui::ClearKeyHints();
  // The middle of row 23, the bottom border: 14 * 24 - 7 = 329. The frame line must be whole from
  // corner to corner once the hints are gone.
  const int y = 14 * 24 - 7;
  for (int x = 4; x <= 8 * 79 - 4; ++x) ASSERT_EQ(Gfx().Pixel(x, y), ui::desktopColours.frame) << x;
  EXPECT_EQ(Gfx().Pixel(100, y - 3), ui::desktopColours.background);
}

TEST(KeyHintTest, ANewTitleLeavesTheHintsReadable) {
  HeadlessRun run("snap");
  ui::OpenFixedWindow(0, 0, 78, 23, " Ab ", ui::desktopColours);
  ui::SetKeyHint(1, "Pomoc"_k);
  ui::SetKeyHint(7, "Tiskni"_k);
  const std::vector<uint8_t> before = Gfx().Pixels();
  ui::SetTitle("");
  ui::SetTitle(" Ab ");
  EXPECT_EQ(Gfx().Pixels(), before) << "the same title again draws the same frame";
  ui::SetTitle(" Parametry ");
  run.Run([] { ui::ReadKeyCode(); });
  EXPECT_EQ(testing_support::Cells(run.Line(0, 23), 0, 24), "└─ F1-Pomoc F7-Tiskni ──");
  // Centring 11 cells in 79 puts the title at column 34, so the 13 cells from 33 include a piece
  // of frame line on both sides.
  EXPECT_EQ(testing_support::Cells(run.Line(0, 0), 33, 13), "─ Parametry ─");
}

TEST(SketchTest, FillsStopAtTheWindowTextColourOnly) {
  HeadlessRun run("");
  ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
  const int ox = 8, oy = 14;
  ui::WriteAt(0, 0, "x");  // drawing colour: the text colour, which bounds fills
  ui::DrawCoilBar(100, 10, 9, 30);
  EXPECT_EQ(Gfx().Pixel(ox + 104, oy + 25), 14);
  EXPECT_EQ(Gfx().Pixel(ox + 100, oy + 25), ui::desktopColours.text);
  EXPECT_EQ(Gfx().Pixel(ox + 111, oy + 25), ui::desktopColours.background);
  ui::ClearWindow();  // drawing colour: the frame colour, which does not
  ui::DrawCoilBar(10, 10, 20, 20);
  // This point is far outside the small box at (10, 10), while (2, 2) below lies in the border
  // cell, where the viewport stops the fill.
  EXPECT_EQ(Gfx().Pixel(ox + 300, oy + 200), 14) << "the fill ran out of the box";
  EXPECT_EQ(Gfx().Pixel(2, 2), ui::desktopColours.background) << "but not out of the client area";
}

TEST(SketchTest, CruciblePartsFitTogether) {
  HeadlessRun run("");
  ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
  ui::WriteAt(0, 0, "x");  // drawing colour: the text colour
  ui::DrawCrucible(130, 90, 25, 30);
  ui::DrawMelt(130, 90, 25, 30);
  ui::DrawLid(130, 90, 25, 30);
  auto at = [](int x, int y) { return Gfx().Pixel(8 + x, 14 + y); };
  EXPECT_EQ(at(130 + 50, 90 + 100), 4) << "melt";
  EXPECT_EQ(at(130 + 50, 90 + 20), ui::desktopColours.background) << "cavity above the melt";
  // Wall: slashes, row y & 7 of pattern E0 C1 83 07 0E 1C 38 70.
  const int wy = 14 + 90 + 60, wx = 8 + 140;
  // Here wy is 164 and wx is 148, both 4 modulo 8: the row is 0E, the bit 80 >> 4 = 08 is set in
  // it, and so the pixel is 6.
  const uint8_t row = std::array<uint8_t, 8>{0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}[wy & 7];
  EXPECT_EQ(Gfx().Pixel(wx, wy), (row & (0x80 >> (wx & 7))) ? 6 : 0);
  EXPECT_EQ(at(130 + 60, 90 - 10), ui::desktopColours.background) << "the plug stays empty";
}

}  // namespace
