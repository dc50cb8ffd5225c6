#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatTest, NumbersAreRightAlignedInTheirWidth) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  // What does not fit fills its field with stars rather than run into the
  // text beside it; a width of 0 asks for no field.
  for (const Case& c : {Case{2.5, 8, 3, "   2.500"}, Case{2.5, 0, 0, "2"}, Case{-12.345, 8, 2, "  -12.35"},
                        Case{1234567.0, 3, 1, "***"}, Case{1234567.0, 9, 1, "1234567.0"},
                        Case{-123456.0, 9, 2, "*********"}, Case{1.7e38, 8, 3, "********"},
                        Case{1234567.0, 0, 1, "1234567.0"}, Case{-0.0004, 6, 3, " 0.000"}})
    EXPECT_EQ(platform::FormatReal(c.value, c.width, c.decimals), c.text) << c.value;
  EXPECT_EQ(platform::FormatInt(-5, 4), "  -5");
  EXPECT_EQ(platform::FormatInt(-5, 2), "-5");
  EXPECT_EQ(platform::FormatInt(12345, 2), "**");
  EXPECT_EQ(platform::FormatInt(-123, 3), "***");
}

// A calculation keeps its results only when every one is a number, and a
// value that is inf or nan is none.
TEST(FiniteTest, InfAndNanAreNoValues) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  // An empty list passes, since it holds nothing that is not finite. The smallest subnormal,
  // 5e-324, still counts as a number.
  EXPECT_TRUE(platform::AllFinite({}));
  EXPECT_TRUE(platform::AllFinite({0, -1e300, 1e300, 5e-324}));
  EXPECT_FALSE(platform::AllFinite({1, 2, kInf}));
  EXPECT_FALSE(platform::AllFinite({-kInf, 1}));
  EXPECT_FALSE(platform::AllFinite({1, kNan, 2}));
  EXPECT_EQ(platform::Finite(-2.5), -2.5);
  EXPECT_EQ(platform::Finite(0), 0.0);
  EXPECT_EQ(platform::Finite(kInf), std::nullopt);
  EXPECT_EQ(platform::Finite(-kInf), std::nullopt);
  EXPECT_EQ(platform::Finite(kNan), std::nullopt);
}

}  // namespace
