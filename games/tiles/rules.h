// The rules of the tile game: the levels read from the level file, the difficulty that
// sets every level's fall speed and wildcard rules, the scoring of a found equation, its
// count towards the level's goals, and the sentence that states the wildcard rules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/tiles/expression.h"
#include "games/tiles/level.h"

constexpr int kMaxLevels = 20;
constexpr int kDifficulties = 5;

// The state of the game for the life of the program.
struct TessraGame_t {
  TessraLevel_t levels[kMaxLevels];
  int16_t level_count = 0;
  int16_t level = 0;        // index of the current level
  int16_t difficulty = 0;   // 0..4
  int32_t score = 0;        // of the game under way
  int32_t best = 0;         // best score of the run
  int16_t horizontal = 0;   // equations of the current level counted per axis
  int16_t vertical = 0;
  int16_t diagonal = 0;
};

TessraGame_t& tessra_game();
// The level being played.
inline TessraLevel_t& current_level() { return tessra_game().levels[tessra_game().level]; }

// The axis of a board direction.
enum TessraAxis { kHorizontal, kVertical, kDiagonal };
TessraAxis direction_axis(int d);

// Reads up to 20 records of six numbers from the level file into the game's table and
// sets the level count; short records are warned about on standard output and kept.
// Returns 0, or -1 when the file cannot be opened (nothing printed).
int read_level_file(const char* path, TessraGame_t& game);
// The same over the text of a level file.
void parse_levels(const std::string& text, TessraGame_t& game);

// The lookahead slots a level uses: its lookahead count held to the column's 1..3 slots.
int lookahead_slots(const TessraLevel_t& level);

// Sets the fall delay and wildcard rules of the first `count` levels for the difficulty.
void apply_difficulty(TessraLevel_t* levels, int count, int difficulty);

// The points of an equation at the difficulty (16-bit arithmetic).
int16_t equation_points(int difficulty, int d, const TessraExpression_t& l,
                        const TessraExpression_t& r, int pivot_token);
// Counts an equation towards the goals of the level when its wildcards obey the level's
// rules; returns 1 when it counted.
int count_towards_goals(TessraGame_t& game, const TessraLevel_t& level, int d,
                        const TessraExpression_t& l, const TessraExpression_t& r,
                        int pivot_token);
// The equations still needed per axis: requirement minus count, or 0.
void equations_left(const TessraGame_t& game, const TessraLevel_t& level, int* h, int* v, int* d);
// 1 when the counts meet the level's goals.
int goals_met(const TessraGame_t& game, const TessraLevel_t& level);

// The lines of the wildcard-rules sentence of a level, cut at spaces to at most 32
// characters; false when it needs more than seven lines.
bool requirement_lines(const TessraLevel_t& level, std::vector<std::string>* lines);
