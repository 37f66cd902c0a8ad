// The three layouts of a whole problem in the problem rectangle: a row, a column (with
// the points or the right edges lined up) and the long division.
#pragma once
#include <cstdint>

class Font;
struct AnswerBox_t;

namespace probdraw {

// One call of an objective drawing handler: what it was given and where the asked
// operand's place goes.
struct LayoutCall {
  int16_t answer;
  Font* first;
  Font* second;
  int16_t x, y, w, h;
  AnswerBox_t* boxes;
  int16_t* ax;
  int16_t* ay;
  int16_t* aalign;
  int16_t* aw;
  int16_t* ah;
};

// The operands in one row with `count` strings between them (missing strings are blank).
void HorizontalLayout(const LayoutCall& c, const char* const* strings, int count);
// The operands in a column, the result under a rule with the operator beside the last
// operand above it; `decimal` lines the points up, else the right edges.
void VerticalLayout(const LayoutCall& c, const char* op, bool decimal);
// Divisor, bracket and dividend with the quotient over the bracket.
void LongDivisionLayout(const LayoutCall& c);

}  // namespace probdraw
