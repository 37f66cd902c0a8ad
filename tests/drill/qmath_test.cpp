/*
 * Table checks of two arithmetic helpers: the digit count of a 32-bit number and the character for
 * an operator code, both with inputs outside the ordinary range.
 */
#include "kit/qmath.h"

#include <gtest/gtest.h>

TEST(QMath, DigitsCountsDecimalPlacesAndNegativesGiveOne) {
  struct { int32_t v; int16_t digits; } cases[] = {
      {0, 1},         {9, 1},           {10, 2},           {99, 2},
      {100, 3},       {99999, 5},       {100000, 6},       {999999999, 9},
      {1000000000, 10}, {INT32_MAX, 10}, {-5, 1},          {INT32_MIN, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Digits(c.v), c.digits) << c.v;
}

TEST(QMath, OperCharMapsTheFourOperatorsAndMarksOthers) {
  EXPECT_EQ(OperChar(1), '+');
  EXPECT_EQ(OperChar(2), '-');
  EXPECT_EQ(OperChar(4), '`');
  EXPECT_EQ(OperChar(8), '~');
  // The cast prints a failing code as a number; int8_t would stream as a character.
  for (int8_t other : {0, 3, 5, 16, -1}) EXPECT_EQ(OperChar(other), '?') << int(other);
}
