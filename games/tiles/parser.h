// The expression parser of the tile game: reads a straight run of board tiles as an
// arithmetic expression, where adjacent number tiles join into one number and wildcards
// stand for any number or, between operands, for each of the four operators in turn.
// Every complete reading is returned. The parser's state is module-global (not re-entrant).
#pragma once
#include <cstdint>

#include "games/tiles/expression.h"
#include "games/tiles/tile.h"

// The real-number tolerance of every test against zero and of equality.
constexpr float kRealEpsilon = 0.00001f;

// The token cursor: the run being read and the tile under it.
struct TokenCursor {
  int16_t column = 0;
  int16_t row = 0;
  int16_t left = 0;       // tokens left in the run, never below 0
  int16_t direction = 0;  // 0..7
  TessraTile_t* tile = nullptr;  // the tile in the cell, null off the board or empty
};
extern TokenCursor token_cursor;

// Sets the cursor to the run of count cells from (column, row) along direction. 1 when
// the first cell holds a tile and the last cell lies on the board and holds a tile that is
// not an equal sign; else 0.
int start_token_cursor(int column, int row, int count, int direction);

// Parses the run under the cursor into *list (emptied first): 0 with every complete
// reading in order, or with the list empty the smallest failure over all readings:
// 1 a gap, an operator or equal sign where an operand belongs, or tokens left over;
// 2 the tokens ran out where an operand belongs; 3 a division by zero. The cursor then
// rests where the last reading stopped.
int do_parse(TessraExprList* list);

// 1 when two values are equal: always with a wildcard type, bit for bit for integers,
// within kRealEpsilon for reals.
int value_equal(const TessraExpression_t& a, const TessraExpression_t& b);
