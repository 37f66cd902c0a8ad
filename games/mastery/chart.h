// The arithmetic of the results chart: the fixed geometry, the bar of each standard, the
// mastery decision and the pupil's name and title line.
#pragma once
#include <cstdint>
#include <string>

namespace chart {

constexpr float kScale = 0.75f;
constexpr int kHeight = static_cast<int>(150 * kScale);            // 112
constexpr int kGap = 9;
constexpr int kPanelWidth = (316 - 4 * kGap) / 3;                  // 93
constexpr int kBaseline = kHeight / 2 + 100;                       // 156
constexpr int kStandardLine = kBaseline - static_cast<int>(100 * kScale);  // 81
constexpr int kBarGap = 11;

// Left edge of the panel of try t (11, 113, 215).
constexpr int PanelLeft(int t) { return 2 + kGap + t * (kGap + kPanelWidth); }
// Width of each bar with n standards (71 for one, 30 for two); 0 with none.
constexpr int BarWidth(int n) { return n > 0 ? (kPanelWidth - (n + 1) * kBarGap) / n : 0; }

// One bar of a try: its height in pixels, its number and whether the standard is met.
struct Bar {
  int height = 0;
  std::string text;
  bool ok = false;
};

// The pixel height of a bar value: v x 0.75, capped at 110.
int BarHeight(int value);
// The accuracy bar of a try with `correct` of `problems` right (acc_mast percent, not 0):
// its number, height and test worked out from the counts, so that a whole percentage
// shows and compares as itself. No problems count as none right.
Bar AccuracyBar(int correct, int problems, int acc_mast);
// The accuracy of such a try in percent, as the attempt log keeps it.
float AccuracyPercent(int correct, int problems);
// The speed bar (seconds per problem, time_mast ticks per problem, not 0). A time of 0
// or less gives the full bar and the text "--".
Bar SpeedBar(float per_problem, int time_mast);
// The decision: both standards set and met, or the one set met; none set: not mastered.
int Mastered(int acc_mast, int time_mast, bool acc_ok, bool rate_ok);

// The name on the chart: FNAME as it stands in stand-alone mode; in network mode its first
// run of characters that are neither spaces nor digits.
std::string PupilName(const char* fname, bool standalone);
// "%s'  STATS" for a name ending in S or s, else "%s'S  STATS".
std::string StatsTitle(const std::string& name);

}  // namespace chart
