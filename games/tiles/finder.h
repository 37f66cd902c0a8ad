// The equation finder: after a tile comes to rest, reads again the sides of the pivots
// (equal signs and wildcards) that the tile affects, finds lines whose two sides have equal
// values with at least one side computed, marks and removes their tiles and lets the
// tiles above fall.
#pragma once

#include "games/tiles/expression.h"

// Told of every equation found, before its tiles are removed: d is the checked direction
// (its axis tells horizontal, vertical or diagonal), l and r the two sides and
// pivot_token the pivot's token (Equal_tk or Wildcard_tk).
using EquationCounter = void (*)(int d, const TessraExpression_t& l, const TessraExpression_t& r,
                                 int pivot_token);
// Sets the counter (the game's scoring); null counts nothing.
void set_equation_counter(EquationCounter counter);

// Parses again what the tile that came to rest at the cell affects and queues checks.
void tile_landed(int column, int row);
// Works off the check queue; when any equation was found, removes the marked tiles (after
// a two-second pause, one per tick), lets the tiles above fall and returns 1; else 0.
int process_checks();
// Parses every pivot on the board again and queues its checks.
void recheck_pivots();

// The parts of the finder, in the order a landing uses them.
void reparse_pivot(int column, int row);
void reparse_neighbours(int column, int row);
int find_pivot(int d, int* column, int* row);
int parse_side(TessraExprList* list, int column, int row, int d);
void add_equation_to_check(int column, int row, int d);
int check_equation(int column, int row, int d);
void mark_equation(int column, int row, int d, int n);
void add_tile_to_remove(int column, int row);
void highlight_tile(int column, int row);
void remove_marked_tiles();
void collapse_column(int column, int row);
