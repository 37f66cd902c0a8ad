// The results chart's arithmetic: bar heights and numbers, the mastery decision, and the
// pupil's name and title line.
#include <gtest/gtest.h>

#include <string>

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
  // Each try against standards just below, at and above its accuracy: a whole
  // percentage shows as itself and meets a standard of the same figure, whose bar then
  // reaches the line (75 pixels).
  struct Case {
    int correct, problems;
    int acc_mast;
    int height;
    const char* text;
    bool ok;
  } accuracy_cases[] = {
      {53, 100, 52, 75, "53", true},  {53, 100, 53, 75, "53", true},  {53, 100, 54, 73, "53", false},
      {18, 20, 89, 75, "90", true},   {18, 20, 90, 75, "90", true},   {18, 20, 91, 73, "90", false},
      {1, 3, 32, 78, "33", true},     {1, 3, 33, 75, "33", true},     {1, 3, 34, 73, "33", false},
      {0, 20, 1, 0, "0", false},      {0, 20, 80, 0, "0", false},
      {20, 20, 99, 75, "100", true},  {20, 20, 100, 75, "100", true}, {20, 20, 101, 74, "100", false},
      {17, 20, 90, 70, "85", false},
      {20, 20, 50, 110, "100", true},  // v 200 is capped at 110 pixels
      {0, 0, 80, 0, "0", false},       // a try of no problems has none right
  };
  for (const Case& c : accuracy_cases) {
    const Bar b = AccuracyBar(c.correct, c.problems, c.acc_mast);
    const std::string what = std::to_string(c.correct) + "/" + std::to_string(c.problems) + " against " +
                             std::to_string(c.acc_mast);
    EXPECT_EQ(b.height, c.height) << what;
    EXPECT_EQ(b.text, c.text) << what;
    EXPECT_EQ(b.ok, c.ok) << what;
  }
  // The attempt log keeps the same figure.
  EXPECT_EQ(AccuracyPercent(53, 100), 53.0f);
  EXPECT_EQ(AccuracyPercent(18, 20), 90.0f);
  EXPECT_EQ(AccuracyPercent(0, 0), 0.0f);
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
