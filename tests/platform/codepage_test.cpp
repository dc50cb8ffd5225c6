#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace platform {
namespace {

std::string Bytes(std::initializer_list<unsigned char> codes) {
  std::string s;
  for (const unsigned char c : codes) s += static_cast<char>(c);
  return s;
}

// The literal is converted by the compiler, so a wrong table shows up here
// before any test runs.
static_assert(std::string_view("Výpočet"_k) == std::string_view("V\x98po\x87" "et"));

std::string Text(std::string_view converted) { return std::string(converted); }

TEST(CodepageTest, LiteralGivesKamenickyBytes) {
  EXPECT_EQ(Text("Výpočet"_k), Bytes({'V', 152, 'p', 'o', 135, 'e', 't'}));
  EXPECT_EQ(Text("Žluťoučký kůň"_k),
            Bytes({146, 'l', 'u', 159, 'o', 'u', 135, 'k', 152, ' ', 'k', 150, 164}));
  EXPECT_EQ(Text("0,25 m³ ± 5 °C"_k),
            Bytes({'0', ',', '2', '5', ' ', 'm', 254, ' ', 241, ' ', '5', ' ', 248, 'C'}));
}

// Code 0 shows as a space and code 21 as the § that also sits at 173; those
// come back as the code the page gives that character first.
TEST(CodepageTest, EveryCodeRoundTripsThroughUtf8) {
  for (int code = 0; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    const std::string utf8 = KamenickyToUtf8(one);
    EXPECT_EQ(utf8, EncodeUtf8(kKamenicky[static_cast<size_t>(code)])) << code;
    const int expected = code == 0 ? 32 : code == 21 ? 173 : code;
    EXPECT_EQ(Utf8ToKamenicky(utf8), std::string(1, static_cast<char>(expected)))
        << "code " << code;
  }
}

TEST(CodepageTest, SuperscriptThreeIsCode254) {
  EXPECT_EQ(KamenickyToUtf8(Bytes({'m', 254})), "m\xC2\xB3");
  EXPECT_EQ(Utf8ToKamenicky("m\xC2\xB3"), Bytes({'m', 254}));
  EXPECT_EQ(ToKamenicky(U'\u00B3'), 254);
}

TEST(CodepageTest, TextOutsideThePageIsRefused) {
  const char* const refused[] = {
      "\xC3",              // cut short
      "a\x80",             // stray continuation byte
      "\xC3\x28",          // lead byte without its continuation
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong '/' in three bytes
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",              // never valid
      "\xE2\x82\xAC",      // € has no code
      "\xC5\x91",          // ő has no code
      "\xF0\x9F\x98\x80",  // an emoji has no code
  };
  for (const char* text : refused)
    EXPECT_EQ(Utf8ToKamenicky(text), std::nullopt) << ::testing::PrintToString(text);
  EXPECT_EQ(Utf8ToKamenicky(""), "");
}

}  // namespace
}  // namespace platform
