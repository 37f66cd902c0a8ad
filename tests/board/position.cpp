/*
 * Turns a drawn position into the game's piece table and back, so that tests can set up and
 * compare boards as text. SetPosition fills pieces and the living counts, and Drawing looks each
 * square up through piece_at.
 */
#include "tests/board/position.h"

#include <gtest/gtest.h>

#include "games/board/board.h"

namespace boardtest {

void SetPosition(const char* const rows[6]) {
  reset_board();
  for (Piece& p : pieces) {
    p.status = kCaptured;
    p.removed = 1;
    p.col = p.row = -1;
  }
  // Slot 1 is the pupil's next free index and slot 2 the computer's; slot 0 is unused.
  int next[3] = {0, kSidePieces, 0};
  move_state.living[kPupilSide] = move_state.living[kComputerSide] = 0;
  for (int r = 0; r < 6; ++r) {
    ASSERT_EQ(std::string(rows[r]).size(), 6u) << "row " << r;
    for (int c = 0; c < 6; ++c) {
      const char ch = rows[r][c];
      if (ch == '.') continue;
      const int side = (ch == 'p' || ch == 'P') ? kPupilSide : kComputerSide;
      int& index = next[side == kPupilSide ? 1 : 2];
      // The computer's pieces must stop at kSidePieces, where the pupil's begin. A failed
      // assertion leaves just this function, with the board half filled, and the calling test goes
      // on.
      ASSERT_LT(index, side == kPupilSide ? kPieces : kSidePieces) << "too many pieces";
      Piece& p = pieces[index++];
      p.owner = static_cast<int16_t>(side);
      p.col = static_cast<int16_t>(c);
      p.row = static_cast<int16_t>(r);
      p.status = (ch == 'P' || ch == 'C') ? kKing : kNormal;
      p.removed = 0;
      move_state.living[side]++;
    }
  }
}

std::string Drawing() {
  std::string out;
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) {
      const int i = piece_at(c, r);
      char ch = '.';
      if (i >= 0) {
        ch = pieces[i].owner == kPupilSide ? 'p' : 'c';
        if (pieces[i].status == kKing) ch = static_cast<char>(ch - 'a' + 'A');
      }
      out += ch;
    }
    out += '\n';
  }
  return out;
}

}  // namespace boardtest
