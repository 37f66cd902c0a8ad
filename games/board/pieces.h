// The fish pieces of Coralhop as sprites over the board picture: the piece picture names,
// the objects the game keeps for the whole run and for one game, the sprites of a new
// board, and the swim, eel and crown animations.
#pragma once
#include <cstdint>

#include "games/board/board.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/sprites.h"
#include "kit/tempbuffer.h"

class EffectSound;

// Picture kinds of a piece.
constexpr int kSwimming = 0;
constexpr int kResting = 1;
constexpr int kTurning = 2;
constexpr int kEel = 3;

// The number of piece pictures: 6 colours x 2 (normal, king) x 2 facings x 4 kinds.
constexpr int kPieceImages = 96;

// Sprite depth of the pieces and the cursor; the selection mark lies behind them.
constexpr int kPieceLevel = 16;
constexpr int kSelectionLevel = 17;

// The fish colours (0..5: b, g, o, p, r, y) of the pupil and of the computer.
extern int16_t pupil_colour;
extern int16_t computer_colour;

// The picture file name of index colour x 16 + king x 8 + facing x 4 + kind ("fshlngb.pcc").
const char* piece_image_name(int index);
// The path of that picture in the install tree, or null when the index is outside the table.
const char* GetPieceImage(int colour, int king, int facing, int kind);

// The objects kept for the whole run, made in this order and destroyed in reverse.
struct BoardObjects {
  TempBuffer pupil_piece;     // the pupil's piece pictures for a new board
  TempBuffer computer_piece;  // the computer's
  TempBuffer pupil_crown;     // the king pictures given when a piece is crowned
  TempBuffer computer_crown;
  TempBuffer cursor;          // "fishcurs.pcc"
  TempBuffer selection;       // "selcurs.pcc"
  TempBuffer strip;           // the message strip of the fresh board
  InputState input;           // pushed while the objects exist
  Font message_font;          // "smt13.gft"
  SaveAnim sprites;           // the board's sprite set
};
// Makes the run's objects (at start-up) / destroys them (at exit; nothing when not made).
void board_objects_startup();
void board_objects_shutdown();
// The run's objects, or null before start-up.
BoardObjects* board_objects();

// Loads the game's pictures, font and sound effects once per game / frees them (the seven
// picture buffers become empty). A sound effect that cannot be made ends the program
// with code 1.
void load_game_resources();
void free_game_resources();
// 1 while the game's objects are loaded.
int game_resources_loaded();

// Adds the resting picture of every living piece as a sprite on its square and redraws.
void place_piece_sprites();

// Animates piece `piece` of type 1 (the pupil's colour) or 2 (the computer's) swimming
// from square `from` to square `to`; 1 for valid arguments, else 0. The piece table keeps
// the piece's square.
int swim_piece(int piece, int type, const BoardPoint* from, const BoardPoint* to);
// The eel eats piece `piece` (type 1: the pupil's colour, 2: the computer's) and the
// piece leaves the board.
void eel_capture(int piece, int type);
// Makes a normal piece of `side` on its far row a king, with its picture and sound.
void crown_piece(int side, int piece);
// Fills `count` screen points from `start` to `end`; 0 and nothing filled for a null
// pointer or a count below 1, else 1.
int interpolate_path(const BoardPoint* start, const BoardPoint* end, BoardPoint* points, int count);

// Waits `ticks` BIOS ticks on a countdown timer.
void wait_ticks(double ticks);
