// The computer's move strategies and the ladder that picks one by level. The strategies
// try moves by changing the piece table for a moment and always put it back.
#include "games/board/opponent.h"

#include "games/board/board.h"
#include "platform/dos/crt.h"

int16_t computer_level = 1;
int16_t last_computer_piece = -1;

namespace {

// The strategies that draw a start piece at their first use in a run.
enum Strategy { kSafeDoubleJump, kDoubleJump, kSafeJump, kJump, kSafeStep, kStrategies };
int g_start_piece[kStrategies] = {-1, -1, -1, -1, -1};

// The original draws a start piece for each strategy once per run but scans the pieces
// from 0 all the same; the draw is kept so that the random sequence the computer's random
// steps see stays the same.
void first_use(Strategy s) {
  if (g_start_piece[s] < 0) g_start_piece[s] = choose_start_piece();
}

// What a strategy puts back when it finds nothing.
struct Before {
  explicit Before(int piece_out)
      : selected(move_state.selected), piece(piece_out), dest_col(move_state.dest_col), dest_row(move_state.dest_row) {}
  int fail(int& piece_out, int& jump) const {
    move_state.selected = selected;
    piece_out = piece;
    move_state.dest_col = dest_col;
    move_state.dest_row = dest_row;
    move_state.jumped_col = move_state.jumped_row = -1;
    move_state.jump = 0;
    jump = 0;
    return 0;
  }
  int16_t selected;
  int piece;
  int16_t dest_col, dest_row;
};

int succeed(int i, int& piece, int& col, int& row, int& jump, int is_jump) {
  move_state.selected = static_cast<int16_t>(i);
  piece = i;
  col = pieces[i].col;
  row = pieces[i].row;
  move_state.jump = static_cast<int16_t>(is_jump);
  jump = is_jump;
  return 1;
}

// A piece's square and status, put back when the object goes.
class Keep {
 public:
  explicit Keep(int index) : p_(index >= 0 ? &pieces[index] : nullptr) {
    if (p_) {
      col_ = p_->col;
      row_ = p_->row;
      status_ = p_->status;
    }
  }
  ~Keep() {
    if (p_) {
      p_->col = col_;
      p_->row = row_;
      p_->status = status_;
    }
  }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;

 private:
  Piece* p_;
  int16_t col_ = -1, row_ = -1, status_ = 0;
};

void put(int index, int col, int row) {
  pieces[index].col = static_cast<int16_t>(col);
  pieces[index].row = static_cast<int16_t>(row);
}

void take_off(int index) {
  if (index >= 0) pieces[index].status = kCaptured;
}

// The first jump of piece i (already found by jump_from): landing and jumped squares.
struct Jump {
  Jump() : land_col(move_state.dest_col), land_row(move_state.dest_row), over_col(move_state.jumped_col), over_row(move_state.jumped_row) {}
  void restore() const {
    move_state.dest_col = land_col;
    move_state.dest_row = land_row;
    move_state.jumped_col = over_col;
    move_state.jumped_row = over_row;
  }
  int16_t land_col, land_row, over_col, over_row;
};

// 1 when some living computer piece has a step (its forward steps, or all four for a king).
bool computer_has_step() {
  for (int i = 0; i < kSidePieces; ++i) {
    const Piece& p = pieces[i];
    if (p.status == kCaptured) continue;
    for (int dc = -1; dc <= 1; dc += 2) {
      for (int dr = -1; dr <= 1; dr += 2) {
        if (p.status != kKing && dr != 1) continue;
        const int c = p.col + dc, r = p.row + dr;
        if (c >= 0 && c < kBoardSize && r >= 0 && r < kBoardSize && piece_owner_at(c, r) == 0) return true;
      }
    }
  }
  return false;
}

// The four neighbours in the order the strategies try them.
constexpr int kNeighbour[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

}  // namespace

int board_random(int n) {
  if (n < 1) return 0;
  return static_cast<int>(static_cast<int32_t>(dos::rand()) * n / (dos::kRandMax + 1));
}

int choose_start_piece() {
  int start = board_random(kSidePieces);
  const int living = move_state.living[kComputerSide];
  if (living < 1) return start;
  for (int n = board_random(living) + 1, guard = 0; n > 0 && guard < 6 * kSidePieces; ++guard) {
    start = (start + 1) % kSidePieces;
    if (pieces[start].status != kCaptured) --n;
  }
  return start;
}

void reset_start_pieces() {
  for (int& s : g_start_piece) s = -1;
}

int square_is_safe(int col, int row) {
  const int16_t selected = move_state.selected;
  const Jump kept;
  int safe = 1;
  for (const auto& n : kNeighbour) {
    const int c = col + n[0], r = row + n[1];
    if (piece_owner_at(c, r) == pupil_side && jump_from(c, r)) {
      safe = 0;
      break;
    }
  }
  move_state.selected = selected;
  kept.restore();
  return safe;
}

int find_jump(int& piece, int& col, int& row, int& jump) {
  first_use(kJump);
  const Before before(piece);
  for (int i = 0; i < kSidePieces; ++i) {
    if (pieces[i].status == kCaptured) continue;
    if (jump_from(pieces[i].col, pieces[i].row)) return succeed(i, piece, col, row, jump, 1);
  }
  return before.fail(piece, jump);
}

// Makes piece i's first jump (the one jump_from just found) on the board for a moment,
// asks `test` about its landing square, and puts the board and the move state back.
template <class Test>
int after_first_jump(int i, Test test) {
  const Jump first;
  int result = 0;
  {
    const int victim = piece_at(first.over_col, first.over_row);
    const Keep mover(i), eaten(victim);
    put(i, first.land_col, first.land_row);
    take_off(victim);
    result = test(first.land_col, first.land_row);
  }
  first.restore();
  return result;
}

// The first living piece with a jump for which `test` holds, as the chosen move.
template <class Test>
int find_jump_where(int& piece, int& col, int& row, int& jump, Test test) {
  const Before before(piece);
  for (int i = 0; i < kSidePieces; ++i) {
    if (pieces[i].status == kCaptured) continue;
    if (!jump_from(pieces[i].col, pieces[i].row)) continue;
    if (after_first_jump(i, test)) return succeed(i, piece, col, row, jump, 1);
  }
  return before.fail(piece, jump);
}

int find_double_jump(int& piece, int& col, int& row, int& jump) {
  first_use(kDoubleJump);
  return find_jump_where(piece, col, row, jump, [](int c, int r) { return jump_from(c, r) ? 1 : 0; });
}

int find_safe_jump(int& piece, int& col, int& row, int& jump) {
  first_use(kSafeJump);
  return find_jump_where(piece, col, row, jump,
                         [](int c, int r) { return square_is_safe(c, r) ? 1 : 0; });
}

int find_safe_double_jump(int& piece, int& col, int& row, int& jump) {
  first_use(kSafeDoubleJump);
  return find_jump_where(piece, col, row, jump, [](int c, int r) {
    if (!jump_from(c, r)) return 0;
    // The piece stays on the first landing square while the second is tested.
    const int land_col = move_state.dest_col, land_row = move_state.dest_row;
    const int second = piece_at(move_state.jumped_col, move_state.jumped_row);
    const Keep eaten2(second);
    take_off(second);
    return square_is_safe(land_col, land_row) ? 1 : 0;
  });
}

int find_safe_step(int& piece, int& col, int& row, int& jump) {
  first_use(kSafeStep);
  const Before before(piece);
  for (int i = 0; i < kSidePieces; ++i) {
    const Piece& p = pieces[i];
    if (p.status == kCaptured) continue;
    if (!piece_can_move(computer_side, p.col, p.row)) continue;
    for (const auto& n : kNeighbour) {
      const int c = p.col + n[0], r = p.row + n[1];
      move_state.selected = static_cast<int16_t>(i);
      move_state.dest_col = static_cast<int16_t>(c);
      move_state.dest_row = static_cast<int16_t>(r);
      if (!valid_destination(computer_side, move_state.dest_col, move_state.dest_row)) continue;
      int safe = 0;
      {
        const Keep mover(i);
        put(i, c, r);
        safe = square_is_safe(c, r);
      }
      if (!safe) continue;
      move_state.dest_col = static_cast<int16_t>(c);
      move_state.dest_row = static_cast<int16_t>(r);
      move_state.jumped_col = move_state.jumped_row = -1;
      return succeed(i, piece, col, row, jump, 0);
    }
  }
  return before.fail(piece, jump);
}

int random_move(int& piece, int& col, int& row, int& jump) {
  move_state.jump = 0;
  move_state.jumped_col = move_state.jumped_row = -1;
  jump = 0;
  // Without any step the draw below would never end.
  if (!computer_has_step()) return 0;
  for (;;) {
    const int i = dos::rand() % kSidePieces;
    const Piece& p = pieces[i];
    if (p.status == kCaptured || !piece_can_move(computer_side, p.col, p.row)) continue;
    const int d = dos::rand() % 4;  // 0 up-left, 1 up-right, 2 down-left, 3 down-right
    move_state.dest_col = static_cast<int16_t>(p.col + (d % 2 == 0 ? -1 : 1));
    move_state.dest_row = static_cast<int16_t>(p.row + (d < 2 ? -1 : 1));
    if (!valid_destination(computer_side, move_state.dest_col, move_state.dest_row)) continue;
    return succeed(i, piece, col, row, jump, 0);
  }
}

int choose_computer_move(int level, int& piece, int& col, int& row, int& jump) {
  if (level < 1) level = 1;
  if (level > 4) level = 4;
  if (level == 4 && find_safe_double_jump(piece, col, row, jump)) return kRungSafeDoubleJump;
  if (level >= 3 && find_double_jump(piece, col, row, jump)) return kRungDoubleJump;
  if (level >= 2 && find_safe_jump(piece, col, row, jump)) return kRungSafeJump;
  if (find_jump(piece, col, row, jump)) return kRungJump;
  if (level >= 2 && find_safe_step(piece, col, row, jump)) return kRungSafeStep;
  random_move(piece, col, row, jump);
  return kRungRandom;
}
