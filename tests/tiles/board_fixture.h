// Lays tiles on the game's board from a line of text for the tile tests: numbers, the
// signs + - * / =, ? for a wildcard and . for an empty cell, separated by spaces.
#pragma once
#include <string>

#include "games/tiles/board.h"

namespace tiletest {

// Empties the board and the lookahead column.
void ClearBoard();
// Puts the tiles of `line` from (column, row) on along direction d; returns the cell
// count. Tiles get no sprite.
int Lay(const std::string& line, int column, int row, int d);
// A tile from one item of such a line.
std::unique_ptr<TessraTile_t> MakeTile(const std::string& item);

}  // namespace tiletest
