// The computer's side of Coralhop: a ladder of move strategies whose length grows with
// the level, and the computer's whole turn (cursor travel, the move and its jump chain).
#pragma once
#include <cstdint>

// The computer's level, 1..4 (values outside act as the nearest end).
extern int16_t computer_level;
// The piece the computer moved last (-1 before its first move of the run).
extern int16_t last_computer_piece;

// The rung of the ladder that found a move.
enum ComputerRung {
  kRungRandom = 0,
  kRungSafeStep = 1,
  kRungJump = 2,
  kRungSafeJump = 3,
  kRungDoubleJump = 4,
  kRungSafeDoubleJump = 5,
};

// One whole computer turn: chooses a move, shows the cursor travelling to the piece and
// performs the move with its jump chain.
void computersturn();

// Runs the ladder of `level`; the outputs receive the chosen piece, its square and
// whether the move is a jump. Returns the rung that produced the move.
int choose_computer_move(int level, int& piece, int& col, int& row, int& jump);

// The strategies: 1 when they found a move. On success the piece is the selected piece,
// col/row its square and the move state's destination where it goes (for jumps the first
// landing square, with the jump flag and `jump` set). On failure the selection and
// `piece` are as before the call, the jumped square is (-1, -1) and the jump flags are 0.
// The piece table is always as before the call.
int find_safe_double_jump(int& piece, int& col, int& row, int& jump);
int find_double_jump(int& piece, int& col, int& row, int& jump);
int find_safe_jump(int& piece, int& col, int& row, int& jump);
int find_jump(int& piece, int& col, int& row, int& jump);
int find_safe_step(int& piece, int& col, int& row, int& jump);
// A random step of a random piece that can move; 0 only when no computer piece has a step.
int random_move(int& piece, int& col, int& row, int& jump);

// 1 when no pupil's piece next to the square can jump in the present position.
int square_is_safe(int col, int row);
// A random piece index 0..5, advanced past a random number of living computer pieces.
int choose_start_piece();
// Forgets the start pieces drawn by the strategies (a new run).
void reset_start_pieces();

// The run-time library's random(n): 0 .. n - 1 from dos::rand; 0 when n < 1.
int board_random(int n);
