/*
 * Lays out boards from short texts such as "2 + 3 = 5". Lay splits the text at white space and has
 * MakeTile turn each item into a tile that the board cell then owns. ClearBoard empties the board
 * and the lookahead slots, whose tiles otherwise stay from one layout to the next.
 */
#include "tests/tiles/board_fixture.h"

#include <cstdlib>
#include <sstream>

#include "games/tiles/directions.h"

namespace tiletest {

void ClearBoard() {
  for (auto& column : board) {
    for (auto& cell : column) cell.reset();
  }
  for (auto& slot : lookahead) slot.reset();
}

std::unique_ptr<TessraTile_t> MakeTile(const std::string& item) {
  auto t = std::make_unique<TessraTile_t>();
  if (item == "+") t->token = Plus_tk;
  else if (item == "-") t->token = Minus_tk;
  else if (item == "*") t->token = Times_tk;
  else if (item == "/") t->token = Divide_tk;
  else if (item == "=") t->token = Equal_tk;
  else if (item == "?") {
    t->token = Wildcard_tk;
    t->type = Wildcard_tk;
  } else if (item.find('.') != std::string::npos) {
    t->token = Number_tk;
    t->type = RealLiteral_tk;
    t->value.f = std::strtof(item.c_str(), nullptr);
  } else {
    // Only a lone "-" is the operator, so "-5" ends up here as a negative integer.
    t->token = Number_tk;
    t->type = IntLiteral_tk;
    t->value.l = std::atoi(item.c_str());
  }
  return t;
}

int Lay(const std::string& line, int column, int row, int d) {
  std::istringstream in(line);
  std::string item;
  int n = 0;
  for (; in >> item; ++n) {
    const int c = column + n * kDirColumn[d], r = row + n * kDirRow[d];
    // An item off the board is skipped but still counted, so later items keep their places and the
    // result is the number of items read.
    if (!valid_cell(c, r)) continue;
    board[c][r] = item == "." ? nullptr : MakeTile(item);
  }
  return n;
}

}  // namespace tiletest
