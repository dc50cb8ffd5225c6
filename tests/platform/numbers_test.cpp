#include "platform/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTest, NumbersAreRightAlignedInTheirWidth) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  for (const Case& c : {Case{2.5, 8, 3, "   2.500"}, Case{2.5, 0, 0, "2"}, Case{-12.345, 8, 2, "  -12.35"},
                        Case{1234567.0, 3, 1, "1234567.0"}, Case{-0.0004, 6, 3, " 0.000"}})
    EXPECT_EQ(platform::FormatReal(c.value, c.width, c.decimals), c.text) << c.value;
  EXPECT_EQ(platform::FormatInt(-5, 4), "  -5");
  EXPECT_EQ(platform::FormatInt(12345, 2), "12345");
}

}  // namespace
