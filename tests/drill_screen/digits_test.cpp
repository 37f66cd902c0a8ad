// Numbers drawn with the digit pictures: where each alignment puts them, one digit for 0,
// colour 0 left transparent. The test pictures show digit d as a block of colour 100 + d
// with a transparent first column.
#include <gtest/gtest.h>

#include <string>

#include "drill/digits.h"
#include "tests/drill_screen/drill_screen_fixture.h"

namespace {

using fieldtest::PatternAt;
using fieldtest::Pixel;

class DigitsTest : public drilltest::DrillScreen {};

TEST_F(DigitsTest, AlignmentsPlaceTheDigitsRightToLeft18PixelsApart) {
  struct Case {
    int32_t n;
    int halign, valign;
    int units_left, top;  // expected place of the units digit
  };
  // All drawn at (100, 50).
  const Case cases[] = {
      {305, 4, 4, 84, 37},   // units digit at x - 16, top at y - 13
      {305, 2, 0, 111, 50},  // centred: left edge 100 - 27 + 2
      {305, 1, 8, 138, 50},  // left edge at x + 2
      {305, 0, 0, 136, 50},  // left edge at x
      {0, 4, 4, 84, 37},     // 0 has one digit
      {7, 2, 0, 93, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " halign " + std::to_string(c.halign));
    fieldtest::PaintPattern();
    DrawDigits(c.n, 100, 50, c.halign, c.valign);
    std::string digits = std::to_string(c.n);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        int expected = PatternAt(x, y);
        for (size_t i = 0; i < digits.size(); ++i) {
          const int left = c.units_left - 18 * static_cast<int>(digits.size() - 1 - i);
          if (x > left && x < left + 18 && y >= c.top && y < c.top + 26)
            expected = drilltest::kDigitColour + (digits[i] - '0');
        }
        if (Pixel(x, y) != expected) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(Pixel(x, y))
                        << ", expected " << expected;
          y = 200;
          break;
        }
      }
    }
  }
}

TEST_F(DigitsTest, ANegativeNumberDrawsNothing) {
  fieldtest::PaintPattern();
  DrawDigits(-5, 100, 50, 4, 4);
  for (int x = 80; x < 110; ++x) EXPECT_EQ(Pixel(x, 45), PatternAt(x, 45));
}

}  // namespace
