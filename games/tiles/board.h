// The board of 9 x 10 cells and the lookahead column of the tile game, with their screen
// geometry. Columns run 0..8 left to right, rows 0..9 top to bottom.
#pragma once
#include <memory>

#include "games/tiles/tile.h"

constexpr int kBoardColumns = 9;
constexpr int kBoardRows = 10;
constexpr int kMaxLookahead = 3;

// The board, indexed by column first; an empty cell holds no tile.
extern std::unique_ptr<TessraTile_t> board[kBoardColumns][kBoardRows];
// The lookahead column; slot 0 holds the tile that falls next.
extern std::unique_ptr<TessraTile_t> lookahead[kMaxLookahead];
// Slots of the lookahead column in use (the level's lookahead count, 1..3).
extern int lookahead_count;

// 1 when the cell lies on the board, else 0.
int valid_cell(int column, int row);
// 1 when the cell is valid and holds a tile.
int cell_taken(int column, int row);
// The tile in the cell, or null when it is empty or off the board.
TessraTile_t* tile_at(int column, int row);
// Replaces a valid cell by the top-left pixel of its tile and returns 0; 1 and nothing
// changed for a cell off the board.
int cell_to_pixel(int* column, int* row);
// The top-left pixel of lookahead slot n and 0; 1 when n is not a slot in use.
int lookahead_position(int n, int* x, int* y);
