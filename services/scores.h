// The scores box shown at the end of a game: the last five scores of the run, newest
// first, and the best score of the run; and the thousands separators of number texts.
#pragma once
#include <cstddef>
#include <cstdint>

class Font;

// How many recent scores the box lists.
constexpr int kRecentScores = 5;

// The scores of the run, kept for the life of the program. A score of 0 or more is a
// number of points; a negative one is a value with two decimals (-1234 stands for
// 12.34) where less is better.
struct ScoreList {
  // Appends the score (dropping the oldest of five) and takes it as the best when it is
  // greater and not 0, or when it is negative and there is no best yet.
  void Add(int32_t score);
  // The i-th newest score (0: the newest); i < count.
  int32_t Newest(int i) const { return scores[count - 1 - i]; }

  int32_t scores[kRecentScores] = {};  // oldest first
  int count = 0;
  int32_t best = 0;
};

// The scores of this run.
ScoreList& run_scores();

// Records the score in run_scores() and draws the box with every text in `font`; the
// caller then waits for Enter or Esc.
void show_scores(int32_t score, Font& font);

// Inserts ',' between groups of three digits of a number's text, in place (an ending of
// '.' and two digits stays as it is); the buffer must have room. Returns `text`.
char* insert_commas(char* text);

// A score as the box shows it: "%ld", or "%ld.%02ld" of the magnitude when negative,
// with separators.
void FormatScore(int32_t score, char* out, size_t size);
