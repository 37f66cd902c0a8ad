// The card game's loop: one game after another, each with a new deck and hidden picture,
// played alone or by two stations in turns, and the points of quick answers and pairs.
#pragma once
#include <cstdint>
#include <vector>

#include "drill/aparms.h"

struct FlowState {
  int32_t score = 0;           // points of the current game
  int32_t best = 0;            // highest score of this run
  int16_t wrong = 0;           // wrong answers in the current game when playing alone
  int16_t turns = 0;           // turns this station played in the current game
  int32_t answer_start = 0;    // ticks at the start of the current answer
  int32_t answer_elapsed = 0;  // ticks the current answer took
  int16_t answer_limit = 0;    // ticks allowed for the current answer
  int32_t timer_start = 0;     // start of the answer clock of answer_timer
};
extern FlowState Flow;

// The parameter groups of the mastered objective, adjusted for the cards.
extern std::vector<MathParms> CardParms;

// The wrong answers after which a game played alone ends with no points.
constexpr int kMaxWrong = 5;

// Plays one game from the deal to the scores box and picks the next hidden picture.
void play_game();
// One turn: 0 when this station keeps the turn, 1 when the turn passes.
int play_turn();
// The answer clock: a non-zero reset restarts it (0); else -2002 once the answer limit
// has passed, 0 before.
int answer_timer(int reset);
// F3 and F5 of the game: their windows' time is not counted as answering time.
int sound_key();
int status_key();
// Takes the ticks spent in a window since `since` off the answer clock.
void exclude_window_time(uint32_t since);

// The end-of-game points: the last-pair bonus of a two-station game and the bonus of
// playing alone, each given the turns played.
int32_t last_pair_bonus(int pairs, int turns);
int32_t alone_bonus(int turns);
// The points of a right answer given in `ticks`.
int32_t answer_points(int32_t ticks);
