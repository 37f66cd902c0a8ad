// One game of Coralhop from the level screen to the end of the game, and the objects the
// program makes once at start-up for every game.
#pragma once
#include <cstdint>

class BackgroundMusic;
class fdp_prob_bar;

// The problem bar and the background music of the run; null until start-up made them.
extern fdp_prob_bar* game_bar;
extern BackgroundMusic* game_music;

// The players' names: [0] "Computer", [1] the pupil's first name.
constexpr int kNameSize = 17;
extern char player_names[2][kNameSize];

// The first blank-separated word of the pupil's record key FNAME (at most 16
// characters), or "Foo" when there is none.
void read_pupil_name(char name[kNameSize]);
// The points of the fish left on the board at the end of a game: every living piece not
// of the computer's side counts 10000 as a king, 5000 otherwise.
int32_t surviving_fish_points();

// One game: the level screen (Esc leaves the program), the fish screen, the turns until
// one side cannot move, and the end of the game.
void play_game();
// The turns of a game set up on the board, the pupil first, until one side cannot move or
// the pupil leaves; then the end of the game.
void play_turns();
