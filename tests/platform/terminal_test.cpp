#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/palette.h"

namespace {

using platform::ColourDepth;
using platform::Gfx;
using platform::TerminalStyle;

constexpr platform::Rgb kBlack{0, 0, 0}, kBlue{0, 0, 0xAA}, kGreen{0, 0xAA, 0}, kBrown{0xAA, 0x55, 0},
    kLightGrey{0xAA, 0xAA, 0xAA}, kDarkGrey{0x55, 0x55, 0x55}, kLightBlue{0x55, 0x55, 0xFF}, kYellow{0xFF, 0xFF, 0x55},
    kWhite{0xFF, 0xFF, 0xFF};

TEST(TerminalColourTest, EgaColoursMapToTheTerminalsColours) {
  struct Case {
    platform::Rgb fg, bg;
    ColourDepth depth;
    TerminalStyle style;
  };
  const Case cases[] = {
      {kBlue, kYellow, ColourDepth::Direct, {0x0000AA, 0xFFFF55, false, false}},
      {kBlack, kWhite, ColourDepth::Direct, {8, 0xFFFFFF, false, false}},  // 0 to 7 would be ANSI colours
      // The cube and the grey ramp; the theme-coloured first sixteen never.
      {kBlue, kGreen, ColourDepth::Palette256, {19, 34, false, false}},
      {kBrown, kBlack, ColourDepth::Palette256, {130, 16, false, false}},
      {kLightGrey, kDarkGrey, ColourDepth::Palette256, {248, 240, false, false}},
      {kWhite, kYellow, ColourDepth::Palette256, {231, 227, false, false}},
      // ANSI order: red before blue.
      {kBlue, kBrown, ColourDepth::Sixteen, {4, 3, false, false}},
      {kLightBlue, kYellow, ColourDepth::Sixteen, {12, 11, false, false}},
      {kWhite, kDarkGrey, ColourDepth::Sixteen, {15, 8, false, false}},
      {kYellow, kBlue, ColourDepth::Eight, {3, 4, true, false}},
      {kBlue, kYellow, ColourDepth::Eight, {4, 3, false, false}},  // a bright background goes dark
      {kBlack, kWhite, ColourDepth::None, {-1, -1, false, true}},
      {kWhite, kBlack, ColourDepth::None, {-1, -1, false, false}},
  };
  for (const Case& c : cases) {
    const TerminalStyle s = platform::StyleFor(c.fg, c.bg, c.depth);
    EXPECT_EQ(s, c.style) << "got " << s.fg << "/" << s.bg << " bold " << s.bold << " reverse " << s.reverse;
  }
}

// The front end on a 256-colour terminal whose output goes to a file.
class TerminalOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TERM", "xterm-256color", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    ASSERT_NE(out_, nullptr);
    ASSERT_NE(in_, nullptr);
    Gfx().Init(platform::Adapter::Vga);
    frontEnd_ = platform::TerminalFrontEnd::Start(in_, out_);
    ASSERT_NE(frontEnd_, nullptr);
  }
  void TearDown() override {
    frontEnd_.reset();
    std::fclose(out_);
    std::fclose(in_);
  }

  // What the terminal was sent since the last call.
  std::string Sent() {
    std::fflush(out_);
    struct stat st {};
    fstat(fileno(out_), &st);
    std::string bytes(static_cast<size_t>(st.st_size) - read_, '\0');
    std::fseek(out_, static_cast<long>(read_), SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), out_));
    read_ = static_cast<size_t>(st.st_size);
    return bytes;
  }

  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  size_t read_ = 0;
  std::unique_ptr<platform::TerminalFrontEnd> frontEnd_;
};

TEST_F(TerminalOutputTest, OnlyChangedCellsAreSent) {
  Gfx().SetColour(7);
  for (int row = 0; row < 25; ++row) Gfx().OutText(0, 14 * row + 3, std::string(80, 'x'));
  frontEnd_->Present();
  const std::string full = Sent();
  EXPECT_GT(full.size(), 2000u);

  // A new glyph in a new colour in one cell.
  Gfx().SetFillStyle(platform::kSolidFill, 0);
  Gfx().Bar(8 * 40, 14 * 12, 8 * 41 - 1, 14 * 13 - 1);
  Gfx().SetColour(14);
  Gfx().OutText(8 * 40, 14 * 12 + 3, "\x9F");  // ť
  frontEnd_->Present();
  const std::string change = Sent();
  EXPECT_NE(change.find("\xC5\xA5"), std::string::npos) << testing::PrintToString(change);
  EXPECT_NE(change.find("38;5;227"), std::string::npos) << testing::PrintToString(change);
  EXPECT_LT(change.size(), 80u) << testing::PrintToString(change);  // a move, the colours, the letter, a reset

  frontEnd_->Present();
  EXPECT_EQ(Sent(), "");

  frontEnd_->Redraw();
  EXPECT_GT(Sent().size(), 2000u);
}

}  // namespace
