// The screens around each game of Coralhop: the level screen, the fish screen in the
// message strip of the board, and the end of the game with the scores box.
#pragma once
#include <cstdint>

// The highlighted level (0..3) and fish colour (0..5); kept from one game to the next.
extern int16_t level_choice;
extern int16_t colour_choice;
// The running game's score and the best score of the run.
extern int32_t board_score;
extern int32_t best_score;

// Shows the level screen; 0..3, or -1 for Esc.
int select_level();
// Lets the pupil pick the fish colour in the message strip; 1 when a colour was chosen
// (the computer then gets another one), 0 for Esc or 300 seconds without input.
int select_fish();
// Ends a game: frees the game's objects, takes the best score, clears the board's
// sprites and, after a score, shows the scores box until Enter (Esc leaves the program).
void end_game();

// The level icon under a pixel: 1 and level set, else 0.
int level_at_pixel(int x, int y, int& level);
// The fish under a pixel of the row of fish at (x0, y0), `width` x `height` in all, cells
// of `cell` pixels `gap` apart: 1 and index set; 0 outside the row or in a gap (index is
// still set there).
int fish_at_pixel(int x, int y, int& index, int x0, int y0, int width, int height, int cell, int gap);
// i = -1 stores the frame geometry; otherwise draws the frame around fish i.
void fish_frame(int i, int x0 = 0, int y0 = 0, int cell = 0, int height = 0, int gap = 0);
