/*
 * Holds the piece table and the shared move state, and decides which steps and jumps are possible.
 * Several rules answer through move_state as well as their result: piece_can_move and jump_from
 * leave the piece they found in selected, and valid_destination judges whatever is selected at
 * that time. A selection therefore comes before a destination test, and a caller that needs an
 * earlier selection later must keep its own copy. The rules themselves move no piece.
 */
#include "games/board/board.h"

#include <cstdlib>

Piece pieces[kPieces];
MoveState move_state;
int16_t pupil_side = kPupilSide;
int16_t computer_side = kComputerSide;

namespace {

struct Start {
  int16_t col, row, facing;
};
// The starting squares of pieces 0..5 (the computer's) and 6..11 (the pupil's).
constexpr Start kStart[kPieces] = {
    {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, {0, 1, 1}, {2, 1, 1}, {4, 1, 1},
    {1, 4, 0}, {3, 4, 0}, {5, 4, 0}, {0, 5, 1}, {2, 5, 1}, {4, 5, 1},
};

struct Direction {
  int dc, dr;
};
// Jump directions in the order they are tried; normal pieces use the first two (their
// forward directions), kings all four.
constexpr Direction kPupilJumps[4] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
constexpr Direction kComputerJumps[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

bool on_board(int col, int row) {
  return col >= 0 && col < kBoardSize && row >= 0 && row < kBoardSize;
}

// The forward row direction of a side: up for the pupil, down for the computer.
int forward(int side) { return side == kPupilSide ? -1 : 1; }

// The directions a piece may use, and how many of them.
const Direction* directions_of(const Piece& p, int& count) {
  count = p.status == kKing ? 4 : 2;
  return p.owner == kPupilSide ? kPupilJumps : kComputerJumps;
}

// 1 when piece p can jump in direction d from its square.
bool can_jump(const Piece& p, const Direction& d) {
  // A pupil piece on (2, 3) with direction (1, -1) passes over (3, 2) and lands on (4, 1). Only
  // the landing square needs the board test, because the square between two squares of the board
  // is on it too.
  const int over_c = p.col + d.dc, over_r = p.row + d.dr;
  const int land_c = p.col + 2 * d.dc, land_r = p.row + 2 * d.dr;
  if (!on_board(land_c, land_r)) return false;
  const int over = piece_owner_at(over_c, over_r);
  return over != 0 && over != p.owner && piece_owner_at(land_c, land_r) == 0;
}

bool can_step(const Piece& p, const Direction& d) {
  const int c = p.col + d.dc, r = p.row + d.dr;
  // The board test is needed because piece_owner_at gives 0 off the board as well as on an empty
  // square.
  return on_board(c, r) && piece_owner_at(c, r) == 0;
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Leaves turn and game_over alone, so whoever starts a game sets them too, as play_game does.
void reset_board() {
  for (int i = 0; i < kPieces; ++i) {
    Piece& p = pieces[i];
    p.sprite = nullptr;
    p.owner = i < kSidePieces ? kComputerSide : kPupilSide;
    p.col = kStart[i].col;
    p.row = kStart[i].row;
    p.facing = kStart[i].facing;
    p.status = kNormal;
    p.removed = 0;
  }
  move_state.living[kPupilSide] = kSidePieces;
  move_state.living[kComputerSide] = kSidePieces;
  move_state.selected = -1;
  move_state.dest_col = 1;
  move_state.dest_row = 4;
  move_state.jump = 0;
  move_state.jumped_col = move_state.jumped_row = -1;
  pupil_side = kPupilSide;
  computer_side = kComputerSide;
}

int piece_at(int col, int row) {
  if (!on_board(col, row)) return -1;
  for (int i = 0; i < kPieces; ++i) {
    // Status is tested as well as position, so a captured piece never occupies a square, whatever
    // its col and row still hold.
    if (pieces[i].status != kCaptured && pieces[i].col == col && pieces[i].row == row) return i;
  }
  return -1;
}

int piece_owner_at(int col, int row) {
  const int i = piece_at(col, row);
  return i < 0 ? 0 : pieces[i].owner;
}

int piece_can_move(int side, int col, int row) {
  const int found = piece_at(col, row);
  if (found >= 0) move_state.selected = static_cast<int16_t>(found);
  if (move_state.selected < 0) return 0;
  const Piece& p = pieces[move_state.selected];
  // When the square was empty, the selection is an older one; it either stands elsewhere or is
  // captured, so this line refuses it.
  if (p.status == kCaptured || p.col != col || p.row != row || p.owner != side) return 0;
  int count = 0;
  const Direction* dirs = directions_of(p, count);
  for (int i = 0; i < count; ++i) {
    if (can_step(p, dirs[i]) || can_jump(p, dirs[i])) return 1;
  }
  return 0;
}

int valid_destination(int side, int col, int row) {
  move_state.jump = 0;
  if (move_state.selected < 0) return 0;
  const Piece& p = pieces[move_state.selected];
  // Both ends of a move have an odd column + row sum. One row therefore goes with an odd column
  // change and two rows with an even one, which lets the limits below do without an exact diagonal
  // test.
  if ((col + row) % 2 == 0 || !on_board(col, row) || piece_owner_at(col, row) != 0) return 0;
  const int dc = col - p.col;
  const int dr = row - p.row;
  int rows = 0;  // rows moved, counted forward for a normal piece
  if (p.status == kKing) {
    if (std::abs(dc) > 2 || std::abs(dr) > 2) return 0;
    rows = std::abs(dr);
  } else {
    // Turns the row change into forward rows: a pupil piece going from row 4 to row 3 has dr -1
    // and gets 1, while going back to row 5 gives -1 and is refused.
    rows = dr * forward(side);
    if (rows < 1 || rows > 2 || std::abs(dc) > 2) return 0;
  }
  if (rows == 1) return 1;
  // A king's sideways move of two columns has rows 0 and ends here.
  if (rows != 2) return 0;
  // The square passed over: one column and one row back towards the piece.
  const int over_c = col + sign(p.col - col);
  const int over_r = row + sign(p.row - row);
  const int over = piece_owner_at(over_c, over_r);
  // This also refuses two rows straight ahead: the square between then has an even sum, is not
  // played on and so holds no piece. For a real jump from (2, 3) to (4, 1) the square is (3, 2).
  if (over == 0 || over == p.owner) return 0;
  move_state.jump = 1;
  move_state.jumped_col = static_cast<int16_t>(over_c);
  move_state.jumped_row = static_cast<int16_t>(over_r);
  return 1;
}

// The selection changes even when the piece turns out to have no jump.
int jump_from(int col, int row) {
  const int found = piece_at(col, row);
  if (found < 0) return 0;
  move_state.selected = static_cast<int16_t>(found);
  const Piece& p = pieces[found];
  int count = 0;
  const Direction* dirs = directions_of(p, count);
  // The first possible direction wins. A computer piece on (2, 1) that could take on both (3, 2)
  // and (1, 2) goes over (3, 2) and lands on (4, 3).
  for (int i = 0; i < count; ++i) {
    if (!can_jump(p, dirs[i])) continue;
    move_state.dest_col = static_cast<int16_t>(p.col + 2 * dirs[i].dc);
    move_state.dest_row = static_cast<int16_t>(p.row + 2 * dirs[i].dr);
    move_state.jumped_col = static_cast<int16_t>(p.col + dirs[i].dc);
    move_state.jumped_row = static_cast<int16_t>(p.row + dirs[i].dr);
    return 1;
  }
  return 0;
}

int side_can_move(int side) {
  int first = 0;
  if (side == kPupilSide) {
    first = kSidePieces;
  } else if (side != kComputerSide) {
    return 1;
  }
  for (int i = first; i < first + kSidePieces; ++i) {
    if (pieces[i].status == kCaptured) continue;
    // The scan stops at the first piece that can move and leaves it selected.
    if (piece_can_move(side, pieces[i].col, pieces[i].row)) return 1;
  }
  return 0;
}

int crown_due(int side, int piece) {
  if (piece < 0 || piece >= kPieces) return 0;
  const Piece& p = pieces[piece];
  const int far_row = side == kPupilSide ? 0 : kBoardSize - 1;
  // Kings give 0, so a piece is due only once.
  return p.owner == side && p.status == kNormal && p.row == far_row;
}

// Square (2, 3) becomes pixel (128, 72). The point is overwritten, so a second call on it would
// scale pixels as if they were squares.
void square_to_pixel(BoardPoint& point) {
  point.x = static_cast<int16_t>(point.x * 34 + 60);
  point.y = static_cast<int16_t>(point.y * 23 + 3);
}

int pixel_to_square(int x, int y, int& col, int& row) {
  // The limits keep both divisions within 0..5: x 259 gives 199 / 34 = 5 and y 140 gives 137 / 23
  // = 5.
  if (x < 60 || x > 259 || y < 3 || y > 140) return 0;
  col = (x - 60) / 34;
  row = (y - 3) / 23;
  // Column 0 covers x 60..89 and its gap 90..93, where col and row are set though the result is 0.
  return (x - 60) % 34 < 30 ? 1 : 0;
}

BoardPoint* record_move(int col, int row) {
  static BoardPoint ring[5];
  static int next = 0;
  // The slot advances before it is written, so the two points that a computer's swim records one
  // after the other stay distinct.
  next = (next + 1) % 5;
  ring[next].x = static_cast<int16_t>(col);
  ring[next].y = static_cast<int16_t>(row);
  return &ring[next];
}
