// The card game's queries of a drill problem, and its drawing with the answer in place.
#pragma once
#include "drill/problem.h"
#include "kit/rect.h"

// Draws the problem at (x, y) (box: outline the answer box) and writes its correct answer
// in `colour` at the answer position. Ends the program (255) when its font was freed.
Rectangle DisplayAns(Problem& problem, int x, int y, int colour, int box);
// The value typed last, or -1 when no digit has been typed.
long GetNumLast(const Problem& problem);
// The correct answer: Number[Blank].
long GetAnswer(const Problem& problem);
// Which number is asked for.
int GetBlank(const Problem& problem);
// Number[i] (0 the result, 1..3 the operands; 0 for any other i).
long GetNumber(const Problem& problem, int i);
