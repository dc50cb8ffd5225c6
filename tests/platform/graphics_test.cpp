/*
 * Draws small pictures on a fresh Graphics and reads single pixels back, with coordinates worked
 * out by hand. Each test calls Init first, which chooses the adapter, then sets colours, patterns
 * or a viewport before it draws. Drawing takes viewport-relative coordinates while Pixel takes
 * screen ones.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

namespace {

using platform::Adapter;
using platform::Graphics;

TEST(GraphicsTest, PatternsRepeatFromTheScreenOriginAndZeroBitsAreBlack) {
  Graphics g;
  g.Init(Adapter::Vga);
  g.SetViewport(3, 5, 100, 100);
  g.SetFillStyle({0x80, 0, 0, 0, 0, 0, 0, 0}, 6);
  g.Bar(0, 0, 20, 20);
  // The bar covers screen pixels (3,5) to (23,25), and the mask lights those where x and y are
  // both multiples of 8. Counted from the viewport's corner, the first lit pixel would be (3,5)
  // instead.
  EXPECT_EQ(g.Pixel(8, 8), 6);
  EXPECT_EQ(g.Pixel(9, 8), 0);
  EXPECT_EQ(g.Pixel(16, 16), 6);
  EXPECT_EQ(g.Pixel(8, 9), 0);
}

TEST(GraphicsTest, LinePatternRunsFromItsHighBit) {
  Graphics g;
  g.Init(Adapter::Vga);
  g.SetColour(7);
  g.SetLinePattern(0b1100111111111100);
  g.Line(0, 0, 0, 31);
  std::string seen;
  for (int y = 0; y < 32; ++y) seen += g.Pixel(0, y) ? '1' : '0';
  EXPECT_EQ(seen, "11001111111111001100111111111100");
}

TEST(GraphicsTest, FloodFillStopsAtTheBorderColourAndTheViewport) {
  Graphics g;
  g.Init(Adapter::Vga);
  g.SetColour(7);
  g.Rectangle(10, 10, 30, 30);
  g.SetColour(9);  // another colour does not bound the fill
  g.Line(11, 20, 29, 20);
  g.SetFillStyle({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 4);
  g.FloodFill(15, 15, 7);
  int red = 0, black = 0;
  // Adds one just for pixels that are 4 or 0, so any leftover of colour 9 makes the sum fall short
  // of 361. The checkerboard lights 181 of them.
  for (int y = 11; y < 30; ++y)
    for (int x = 11; x < 30; ++x) (g.Pixel(x, y) == 4 ? red : black) += g.Pixel(x, y) == 4 || g.Pixel(x, y) == 0;
  EXPECT_EQ(red + black, 19 * 19) << "both halves filled, the blue line included";
  EXPECT_GT(red, 150);
  EXPECT_EQ(g.Pixel(31, 15), 0);
  EXPECT_EQ(g.Pixel(10, 15), 7);

  g.SetViewport(100, 100, 120, 120);
  g.SetFillStyle(platform::kSolidFill, 2);
  g.FloodFill(5, 5, 7);
  EXPECT_EQ(g.Pixel(120, 120), 2);
  EXPECT_EQ(g.Pixel(121, 120), 0);
  EXPECT_EQ(g.Pixel(99, 100), 0);
}

TEST(GraphicsTest, HerculesLightsEveryColourButBlack) {
  Graphics g;
  g.Init(Adapter::Hercules);
  EXPECT_EQ(g.Width(), 720);
  EXPECT_EQ(g.Height(), 348);
  g.SetFillStyle(platform::kSolidFill, 14);
  g.Bar(0, 0, 3, 3);
  g.SetColour(4);
  g.Rectangle(10, 10, 20, 20);
  g.SetFillStyle(platform::kSolidFill, 6);
  // The border is given as 4 but its pixels read back as 7. Unless both are reduced to lit or
  // black, the fill would run through the frame and reach (25,15).
  g.FloodFill(15, 15, 4);  // the border is lit like everything else
  EXPECT_EQ(g.Pixel(1, 1), 7);
  EXPECT_EQ(g.Pixel(10, 10), 7);
  EXPECT_EQ(g.Pixel(15, 15), 7);
  EXPECT_EQ(g.Pixel(25, 15), 0);
}

TEST(GraphicsTest, ImagesComeBackExactlyAndTellTheirPlanarSize) {
  Graphics g;
  g.Init(Adapter::Vga);
  g.SetColour(5);
  g.Circle(50, 50, 20);
  EXPECT_EQ(g.Pixel(70, 50), 5);
  EXPECT_EQ(g.Pixel(50, 50 - 16), 5) << "the vertical radius follows the aspect ratio";
  const platform::Image image = g.GetImage({20, 20, 80, 80});
  const std::vector<uint8_t> before = g.Pixels();
  g.ClearDevice();
  g.PutImage(20, 20, image);
  EXPECT_EQ(g.Pixels(), before);
  // A row of 640 pixels takes 80 bytes in each of four planes, so 175 rows need 56000 bytes, plus
  // 6 more.
  EXPECT_EQ(g.ImageSize({0, 0, 639, 174}), 6u + 80u * 175u * 4u);
}

}  // namespace
