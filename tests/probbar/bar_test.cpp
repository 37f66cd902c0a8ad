// The problem bar's construction and drawing: the picture, the problem area, the
// description, the score, the pass arrow and the buttons' pressed and released looks.
#include <gtest/gtest.h>

#include "kit/alpha.h"
#include "tests/probbar/probbar_fixture.h"

namespace {

using bartest::Pixel;
using probbartest::kArrowX;
using probbartest::kArrowY;

class Bar : public probbartest::BarScreen {};

TEST_F(Bar, DisplayDrawsThePictureTheProblemAreaAndTheScore) {
  MakeBar();
  EXPECT_EQ(bar->master.First()->Name, std::string("add"));
  EXPECT_EQ(bar->passes_left, 2);
  EXPECT_EQ(bar->clock_restarts_left, 1);
  EXPECT_EQ(bar->attributes.clock_bg_color, 16);
  EXPECT_EQ(bar->Display(123), 0);
  EXPECT_EQ(Pixel(215, 146), probbartest::kPanel);
  EXPECT_EQ(Pixel(319, 199), probbartest::kPanel);
  EXPECT_EQ(Pixel(kArrowX, kArrowY), 15);
  // The outline, the divider of the horizontal layout, both areas and the description.
  EXPECT_EQ(Pixel(0, 146), 16);
  EXPECT_EQ(Pixel(214, 160), 16);
  EXPECT_EQ(Pixel(0, 199), 16);
  EXPECT_EQ(Pixel(100, 170), 16);
  EXPECT_EQ(Pixel(100, 160), 27);
  EXPECT_EQ(Pixel(5, 195), 27);
  EXPECT_EQ(Pixel(14, 175), 16);  // "Add" in the problem colour
  EXPECT_EQ(Pixel(30, 175), 28);  // the blank after it in the button colour
  // The score: unlit "8888888", then "0000123" right-aligned in the lit colour.
  EXPECT_EQ(Pixel(243, 190), 20);
  const int text_x = 242 + 55 - bar->score_font.Width("0000123");
  EXPECT_EQ(Pixel(text_x, 190), 31);

  bar->ShowScore(55);
  bartest::ClearScreen();
  bar->Display(-1);
  EXPECT_EQ(bar->score, 55);
  EXPECT_EQ(Pixel(text_x, 190), 31);
}

TEST_F(Bar, PassArrowKeepsItsColourWhenTheBarIsRedrawn) {
  MakeBar();
  bar->Display(0);
  bar->SetPassArrowColor(4);
  EXPECT_EQ(Pixel(kArrowX, kArrowY), 4);
  EXPECT_EQ(Pixel(kArrowX - 1, kArrowY), probbartest::kPanel);
  bartest::ClearScreen();
  bar->Display(-1);
  EXPECT_EQ(Pixel(kArrowX + 9, kArrowY + 3), 4);
}

TEST_F(Bar, ButtonsLookPressedAndReleased) {
  MakeBar();
  bar->Display(0);
  cur_prob_bar = bar.get();
  Pixel(230, 155) = 99;
  DrawBarButton(1, 215, 147, 51, 17);
  EXPECT_EQ(Pixel(231, 156), 99);   // the face moved one pixel right and down
  EXPECT_EQ(Pixel(220, 147), 22);   // top edge dark
  EXPECT_EQ(Pixel(215, 160), 22);   // left edge dark
  EXPECT_EQ(Pixel(220, 163), 31);   // bottom edge light
  EXPECT_EQ(Pixel(265, 150), 31);   // right edge light
  EXPECT_EQ(Pixel(220, 148), 28);   // the row uncovered by the move
  DrawBarButton(0, 215, 147, 51, 17);
  EXPECT_EQ(Pixel(230, 155), 99);
  EXPECT_EQ(Pixel(220, 147), 31);
  EXPECT_EQ(Pixel(220, 163), 22);
  EXPECT_EQ(Pixel(264, 150), 28);
  cur_prob_bar = nullptr;
}

TEST_F(Bar, WritesTheMasteredFlag) {
  MakeBar();
  bar->master.SetMastered();
  ASSERT_EQ(bar->WriteMastered(), 0);
  char value[kAlphaValueBuffer] = {};
  ASSERT_EQ(AlphaRead("FDPMASTERED", value), 0);
  EXPECT_STREQ(value, "1");
}

}  // namespace
