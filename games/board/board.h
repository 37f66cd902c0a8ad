// The Coralhop board: the table of the twelve fish pieces, the move state that the turns
// share, the rules of steps, jumps and jump chains, and the mapping between squares and
// screen pixels. Squares are (column 0..5, row 0..5) from the top left; only squares with
// column + row odd are played on. The pupil's side (1) starts at the bottom and moves up,
// the computer's side (2) starts at the top and moves down.
#pragma once
#include <cstdint>

struct AnimOb;

// Board size in squares, and the pieces of each side.
constexpr int kBoardSize = 6;
constexpr int kPieces = 12;
constexpr int kSidePieces = 6;

// Side numbers; also the owner of a piece.
constexpr int16_t kPupilSide = 1;
constexpr int16_t kComputerSide = 2;

// Piece status.
constexpr int16_t kCaptured = 0;
constexpr int16_t kNormal = 1;
constexpr int16_t kKing = 2;

// Piece facing: which picture the piece shows.
constexpr int16_t kFacingLeft = 0;
constexpr int16_t kFacingRight = 1;

// One record of the piece table.
struct Piece {
  AnimOb* sprite = nullptr;  // the piece's sprite in the board's sprite set
  int16_t owner = 0;         // kPupilSide or kComputerSide
  int16_t col = -1, row = -1;  // -1, -1 after capture
  int16_t status = kCaptured;
  int16_t removed = 0;       // 1 once the capture animation took the sprite off the board
  int16_t facing = kFacingLeft;
};

// The piece table: indices 0..5 are the computer's pieces, 6..11 the pupil's.
extern Piece pieces[kPieces];

// A square (or, after square_to_pixel, a screen position).
struct BoardPoint {
  int16_t x = 0, y = 0;
};

// The move state shared by the turns.
struct MoveState {
  int16_t living[3] = {0, 6, 6};  // living pieces of side 1 and 2 (index 0 unused)
  int16_t selected = -1;          // the piece the last rule call picked
  int16_t dest_col = 1, dest_row = 4;  // the pupil's cursor, a computer move's target, a landing
  int16_t jump = 0;               // the chosen move is a jump
  int16_t jumped_col = -1, jumped_row = -1;  // the square a jump passes over
  int16_t turn = 1;               // 1 the pupil's turn, 0 the computer's
  int16_t game_over = 0;
};
extern MoveState move_state;

// The side numbers that the rules take as their side argument.
extern int16_t pupil_side;
extern int16_t computer_side;

// Puts the pieces on their starting squares (all normal, on the board, no sprites), both
// living counts to 6, the cursor on (1, 4), no selection and no jump.
void reset_board();

// The owner of the living piece on the square; 0 when it is empty or off the board.
int piece_owner_at(int col, int row);
// The index of the living piece on the square, or -1.
int piece_at(int col, int row);
// Selects the living piece on the square (the selection stays when there is none); 1 when
// the selected piece stands there, belongs to `side`, lives and has a step or a jump.
int piece_can_move(int side, int col, int row);
// Clears the jump flag; 1 when the selected piece of `side` may go to (col, row) by one
// step or one jump; a jump sets the jump flag and the jumped square.
int valid_destination(int side, int col, int row);
// Selects the living piece on the square; 1 when it can jump, with the landing square in
// the destination and the square it passes over in the jumped square. The jump flag is
// not touched.
int jump_from(int col, int row);
// 1 when some living piece of the side can move (each examined piece is selected in
// turn); 0 when none can. Any other side number gives 1.
int side_can_move(int side);
// 1 when the piece is a normal piece of `side` standing on that side's far row (row 0
// for the pupil, row 5 for the computer): the piece must become a king.
int crown_due(int side, int piece);

// A square turned into the screen position of a piece on it, in place.
void square_to_pixel(BoardPoint& point);
// The square under a screen pixel: 0 off the board; else col and row are set and the
// result is 1 unless the pixel lies in the 4-pixel gap right of a column.
int pixel_to_square(int x, int y, int& col, int& row);
// The top-left corner of the cursor and selection marks of a square.
inline int mark_x(int col) { return col * 34 + 59; }
inline int mark_y(int row) { return row * 23 + 2; }

// Stores the square in a ring of five points and returns the stored point (valid until
// five more moves are recorded).
BoardPoint* record_move(int col, int row);
