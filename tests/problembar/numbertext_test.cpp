// The text of decimal and percent values: rounding, carries and the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "problembar/numbertext.h"

namespace {

struct TextCase {
  double value;
  int precision;
  const char* text;
  int point;
};

TEST(NumberText, RoundsOnTheFirstDroppedDigit) {
  const TextCase cases[] = {
      {0.5, 1, "0.5", 1},
      {13.25, 2, "13.25", 2},
      {2.0, 2, "2.00", 1},
      {0.375, 2, "0.38", 1},     // exact half after an odd digit: up
      {0.125, 2, "0.12", 1},     // exact half after an even digit: stays
      {0.1251, 2, "0.13", 1},    // more than half
      {2.5, 0, "2", 1},          // half with only the point kept: the point counts as even
      {3.5, 0, "3", 1},
      {3.6, 0, "4", 1},
      {25.0, 0, "25", 2},
      {9.96, 1, "10.0", 2},      // the carry grows the text
      {99.5, 0, "99", 2},
      {99.51, 0, "100", 3},
      {-1.25, 1, "-1.2", 2},
      {-9.96, 1, "-10.0", 3},
  };
  for (const TextCase& c : cases) {
    char text[kNumberTextSize];
    const int point = decimal_to_string(c.value, c.precision, text);
    EXPECT_STREQ(text, c.text) << c.value << " / " << c.precision;
    EXPECT_EQ(point, c.point) << c.value << " / " << c.precision;
  }
}

TEST(NumberText, NegativePrecisionKeepsThePrintedText) {
  char text[kNumberTextSize];
  EXPECT_EQ(decimal_to_string(1.5, -1, text), 1);
  EXPECT_STREQ(text, "1.50000000     ");
}

TEST(NumberText, ValueTooLongForTheTextStaysInsideIt) {
  char text[kNumberTextSize + 8];
  std::fill(std::begin(text), std::end(text), 'x');
  decimal_to_string(1e15, 2, text);
  EXPECT_LT(std::strlen(text), static_cast<size_t>(kNumberTextSize));
  EXPECT_EQ(text[kNumberTextSize], 'x');
}

}  // namespace
