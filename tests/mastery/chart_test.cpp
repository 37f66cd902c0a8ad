// The results chart's arithmetic: bar heights and numbers, the mastery decision, and the
// pupil's name and title line.
#include <gtest/gtest.h>

#include "games/mastery/chart.h"

namespace {

using namespace chart;

// The standard line lies 75 pixels above the baseline (156 - 81), which is the height of a bar
// that just meets its standard. Panels repeat every 102 pixels, 93 of them panel and 9 gap.
TEST(Chart, GeometryOfThePanelsAndBars) {
  EXPECT_EQ(kHeight, 112);
  EXPECT_EQ(kPanelWidth, 93);
  EXPECT_EQ(kBaseline, 156);
  EXPECT_EQ(kStandardLine, 81);
  EXPECT_EQ(PanelLeft(0), 11);
  EXPECT_EQ(PanelLeft(1), 113);
  EXPECT_EQ(PanelLeft(2), 215);
  EXPECT_EQ(BarWidth(1), 71);
  EXPECT_EQ(BarWidth(2), 30);
  EXPECT_EQ(BarWidth(0), 0);
}

TEST(Chart, BarsAgainstTheirStandards) {
  // The bar's value v is the accuracy as a percentage of the standard, and v 100 is 75 pixels
  // high. With 85 against 90, v is 94, which gives 70 pixels after dropping the fraction.
  struct Case {
    float accuracy;
    int acc_mast;
    int height;
    const char* text;
    bool ok;
  } accuracy_cases[] = {
      {0.9f, 90, 75, "90", true},    // exactly the standard: the bar reaches the line
      {18.0f / 20.0f, 90, 75, "90", true},
      {0.85f, 90, 70, "85", false},
      {1.0f, 50, 110, "100", true},  // v 200 is capped at 110 pixels
      {0.0f, 80, 0, "0", false},
  };
  for (const Case& c : accuracy_cases) {
    const Bar b = AccuracyBar(c.accuracy, c.acc_mast);
    EXPECT_EQ(b.height, c.height) << c.accuracy << " " << c.acc_mast;
    EXPECT_EQ(b.text, c.text) << c.accuracy;
    EXPECT_EQ(b.ok, c.ok) << c.accuracy << " " << c.acc_mast;
  }
  // Here v is 200 minus the time as a percentage of the standard, at 18.2 ticks a second, so less
  // time makes a higher bar. The text is problems a minute without the fraction: 10 s gives 6, and
  // 40 s gives 1. A time of 0 has no rate and shows "--".
  struct Speed {
    float seconds;
    int time_mast;
    int height;
    const char* text;
    bool ok;
  } speed_cases[] = {
      {10.0f, 180, 74, "6", false},    // 182 ticks a problem > 180: bar 200 - 101 = 99
      {180 / 18.2f, 180, 75, "6", true},
      {2.0f, 180, 110, "30", true},    // 200 - 20 = 180, capped
      {40.0f, 180, 0, "1", false},     // far too slow: v below 0 counts as 0
      {0.0f, 180, 110, "--", true},    // every problem within the same second
  };
  for (const Speed& c : speed_cases) {
    const Bar b = SpeedBar(c.seconds, c.time_mast);
    EXPECT_EQ(b.height, c.height) << c.seconds;
    EXPECT_EQ(b.text, c.text) << c.seconds;
    EXPECT_EQ(b.ok, c.ok) << c.seconds;
  }
}

// A standard of 0 is not set, and its flag is ignored: {90, 0, true, false} is mastered although
// the rate failed. With neither set there is nothing to master, so the result is 0 even with both
// flags true.
TEST(Chart, MasteryNeedsEveryStandardThatIsSet) {
  struct Case {
    int acc_mast, time_mast;
    bool acc_ok, rate_ok;
    int mastered;
  } cases[] = {
      {90, 180, true, false, 0}, {90, 180, true, true, 1}, {90, 180, false, true, 0},
      {0, 180, false, true, 1},  {0, 180, true, false, 0}, {90, 0, true, false, 1},
      {90, 0, false, true, 0},   {0, 0, true, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mastered(c.acc_mast, c.time_mast, c.acc_ok, c.rate_ok), c.mastered)
        << c.acc_mast << " " << c.time_mast << " " << c.acc_ok << c.rate_ok;
}

// Unless standing alone, the name is the first word after any leading number and spaces; a text
// with only a number gives an empty name. The title adds just an apostrophe after a final s of
// either case, and 'S otherwise, also for an empty name.
TEST(Chart, NameAndTitle) {
  struct Case {
    const char* fname;
    bool standalone;
    const char* name;
    const char* title;
  } cases[] = {
      {"Chris Lee", false, "Chris", "Chris'  STATS"},
      {"Chris Lee", true, "Chris Lee", "Chris Lee'S  STATS"},
      {"2 Ann Lee", false, "Ann", "Ann'S  STATS"},
      {"  JAMES", false, "JAMES", "JAMES'  STATS"},
      {" 12 ", false, "", "'S  STATS"},
      {"", true, "", "'S  STATS"},
  };
  for (const Case& c : cases) {
    const std::string name = PupilName(c.fname, c.standalone);
    EXPECT_EQ(name, c.name) << c.fname;
    EXPECT_EQ(StatsTitle(name), c.title) << c.fname;
  }
}

}  // namespace
