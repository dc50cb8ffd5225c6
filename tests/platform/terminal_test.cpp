#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <regex>
#include <optional>
#include <string>

#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/palette.h"

namespace {

using platform::ColourDepth;
using platform::Gfx;
using platform::TerminalStyle;

TEST(TerminalColourTest, CellColoursMapToTheTerminalsColours) {
  using platform::Adapter;
  struct Case {
    Adapter adapter;
    int fg, bg;
    ColourDepth depth;
    TerminalStyle style;
  };
  const Case cases[] = {
      {Adapter::Vga, 1, 14, ColourDepth::Direct, {0x0000AA, 0xFFFF55, false, false}},
      {Adapter::Vga, 0, 15, ColourDepth::Direct, {8, 0xFFFFFF, false, false}},  // 0 to 7 would be ANSI colours
      // The cube and the grey ramp; the theme-coloured first sixteen never.
      {Adapter::Vga, 1, 2, ColourDepth::Palette256, {19, 34, false, false}},
      {Adapter::Vga, 6, 0, ColourDepth::Palette256, {130, 16, false, false}},
      {Adapter::Vga, 7, 8, ColourDepth::Palette256, {248, 240, false, false}},
      {Adapter::Vga, 15, 14, ColourDepth::Palette256, {231, 227, false, false}},
      {Adapter::Hercules, 7, 0, ColourDepth::Palette256, {231, 16, false, false}},
      // ANSI order: red before blue.
      {Adapter::Vga, 1, 6, ColourDepth::Sixteen, {4, 3, false, false}},
      {Adapter::Vga, 9, 14, ColourDepth::Sixteen, {12, 11, false, false}},
      {Adapter::Vga, 15, 8, ColourDepth::Sixteen, {15, 8, false, false}},
      // Eight colours: bright text in bold, backgrounds dark.
      {Adapter::Vga, 14, 1, ColourDepth::Eight, {3, 4, true, false}},
      {Adapter::Vga, 1, 14, ColourDepth::Eight, {4, 3, false, false}},
      // Brown on yellow and yellow on brown fall on one colour: the text
      // takes the nearest that differs (red, grey); a blank needs none.
      {Adapter::Vga, 6, 14, ColourDepth::Eight, {1, 3, false, false}},
      {Adapter::Vga, 14, 6, ColourDepth::Eight, {7, 3, false, false}},
      {Adapter::Vga, 6, 6, ColourDepth::Eight, {3, 3, false, false}},
      // No colours: text on black is the reversed (the bars of menus and
      // lists), black text on a window's colour is not, else the lighter
      // background is.
      {Adapter::Vga, 2, 0, ColourDepth::None, {-1, -1, false, true}},
      {Adapter::Vga, 0, 2, ColourDepth::None, {-1, -1, false, false}},
      {Adapter::Vga, 0, 0, ColourDepth::None, {-1, -1, false, false}},
      {Adapter::Vga, 7, 1, ColourDepth::None, {-1, -1, false, false}},
      {Adapter::Vga, 1, 14, ColourDepth::None, {-1, -1, false, true}},
      {Adapter::Hercules, 7, 0, ColourDepth::None, {-1, -1, false, false}},
      {Adapter::Hercules, 0, 7, ColourDepth::None, {-1, -1, false, true}},
  };
  for (const Case& c : cases) {
    const TerminalStyle s = platform::StyleFor(c.adapter, c.fg, c.bg, c.depth);
    EXPECT_EQ(s, c.style) << c.fg << " on " << c.bg << ": got " << s.fg << "/" << s.bg << " bold " << s.bold
                          << " reverse " << s.reverse;
  }
}

// The front end on a 256-colour terminal whose output goes to a file.
class TerminalOutputTest : public testing::Test {
 protected:
  void SetUp() override { Start(25); }
  void Start(int lines) {
    frontEnd_.reset();
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
    read_ = 0;
    setenv("TERM", "xterm-256color", 1);
    setenv("LINES", std::to_string(lines).c_str(), 1);
    setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    ASSERT_NE(out_, nullptr);
    ASSERT_NE(in_, nullptr);
    Gfx().Init(platform::Adapter::Vga);
    std::string why;
    frontEnd_ = platform::TerminalFrontEnd::Start(in_, out_, why);
    ASSERT_NE(frontEnd_, nullptr) << why;
  }
  void TearDown() override {
    platform::SetFrontEnd(nullptr);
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

// How often a text occurs in another.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
  return n;
}

TEST_F(TerminalOutputTest, ARunOfTextAndBlanksTakesOneMoveAndOneChangeOfColours) {
  frontEnd_->Present();
  Sent();
  // Words with gaps on a red bar, then blanks to its end.
  Gfx().SetFillStyle(platform::kSolidFill, 4);
  Gfx().Bar(8 * 10, 14 * 7 + 1, 8 * 40 - 1, 14 * 8 - 1);
  Gfx().SetColour(14);
  Gfx().OutText(8 * 10, 14 * 7 + 3, "jedna dva  tri");
  frontEnd_->Present();
  const std::string change = Sent();
  EXPECT_EQ(Count(change, "\x1b[38;5;"), 1u) << testing::PrintToString(change);
  EXPECT_EQ(Count(change, "\x1b[48;5;"), 1u) << testing::PrintToString(change);
  EXPECT_EQ(Count(change, "H"), 1u) << testing::PrintToString(change);
  EXPECT_NE(change.find("jedna dva  tri"), std::string::npos) << testing::PrintToString(change);
}

// The cursor moves (row;column H) in a stretch of bytes.
size_t Moves(const std::string& bytes) {
  static const std::regex move("\x1b\\[[0-9]+;[0-9]+H");
  return static_cast<size_t>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), move), std::sregex_iterator()));
}

TEST_F(TerminalOutputTest, TwentyFourRowsShowRowsZeroTo23UnlessRow24IsDrawnOn) {
  Start(24);
  Gfx().SetColour(7);
  Gfx().OutText(0, 3, "T");  // row 0
  frontEnd_->Present();
  const std::string first = Sent();
  EXPECT_EQ(first.find("\x1b[25;"), std::string::npos) << "no 25th row";
  EXPECT_NE(first.find("\x1b[1;1H"), std::string::npos);

  // Something on row 24: the view moves down a row, and the whole screen goes again.
  Gfx().OutText(8 * 5, 14 * 24 + 3, "Q");
  frontEnd_->Present();
  const std::string shifted = Sent();
  const size_t row = shifted.find("\x1b[24;1H"), q = shifted.find('Q');
  ASSERT_NE(row, std::string::npos) << testing::PrintToString(shifted);
  ASSERT_NE(q, std::string::npos);
  EXPECT_GT(q, row);
  EXPECT_EQ(Moves(shifted.substr(row + 1, q - row)), 0u) << "Q on the last row, column 5";
  EXPECT_EQ(shifted.find("\x1b[25;"), std::string::npos);
  EXPECT_EQ(shifted.find('T'), std::string::npos) << "row 0 is out of view";

  // Row 24 empty again: rows 0 to 23 once more.
  Gfx().SetFillStyle(platform::kSolidFill, 0);
  Gfx().Bar(0, 14 * 24, 639, 349);
  frontEnd_->Present();
  EXPECT_NE(Sent().find('T'), std::string::npos);
}

TEST_F(TerminalOutputTest, TwentyThreeRowsAreAskedToGrow) {
  Start(23);
  Gfx().SetColour(7);
  Gfx().OutText(0, 3, "T");
  frontEnd_->Present();
  const std::string request = Sent();
  EXPECT_NE(request.find("Zvětšete terminál alespoň na 80 × 24 znaků."), std::string::npos);
  EXPECT_EQ(request.find('T'), std::string::npos);
  frontEnd_->Present();
  EXPECT_EQ(Sent(), "") << "asked once";
}

TEST_F(TerminalOutputTest, TheTerminalsCursorStandsOnTheTypingCellWhileAFormWaits) {
  platform::SetFrontEnd(frontEnd_.get());
  frontEnd_->Present();
  Sent();
  // The keyboard is /dev/null: the wait ends at once, the frame sent.
  EXPECT_THROW(platform::ReadKeyTypingAt({12, 5}), platform::ProgramEnd);
  const std::string waiting = Sent();
  EXPECT_NE(waiting.find("\x1b[6;13H"), std::string::npos) << testing::PrintToString(waiting);
  EXPECT_NE(waiting.find("\x1b[?25h"), std::string::npos) << testing::PrintToString(waiting);
  EXPECT_FALSE(platform::TypingCell().has_value());
  frontEnd_->Present();
  EXPECT_NE(Sent().find("\x1b[?25l"), std::string::npos) << "hidden when no form waits";
}

}  // namespace

// While work goes on, a key is waited for at most a while: none when nothing
// is typed, a typed key at once, a lone Esc after its sequence timeout.
TEST(TerminalKeyWithin, WaitsAtMostTheTimeGiven) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::FILE* in = fdopen(fds[0], "r");
  std::FILE* out = std::tmpfile();
  setenv("TERM", "xterm-256color", 1);
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  Gfx().Init(platform::Adapter::Vga);
  std::string why;
  auto frontEnd = platform::TerminalFrontEnd::Start(in, out, why);
  ASSERT_NE(frontEnd, nullptr) << why;
  using Clock = std::chrono::steady_clock;
  const auto waited = [&](const char* typed, std::chrono::milliseconds wait, std::optional<int>& key) {
    const ssize_t length = static_cast<ssize_t>(std::strlen(typed));
    EXPECT_EQ(write(fds[1], typed, static_cast<size_t>(length)), length);
    const auto start = Clock::now();
    key = frontEnd->ReadKeyWithin(wait);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  };
  std::optional<int> key;
  EXPECT_GE(waited("", std::chrono::milliseconds(60), key).count(), 60);
  EXPECT_FALSE(key);
  EXPECT_LT(waited("a", std::chrono::milliseconds(2000), key).count(), 1000);
  EXPECT_EQ(key, 'a');
  const auto esc = waited("\x1b", std::chrono::milliseconds(2000), key);
  EXPECT_EQ(key, platform::kEsc);
  EXPECT_GE(esc.count(), platform::KeyDecoder::kSequenceTimeout.count());
  EXPECT_LT(esc.count(), 1000);
  frontEnd.reset();
  std::fclose(out);
  std::fclose(in);
  close(fds[1]);
}
