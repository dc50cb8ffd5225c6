/*
 * Checks the 8x8 bitmap font: kFont holds one glyph for each code from 0 to 255, and kAccents
 * holds the accent that goes with it. A glyph is eight row bytes, top row first, with the leftmost
 * pixel in the highest bit. Bits turns a drawing into that form, and Picture turns a glyph back
 * into a drawing for failure messages. Line and block glyphs are compared bit for bit, while
 * letters, shades and superscripts are held only to properties such as which rows are lit. The
 * tests only read the tables and share no state, so their order does not matter.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

namespace platform {
namespace {

// Eight rows of '.' and 'X', as the font itself is drawn.
Glyph Bits(const std::array<const char*, 8>& rows) {
  // Must start out blank, because the loops only switch bits on. A row drawn "....X..." becomes
  // 0x80 >> 4, which is 0x08.
  Glyph g{};
  for (size_t r = 0; r < 8; ++r)
    for (size_t c = 0; c < 8; ++c)
      if (rows[r][c] == 'X') g[r] |= static_cast<uint8_t>(0x80 >> c);
  return g;
}

// Tests the same bit order that Bits writes, so a printed glyph can be compared by eye with the
// drawings in the test cases.
std::string Picture(const Glyph& g) {
  std::string s;
  for (const uint8_t row : g) {
    for (int c = 0; c < 8; ++c) s += (row & (0x80 >> c)) ? 'X' : '.';
    s += '\n';
  }
  return s;
}

// Adds up the set bits of the eight rows, giving 0 for a blank cell and 64 for a solid one.
int LitPixels(const Glyph& g) {
  int n = 0;
  for (const uint8_t row : g) n += std::popcount(row);
  return n;
}

// The cell recogniser matches bitmaps exactly, so a repeat would make two
// codes indistinguishable on screen.
TEST(FontTest, OnlyTheThreeBlanksAreEmptyAndEveryOtherGlyphIsUnique) {
  const Glyph empty{};
  // The accent is part of the key, so two codes may share the same eight rows as long as their
  // accents differ.
  std::map<std::pair<Glyph, Accent>, int> seen;
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = kFont[static_cast<size_t>(code)];
    const bool blank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(g == empty, blank) << "code " << code;
    // The blanks would collide with each other in the map, so they are left out of the uniqueness
    // check.
    if (blank) continue;
    // emplace keeps an existing entry, so on a repeat it->second is still the first code with that
    // bitmap and the message can name both.
    const auto [it, fresh] = seen.emplace(std::pair{g, kAccents[static_cast<size_t>(code)]}, code);
    EXPECT_TRUE(fresh) << "code " << code << " repeats code " << it->second;
  }
}

TEST(FontTest, LineAndBlockGlyphsHaveTheFrameGeometry) {
  struct Case {
    int code;
    std::array<const char*, 8> rows;
  };
  // In a double corner the outer and inner lines turn at different places: in code 201 the outer
  // one turns at row 3, column 3 and the inner one at row 5, column 5. The half blocks split the
  // cell after four rows or columns, so 220 with 223, or 221 with 222, cover it exactly once.
  const Case cases[] = {
      {196, {"........", "........", "........", "........",
             "XXXXXXXX", "........", "........", "........"}},
      {179, {"....X...", "....X...", "....X...", "....X...",
             "....X...", "....X...", "....X...", "....X..."}},
      {218, {"........", "........", "........", "........",
             "....XXXX", "....X...", "....X...", "....X..."}},
      {191, {"........", "........", "........", "........",
             "XXXXX...", "....X...", "....X...", "....X..."}},
      {192, {"....X...", "....X...", "....X...", "....X...",
             "....XXXX", "........", "........", "........"}},
      {217, {"....X...", "....X...", "....X...", "....X...",
             "XXXXX...", "........", "........", "........"}},
      {195, {"....X...", "....X...", "....X...", "....X...",
             "....XXXX", "....X...", "....X...", "....X..."}},
      {197, {"....X...", "....X...", "....X...", "....X...",
             "XXXXXXXX", "....X...", "....X...", "....X..."}},
      {205, {"........", "........", "........", "XXXXXXXX",
             "........", "XXXXXXXX", "........", "........"}},
      {186, {"...X.X..", "...X.X..", "...X.X..", "...X.X..",
             "...X.X..", "...X.X..", "...X.X..", "...X.X.."}},
      {201, {"........", "........", "........", "...XXXXX",
             "...X....", "...X.XXX", "...X.X..", "...X.X.."}},
      {187, {"........", "........", "........", "XXXXXX..",
             ".....X..", "XXXX.X..", "...X.X..", "...X.X.."}},
      {200, {"...X.X..", "...X.X..", "...X.X..", "...X.XXX",
             "...X....", "...XXXXX", "........", "........"}},
      {188, {"...X.X..", "...X.X..", "...X.X..", "XXXX.X..",
             ".....X..", "XXXXXX..", "........", "........"}},
      {206, {"...X.X..", "...X.X..", "...X.X..", "XXXX.XXX",
             "........", "XXXX.XXX", "...X.X..", "...X.X.."}},
      {219, {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
             "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"}},
      {220, {"........", "........", "........", "........",
             "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"}},
      {221, {"XXXX....", "XXXX....", "XXXX....", "XXXX....",
             "XXXX....", "XXXX....", "XXXX....", "XXXX...."}},
      {222, {"....XXXX", "....XXXX", "....XXXX", "....XXXX",
             "....XXXX", "....XXXX", "....XXXX", "....XXXX"}},
      {223, {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
             "........", "........", "........", "........"}},
  };
  for (const Case& c : cases) {
    const Glyph& g = kFont[static_cast<size_t>(c.code)];
    EXPECT_EQ(g, Bits(c.rows)) << "code " << c.code << " is\n" << Picture(g);
  }
}

// Neighbouring line glyphs join only if each one leaves its cell exactly where
// a line is expected: column 4 or columns 3 and 5 at the top and bottom, row 4
// or rows 3 and 5 at the sides, and nowhere else.
TEST(FontTest, EveryLineGlyphMeetsTheCellEdgesWhereItsLinesLeave) {
  // Lines leaving up, down, left and right: 0 none, 1 single, 2 double.
  const std::map<int, std::string> arms = {
      {179, "1100"}, {180, "1110"}, {181, "1120"}, {182, "2210"}, {183, "0210"},
      {184, "0120"}, {185, "2220"}, {186, "2200"}, {187, "0220"}, {188, "2020"},
      {189, "2010"}, {190, "1020"}, {191, "0110"}, {192, "1001"}, {193, "1011"},
      {194, "0111"}, {195, "1101"}, {196, "0011"}, {197, "1111"}, {198, "1102"},
      {199, "2201"}, {200, "2002"}, {201, "0202"}, {202, "2022"}, {203, "0222"},
      {204, "2202"}, {205, "0022"}, {206, "2222"}, {207, "1022"}, {208, "2011"},
      {209, "0122"}, {210, "0211"}, {211, "2001"}, {212, "1002"}, {213, "0102"},
      {214, "0201"}, {215, "2211"}, {216, "1122"}, {217, "1010"}, {218, "0101"},
  };
  // The pixels a line of each weight sets along an edge, as a row byte.
  const uint8_t across[3] = {0x00, 0x08, 0x14};
  // Collects one column into a byte with row 0 in the highest bit. A line at row 4 then gives 0x08
  // and lines at rows 3 and 5 give 0x14, the same values as columns in a row byte, so one table
  // serves all four edges.
  const auto column = [](const Glyph& g, int c) {
    uint8_t bits = 0;
    for (size_t r = 0; r < 8; ++r)
      if (g[r] & (0x80 >> c)) bits |= static_cast<uint8_t>(0x80 >> r);
    return bits;
  };
  for (const auto& [code, a] : arms) {
    const Glyph& g = kFont[static_cast<size_t>(code)];
    // Turns the digit for one side into the expected edge byte. Code 198 is "1102", so its top and
    // bottom must be 0x08, its left 0x00 and its right 0x14. The comparisons are for equality, so
    // a stray pixel on an edge fails just as a missing one does.
    const auto want = [&](size_t i) { return across[a[i] - '0']; };
    EXPECT_EQ(g[0], want(0)) << "top of " << code << "\n" << Picture(g);
    EXPECT_EQ(g[7], want(1)) << "bottom of " << code << "\n" << Picture(g);
    EXPECT_EQ(column(g, 0), want(2)) << "left of " << code << "\n" << Picture(g);
    EXPECT_EQ(column(g, 7), want(3)) << "right of " << code << "\n" << Picture(g);
  }
}

// Compares only the number of lit pixels, so the dot patterns may change as long as the order
// stays strict and the darkest shade keeps at least one pixel unlit.
TEST(FontTest, ShadesDarkenInStepsWithoutFillingTheCell) {
  const int light = LitPixels(kFont[176]);
  const int medium = LitPixels(kFont[177]);
  const int dark = LitPixels(kFont[178]);
  EXPECT_LT(0, light);
  EXPECT_LT(light, medium);
  EXPECT_LT(medium, dark);
  EXPECT_LT(dark, 64);
}

TEST(FontTest, AsciiSitsOnTheBaselineAndOnlyGjpqyDescend) {
  for (int c = '0'; c <= '9'; ++c) EXPECT_EQ(kFont[c][7], 0) << char(c);
  for (int c = 'A'; c <= 'Z'; ++c) {
    // Capitals must reach row 0 and leave row 7 empty, which gives the seven rows. Digits are
    // checked only for the empty row 7.
    EXPECT_NE(kFont[c][0], 0) << char(c) << " should be seven rows high";
    EXPECT_EQ(kFont[c][7], 0) << char(c);
  }
  const std::string descenders = "gjpqy";
  for (int c = 'a'; c <= 'z'; ++c) {
    const bool descends = descenders.find(char(c)) != std::string::npos;
    // Works in both directions: the five descenders must light something in row 7, and the other
    // small letters must leave it empty.
    EXPECT_EQ(kFont[c][7] != 0, descends) << char(c);
  }
}

// "m³" must not read as "m3".
TEST(FontTest, SuperscriptsStayInTheUpperPartOfTheCell) {
  for (const int code : {252, 253, 254}) {
    const Glyph& g = kFont[static_cast<size_t>(code)];
    // ORing the rows asks for at least one pixel somewhere in the top three. Rows 3 and 4 are left
    // free, and the bottom three must be empty.
    EXPECT_NE(g[0] | g[1] | g[2], 0) << "code " << code << "\n" << Picture(g);
    EXPECT_EQ(g[5] | g[6] | g[7], 0) << "code " << code << "\n" << Picture(g);
  }
  EXPECT_NE(kFont[254], kFont['3']);
  EXPECT_NE(kFont[253], kFont['2']);
}

TEST(FontTest, AccentedLettersShowTheirAccent) {
  struct Pair {
    int accented;
    char base;
  };
  // Small letters without an ascender: the accent has rows 0 and 1 to itself.
  const Pair small[] = {
      {129, 'u'}, {130, 'e'}, {132, 'a'}, {135, 'c'}, {136, 'e'}, {145, 'z'},
      {147, 'o'}, {148, 'o'}, {150, 'u'}, {152, 'y'}, {160, 'a'}, {161, 'i'},
      {162, 'o'}, {163, 'u'}, {164, 'n'}, {168, 's'}, {169, 'r'}, {170, 'r'},
  };
  for (const Pair& p : small) {
    const Glyph& g = kFont[static_cast<size_t>(p.accented)];
    EXPECT_NE(g[0] | g[1], 0) << "code " << p.accented << "\n" << Picture(g);
    // Pixels in the top rows could also belong to the base letter itself, so the glyph must differ
    // from its base as well.
    EXPECT_NE(g, kFont[static_cast<size_t>(p.base)]) << "code " << p.accented;
  }
  // Letters whose accent shares rows with the letter itself, or stands above it.
  const Pair other[] = {
      {128, 'C'}, {131, 'd'}, {133, 'D'}, {134, 'T'}, {137, 'E'}, {138, 'L'},
      {139, 'I'}, {140, 'l'}, {141, 'l'}, {142, 'A'}, {143, 'A'}, {144, 'E'},
      {146, 'Z'}, {149, 'O'}, {151, 'U'}, {153, 'O'}, {154, 'U'}, {155, 'S'},
      {156, 'L'}, {157, 'Y'}, {158, 'R'}, {159, 't'}, {165, 'N'}, {166, 'U'},
      {167, 'O'}, {171, 'R'},
  };
  for (const Pair& p : other) {
    const Glyph& g = kFont[static_cast<size_t>(p.accented)];
    const Glyph& base = kFont[static_cast<size_t>(p.base)];
    // An accent may show in either of two places: as a change in row 0 or 1 of the glyph, or as an
    // entry in kAccents, which leaves the eight rows free to equal the base letter's. One of them
    // is enough.
    EXPECT_TRUE(g[0] != base[0] || g[1] != base[1] || kAccents[static_cast<size_t>(p.accented)] != Accent{})
        << "code " << p.accented << " shows no accent over " << p.base << "\n"
        << Picture(g);
  }
}

}  // namespace
}  // namespace platform
