// One level of the tile game: the bag filling and goals read from the level file and the
// fall speed and wildcard rules set from the chosen difficulty.
#pragma once
#include <cstdint>

struct TessraLevel_t {
  int16_t problems = 0;         // problems per bag filling
  int16_t lookahead = 0;        // lookahead tiles, 1..3
  double fall_delay = 0.0;      // seconds between two steps of the falling tile
  int16_t wild_numbers = 0;     // wildcards may be numbers
  int16_t wild_operators = 0;   // wildcards may be operators
  int16_t wild_equals = 0;      // wildcards may be equal signs
  int16_t wildcards = 0;        // wildcard tiles per bag filling
  int16_t horizontal = 0;       // equations required along the horizontal
  int16_t vertical = 0;         // ... the vertical
  int16_t diagonal = 0;         // ... the diagonals
};
