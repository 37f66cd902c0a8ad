/*
 * Answers questions about a drill problem and draws it with the right answer filled in. DisplayAns
 * borrows the problem's own font and text buffer and puts the font's colours and alignment back
 * afterwards; the other functions take the problem read-only.
 */
#include "games/cards/problem_answer.h"

#include <cstdio>

#include "kit/font.h"
#include "platform/dos/process.h"

namespace {
constexpr int kFontFailExit = 255;
}

Rectangle DisplayAns(Problem& problem, int x, int y, int colour, int box) {
  Font* font = problem.hfont;
  if (font != nullptr && font->Valid != kFontLoaded) {
    std::fputs("Font Freed before use in Problem::DisplayAns\n", stdout);
    std::fflush(stdout);
    dos::exit(kFontFailExit);
  }
  // Drawn first, so that the answer lands on top of it.
  const Rectangle shape = problem.Display(x, y, box);
  // Without a font the problem is still displayed, only without the answer.
  if (font == nullptr) return shape;
  int fg = 0, bg = 0, halign = 0, valign = 0;
  font->GetColor(&fg, &bg);
  font->GetAlign(&halign, &valign);
  font->Set(colour, bg, txRIGHT, txMIDDLE, -1, -1, -1);
  std::snprintf(problem.buf, sizeof problem.buf, "%ld", GetAnswer(problem));
  font->Plot(problem.buf, problem.Prob.x, problem.Prob.y);
  font->Set(fg, bg, halign, valign, -1, -1, -1);
  return shape;
}

long GetNumLast(const Problem& problem) { return problem.pos > 0 ? problem.num : -1; }

long GetAnswer(const Problem& problem) { return problem.RightAnswer(); }

int GetBlank(const Problem& problem) { return problem.Prob.Blank; }

long GetNumber(const Problem& problem, int i) {
  return i >= 0 && i <= 3 ? problem.Prob.Number[i] : 0;
}
