// The pupil's turn in Coralhop: one maths problem in the problem bar, then, after a right
// answer, the choice of a fish and of its destination on the board, the move and the
// jump chain that follows a capture.
#pragma once
#include <cstdint>

class TempBuffer;

// The fish the pupil moved last (-1 before the first move of the run).
extern int16_t last_pupil_piece;

// One whole turn: 1 when it is over (moved, or lost by a wrong answer), 0 when the pupil
// left (Esc in the problem bar, or Esc or 300 seconds without input on the board).
int playersturn();
// The board part of a turn after a right answer: choosing the fish and its destination,
// the move and the jump chain with its points. 1 after the move, 0 when the pupil left.
int pupil_move();
// Puts the board cursor (the move state's destination square) on the last pupil piece
// when it lives, else on the first living pupil's piece.
void place_pupil_cursor();
// Lets the pupil move the board cursor with the arrows or the mouse: 1 when a square was
// chosen (the destination square), 0 after Esc or 300 seconds without input.
int select_square(TempBuffer& cursor);
