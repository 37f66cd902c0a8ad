// What the pupil sees and steers in the tile game: the graphics set-up, the level screen
// with its board, lookahead column, level number, scores and "Equations left:" panel, the
// falling tile under the pupil's keys, the difficulty screen and the win animation.
#pragma once
#include <cstdint>

#include "games/tiles/level.h"
#include "games/tiles/tilebag.h"

// Makes the screen's objects (sprite set, fonts, pictures, input state) and lends them to
// the tiles; once, after the kit's input and graphics start-up. They are destroyed at exit
// (screen_objects_shutdown), after the program guard's exit routine, which is registered
// after them.
void screen_objects_startup();
// Destroys the screen's objects in the reverse order of their making; nothing when there
// are none.
void screen_objects_shutdown();

// Display, mode, palette, wildcard picture and fonts; failures end the program (code 1).
void init_graphics();
// The main background, once per game.
void draw_background();
// Counts to 0, the level's pictures, the level number, both scores and the panel.
void setup_level(int level);
void show_score(int32_t score);
void show_best_score(int32_t best);
void show_level(int number);
void draw_equations_left(int horizontal, int vertical, int diagonal);

// The level's lookahead tiles from the bag.
void fill_lookahead(TessraBag_t& bag, const TessraLevel_t& level);
// The next tile onto the board cell (always the spawn cell) and a new lookahead tile.
void poise_tile(TessraBag_t& bag, int column, int row);
// Lets the pupil steer the poised tile until it rests: 0 with the resting cell, or 512
// for Esc.
int drop_tile(int* column, int* row);
// One step of the falling tile: 1 moved, 0 blocked (with a thud).
int move_tile(int* column, int* row, int dc, int dr);

// Removes the board's tiles, the lookahead tiles and the column marker.
void clear_play_area();
// Removes the board's tiles; with flag set also returns to text mode.
void close_graphics(int flag);

// The difficulty screen: 0..4, or -1 for Esc.
int select_tile_level();
// The win animation and, when it ran to its end, a congratulation picture.
void display_win_animation();
