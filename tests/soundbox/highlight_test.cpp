// Selection frames and their list.
#include <gtest/gtest.h>

#include "services/highlight.h"
#include "tests/soundbox/box_fixture.h"

namespace {

using boxtest::Pixel;
using boxtest::PatternAt;

class Frames : public boxtest::BoxScreen {};

TEST_F(Frames, DrawPutsTheFrameOnAndTakesItOffInTheColourFoundUnderIt) {
  Highlight h(50, 50, 10, 10, 14, 3);
  // The background here is 49 + 3 * 49 = 196.
  const uint8_t under = PatternAt(49, 49);
  h.Draw();
  EXPECT_EQ(h.drawn, 1);
  EXPECT_EQ(h.saved_colour, under);
  // Line width 3 around (48, 48)-(62, 62): one pixel either side of the outline.
  for (auto [x, y] : {std::pair{47, 55}, {49, 49}, {61, 61}, {55, 47}, {63, 55}}) {
    EXPECT_EQ(Pixel(x, y), 14) << x << "," << y;
  }
  EXPECT_EQ(Pixel(46, 46), PatternAt(46, 46));
  EXPECT_EQ(Pixel(55, 55), PatternAt(55, 55));
  h.Draw();
  EXPECT_EQ(h.drawn, 0);
  // The frame is painted over in the one saved colour, not with the pixels it covered: (47, 55)
  // began as 47 + 3 * 55 = 212 and is now 196.
  EXPECT_EQ(Pixel(47, 55), under);
  EXPECT_EQ(Pixel(63, 55), under);
}

TEST_F(Frames, ListHoldsTwentyAndSelectionWrapsBothWays) {
  HighlightList list;
  EXPECT_EQ(list.Current(), -1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(list.Add(10 + i * 15, 20, 9, 9, 14, 1), 0);
  EXPECT_EQ(list.Add(0, 0, 9, 9, 14, 1), -1);
  EXPECT_EQ(list.Count(), 20);

  list.Select(0);
  EXPECT_EQ(Pixel(9, 19), 14);
  // Going back from frame 0 wraps to the last one, 19.
  list.Prev();
  EXPECT_EQ(list.Current(), 19);
  EXPECT_EQ(Pixel(9, 19), PatternAt(9, 19));  // frame 0 taken off
  EXPECT_EQ(Pixel(9 + 19 * 15, 19), 14);
  list.Next();
  EXPECT_EQ(list.Current(), 0);
  // An index past the end wraps by the count, 45 - 2 * 20 = 5; a negative one counts from the end,
  // -3 + 20 = 17.
  list.Select(45);
  EXPECT_EQ(list.Current(), 5);
  list.Select(-3);
  EXPECT_EQ(list.Current(), 17);
  // Selecting the current frame again leaves it on.
  list.Select(17);
  // Draw is a toggle, so drawing the same frame once more would take it off.
  EXPECT_EQ(Pixel(9 + 17 * 15, 19), 14);
}

}  // namespace
