// The computer's whole turn: the cursor travels to the chosen piece, then the piece makes
// its step or its jump and every further jump it can make.
#include <cstdio>

#include "games/board/board.h"
#include "games/board/opponent.h"
#include "games/board/pieces.h"
#include "platform/dos/process.h"

namespace {

int toward(int from, int to) { return from + (to > from) - (to < from); }

// The square the cursor starts on: the piece moved last when it lives, else the first
// living computer piece; -1 when the computer has none.
int cursor_start_piece() {
  if (last_computer_piece >= 0 && last_computer_piece < kSidePieces &&
      pieces[last_computer_piece].status != kCaptured)
    return last_computer_piece;
  for (int i = 0; i < kSidePieces; ++i) {
    if (pieces[i].status != kCaptured) return i;
  }
  return -1;
}

void show_cursor_travel(int start, int col, int row) {
  BoardObjects* objects = board_objects();
  int cc = pieces[start].col, cr = pieces[start].row;
  AnimOb* cursor = nullptr;
  if (objects) cursor = objects->sprites.AddOb(objects->cursor, mark_x(cc), mark_y(cr), 0, 0, -1, -1, kPieceLevel);
  do {
    cc = toward(cc, col);
    cr = toward(cr, row);
    if (objects) {
      objects->sprites.MoveAbs(cursor, mark_x(cc), mark_y(cr));
      objects->sprites.Update();
    }
    wait_ticks(6.0);
  } while (cc != col || cr != row);
  wait_ticks(6.0);
  wait_ticks(6.0);
  if (objects) {
    objects->sprites.Remove(cursor);
    objects->sprites.Update();
  }
}

// The piece swims to the destination square, which becomes its square.
void swim_to_destination(int piece) {
  Piece& p = pieces[piece];
  BoardPoint* to = record_move(move_state.dest_col, move_state.dest_row);
  BoardPoint* from = record_move(p.col, p.row);
  swim_piece(piece, kComputerSide, from, to);
  p.col = move_state.dest_col;
  p.row = move_state.dest_row;
}

}  // namespace

void computersturn() {
  int piece = -1, col = -1, row = -1, jump = 0;
  move_state.jump = 0;
  move_state.jumped_col = move_state.jumped_row = -1;
  choose_computer_move(computer_level, piece, col, row, jump);

  const int start = cursor_start_piece();
  if (start < 0) {
    std::fputs("Error: All the pieces are DEAD in computersturn\n", stdout);
    std::fflush(stdout);
    dos::exit(1);
  }
  // Without any step or jump there is nothing to show or to do.
  if (piece < 0) {
    move_state.jump = 0;
    return;
  }
  last_computer_piece = static_cast<int16_t>(piece);
  show_cursor_travel(start, col, row);

  if (!move_state.jump) {
    swim_to_destination(piece);
    crown_piece(computer_side, piece);
  }
  // The first pass repeats the jump the strategy found; later passes are the chain.
  while (move_state.jump) {
    move_state.jump = static_cast<int16_t>(jump_from(pieces[piece].col, pieces[piece].row));
    if (!move_state.jump) break;
    swim_to_destination(piece);
    eel_capture(piece_at(move_state.jumped_col, move_state.jumped_row), kPupilSide);
    crown_piece(computer_side, piece);
  }
  move_state.jump = 0;
}
