// The tile game's flow: games, levels and the tiles of a level; the scoring and counting
// of found equations and the wildcard-rules box.
#pragma once
#include "drill/aparms.h"
#include "games/tiles/expression.h"
#include "games/tiles/level.h"

// Registered with the equation finder: scores the equation and counts it towards the
// current level's goals, redrawing the score and the panel.
void count_equation(int d, const TessraExpression_t& l, const TessraExpression_t& r, int pivot_token);
// Adds the points of the equation to the score and shows it.
void score_equation(int d, const TessraExpression_t& l, const TessraExpression_t& r, int pivot_token);
// 1 when the counts meet the level's goals.
int level_done(const TessraLevel_t& level);
// Plays the level: 0 goals met, 1 the spawn cell was taken, 2 Esc.
int play_level(const TessraLevel_t& level, const MathParms* groups, int count);
// The box that states the current level's wildcard rules; returns the key that closed it.
int display_requirements();
// Runs games one after another; leaves through abt.
[[noreturn]] void run_games(const MathParms* groups, int count);
