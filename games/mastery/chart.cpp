/*
 * Turns a try's results into what the chart draws. AccuracyBar and SpeedBar scale a result so that
 * meeting the standard exactly gives the value 100, and BarHeight turns that into pixels. Their ok
 * flags are judged apart from the height and feed Mastered. Both divide by their standard, so a
 * caller must leave out a standard of 0.
 */
#include "games/mastery/chart.h"

#include <cctype>
#include <cstring>

namespace chart {

int BarHeight(int value) {
  const int h = static_cast<int>(static_cast<float>(value) * kScale);
  // A value of 200 would be 150 pixels and is cut to 110, two below kHeight.
  return h >= kHeight - 1 ? kHeight - 2 : h;
}

Bar AccuracyBar(float accuracy, int acc_mast) {
  // Float arithmetic throughout, as the drill keeps its results: 90 % of 20 problems
  // then meets a standard of 90 exactly.
  Bar bar;
  const float percent = accuracy * 100.0f;
  bar.text = std::to_string(static_cast<int>(percent));
  // An accuracy of 0.9 against 90 gives 100, so 75 pixels, which reaches kStandardLine.
  int v = static_cast<int>(accuracy * 10000.0f / static_cast<float>(acc_mast));
  if (v < 0) v = 0;
  bar.height = BarHeight(v);
  bar.ok = percent >= static_cast<float>(acc_mast);
  return bar;
}

Bar SpeedBar(float per_problem, int time_mast) {
  Bar bar;
  // The ticks are truncated before comparing: 5.04 seconds is 91.7 ticks, counts as 91 and meets a
  // limit of 91.
  bar.ok = static_cast<int>(per_problem * 18.2) <= time_mast;
  if (per_problem <= 0.0f) {
    // Every problem within the same second: no rate to show, the bar at its top.
    bar.text = "--";
    bar.height = BarHeight(200);
    return bar;
  }
  bar.text = std::to_string(static_cast<int>(60.0f / per_problem));
  // With a limit of 91 ticks, 5 seconds gives 100 and 10 seconds gives 0; slower times would go
  // negative and are held at 0.
  int v = 200 - static_cast<int>(per_problem * 1820.0f / static_cast<float>(time_mast));
  if (v < 0) v = 0;
  bar.height = BarHeight(v);
  return bar;
}

int Mastered(int acc_mast, int time_mast, bool acc_ok, bool rate_ok) {
  if (acc_mast != 0 && time_mast != 0) return acc_ok && rate_ok;
  if (time_mast != 0) return rate_ok;
  if (acc_mast != 0) return acc_ok;
  return 0;
}

// In network mode "12ANN SMITH" gives "ANN"; a name of digits and spaces alone gives an empty
// string.
std::string PupilName(const char* fname, bool standalone) {
  if (!fname) return "";
  if (standalone) return fname;
  const auto skip = [](char c) { return c == ' ' || std::isdigit(static_cast<unsigned char>(c)); };
  const char* p = fname;
  while (*p && skip(*p)) ++p;
  const char* e = p;
  while (*e && !skip(*e)) ++e;
  return std::string(p, e);
}

std::string StatsTitle(const std::string& name) {
  const bool s = !name.empty() && (name.back() == 'S' || name.back() == 's');
  return name + (s ? "'  STATS" : "'S  STATS");
}

}  // namespace chart
