// The scores of the run, their texts with thousands separators, and the box on screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/findfile.h"
#include "kit/font.h"
#include "services/scores.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

TEST(InsertCommas, GroupsOfThreeDigits) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"1234567", "1,234,567"}, {"1234.56", "1,234.56"}, {"999", "999"},  {"1000", "1,000"},
      {"12500", "12,500"},      {"0.05", "0.05"},        {"123456.78", "123,456.78"},
      {"", ""},                 {"-1234", "-1,234"},     {"-123", "-123"},
  };
  for (const auto& c : cases) {
    char text[32];
    std::strcpy(text, c.in);
    EXPECT_EQ(insert_commas(text), text);
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

TEST(FormatScore, PointsAndTwoDecimalValues) {
  const struct {
    int32_t score;
    const char* text;
  } cases[] = {{0, "0"}, {12500, "12,500"}, {-1234, "12.34"}, {-5, "0.05"}, {-123456, "1,234.56"},
               {2147483647, "2,147,483,647"}};
  for (const auto& c : cases) {
    char text[24];
    FormatScore(c.score, text, sizeof(text));
    EXPECT_STREQ(text, c.text) << c.score;
  }
}

TEST(ScoreList, KeepsTheLastFiveNewestFirst) {
  ScoreList list;
  for (int32_t s = 1; s <= 6; ++s) list.Add(s);
  ASSERT_EQ(list.count, 5);
  std::vector<int32_t> shown;
  for (int i = 0; i < list.count; ++i) shown.push_back(list.Newest(i));
  EXPECT_EQ(shown, (std::vector<int32_t>{6, 5, 4, 3, 2}));
  EXPECT_EQ(list.best, 6);
}

TEST(ScoreList, BestScore) {
  const struct {
    std::vector<int32_t> games;
    int32_t best;
  } cases[] = {
      {{0}, 0},
      {{0, 40}, 40},
      {{40, 0, 30}, 40},
      {{-1500, -999}, -999},  // 15.00 then 9.99: less is better
      {{-999, -1500}, -999},  // ... the second is greater and not 0 (as the box has it)
      {{500, -100}, 500},     // a negative score never replaces a positive best
      {{0, -250}, -250},
  };
  for (const auto& c : cases) {
    ScoreList list;
    for (int32_t s : c.games) list.Add(s);
    EXPECT_EQ(list.best, c.best) << ::testing::PrintToString(c.games);
  }
}

class ScoresBoxTest : public fieldtest::Screen {};

// The test font draws every character as a solid block of ink, 3 wide and 4 high, so a
// line of text centred at (160, y) covers the cell rows y - 2 .. y + 1 around column 160.
TEST_F(ScoresBoxTest, DrawsTheBoxWithTheNewestScoreInWhite) {
  Font font;
  font = FindFont("bit5x4.gft");
  ASSERT_EQ(font.Valid, kFontLoaded);
  ScoreList& run = run_scores();
  run = ScoreList();
  show_scores(100, font);
  show_scores(250, font);
  EXPECT_EQ(run.count, 2);
  EXPECT_EQ(run.best, 250);

  EXPECT_EQ(Pixel(98, 58), 35);    // outer outline of the box
  EXPECT_EQ(Pixel(99, 59), 33);    // inner outline
  EXPECT_EQ(Pixel(105, 100), 34);  // inside
  EXPECT_EQ(Pixel(160, 79), 15);   // the newest score
  EXPECT_EQ(Pixel(160, 89), 28);   // an older one
  EXPECT_EQ(Pixel(160, 99), 34);   // no third line
  EXPECT_EQ(Pixel(160, 134), 15);  // the best score line
  EXPECT_EQ(Pixel(38, 168), 26);   // the prompt's box
  EXPECT_EQ(Pixel(160, 174), 15);  // the prompt
  int fg = 0, bg = 0;
  font.GetColor(&fg, &bg);
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 0);
}

}  // namespace
