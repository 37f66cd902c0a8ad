// One parsed (sub)expression of a run of board tiles, and the lists of them that the
// parser returns and the pivot tiles keep per direction.
#pragma once
#include <cstdint>
#include <vector>

#include "games/tiles/tokens.h"

struct TessraExpression_t {
  int16_t column = 0;       // cell of the expression's first tile
  int16_t row = 0;
  int16_t direction = 0;    // set by the equation finder when it stores the expression
  int16_t length = 0;       // tiles covered
  int16_t wild_value = 0;   // 1 when a wildcard was read as a number (or a zero rule applied)
  int16_t type = None_tk;   // one of the six value types
  int16_t op_mark = 0;      // Wildcard_tk when a wildcard was read as an operator of a
                            // computed operation
  TessraValue_t value{0};
};

// A list of readings, first element first.
using TessraExprList = std::vector<TessraExpression_t>;
