/*
 * Keeps the board cells and lookahead slots, which own their tiles, and turns indices into pixels.
 * Lookups test the bounds first, so callers may probe past an edge and simply get no tile.
 */
#include "games/tiles/board.h"

std::unique_ptr<TessraTile_t> board[kBoardColumns][kBoardRows];
std::unique_ptr<TessraTile_t> lookahead[kMaxLookahead];
int lookahead_count = 1;

int valid_cell(int column, int row) {
  return column >= 0 && column < kBoardColumns && row >= 0 && row < kBoardRows ? 1 : 0;
}

int cell_taken(int column, int row) { return tile_at(column, row) != nullptr ? 1 : 0; }

TessraTile_t* tile_at(int column, int row) {
  if (!valid_cell(column, row)) return nullptr;
  return board[column][row].get();
}

int cell_to_pixel(int* column, int* row) {
  if (!valid_cell(*column, *row)) return 1;
  *column = *column * kTileWidth + 53;
  *row = *row * kTileHeight + 14;
  return 0;
}

int lookahead_position(int n, int* x, int* y) {
  // Slot 2, when in use, lies at (14, 65), since 2 * 20 + 25 = 65.
  if (n < 0 || n >= lookahead_count) return 1;
  *x = 14;
  *y = n * 20 + 25;
  return 0;
}
