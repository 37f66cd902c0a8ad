#include "services/scores.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/draw.h"
#include "kit/font.h"

namespace {

constexpr int kWhite = 15;
constexpr int kOlderScore = 28;
constexpr int kBlack = 0;
constexpr int kCentre = 2;   // horizontal alignment: x is the centre of the text
constexpr int kMiddle = 4;   // vertical alignment: y is the middle of the cell
constexpr int kFilled = 32;  // face: cells filled with the background colour
constexpr int kFilledUnderlined = 36;

// Room for any 32-bit score with its separators and decimals.
constexpr size_t kScoreText = 24;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void ScoreList::Add(int32_t score) {
  if (count == kRecentScores) {
    std::memmove(scores, scores + 1, sizeof(scores[0]) * (kRecentScores - 1));
    --count;
  }
  scores[count++] = score;
  if ((score > best && score != 0) || (score < 0 && best == 0)) best = score;
}

ScoreList& run_scores() {
  static ScoreList list;
  return list;
}

char* insert_commas(char* text) {
  const size_t n = std::strlen(text);
  // The text read from its end: reversed[k] is the k-th character from the right.
  char out[64];
  size_t o = 0, k = 0;
  if (n >= 3 && text[n - 3] == '.') {
    for (; k < 3; ++k) out[o++] = text[n - 1 - k];
  }
  int run = 0;
  for (; k < n && o + 2 < sizeof(out); ++k) {
    const char c = text[n - 1 - k];
    // Only digits count towards a group, so that a sign never gets a separator.
    if (IsDigit(c)) {
      if (run == 3) {
        out[o++] = ',';
        run = 0;
      }
      ++run;
    }
    out[o++] = c;
  }
  for (size_t i = 0; i < o; ++i) text[i] = out[o - 1 - i];
  text[o] = '\0';
  return text;
}

void FormatScore(int32_t score, char* out, size_t size) {
  if (score >= 0) {
    std::snprintf(out, size, "%ld", static_cast<long>(score));
  } else {
    const long magnitude = std::labs(static_cast<long>(score));
    std::snprintf(out, size, "%ld.%02ld", magnitude / 100, magnitude % 100);
  }
  // The separators need room of their own; a text that would not fit them stays bare.
  if (std::strlen(out) + std::strlen(out) / 3 < size) insert_commas(out);
}

void show_scores(int32_t score, Font& font) {
  ScoreList& list = run_scores();
  list.Add(score);

  ThreeDBox(100, 60, 120, 80, 33, 34, 35);
  font.Set(kWhite, kBlack, kCentre, kMiddle, kFilledUnderlined, -1, 1);
  font.Plot("Your Scores", 160, 64);

  font.Set(kWhite, kBlack, kCentre, kMiddle, kFilled, -1, 1);
  char text[kScoreText];
  for (int i = 0; i < list.count; ++i) {
    FormatScore(list.Newest(i), text, sizeof(text));
    font.Plot(text, 160, 79 + 10 * i);
    font.Set(kOlderScore, -1, -1, -1, -1, -1, -1);
  }
  font.Set(kWhite, -1, -1, -1, -1, -1, -1);

  char best[kScoreText];
  char line[kScoreText + 32];
  FormatScore(list.best, best, sizeof(best));
  std::snprintf(line, sizeof(line), "Your best score : %s", best);
  font.Plot(line, 160, 134);

  ThreeDBox(40, 170, 240, 10, 22, 24, 26);
  font.Plot("Press Enter for another game, ESC to return to menu", 160, 174);
}
