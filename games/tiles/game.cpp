#include "games/tiles/game.h"

#include <cstdio>
#include <vector>

#include "games/tiles/board.h"
#include "games/tiles/finder.h"
#include "games/tiles/rules.h"
#include "games/tiles/screens.h"
#include "games/tiles/sounds.h"
#include "games/tiles/tilebag.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/message.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "services/scores.h"

void score_equation(int d, const TessraExpression_t& l, const TessraExpression_t& r, int pivot_token) {
  TessraGame_t& game = tessra_game();
  game.score += equation_points(game.difficulty, d, l, r, pivot_token);
  show_score(game.score);
}

void count_equation(int d, const TessraExpression_t& l, const TessraExpression_t& r, int pivot_token) {
  score_equation(d, l, r, pivot_token);
  TessraGame_t& game = tessra_game();
  const TessraLevel_t& level = current_level();
  // Every equation earns points, but only one that counts towards the level's goals changes the
  // numbers left to show.
  if (!count_towards_goals(game, level, d, l, r, pivot_token)) return;
  int h = 0, v = 0, dg = 0;
  equations_left(game, level, &h, &v, &dg);
  draw_equations_left(h, v, dg);
}

int level_done(const TessraLevel_t& level) { return goals_met(tessra_game(), level); }

namespace {

// The line a level that cannot deal its tiles is reported on, and its code when the
// generator had no error of its own to give.
constexpr int kLevelBagLine = 250;
constexpr int kLevelWithoutTiles = -1;

// Fills the bag for the level. A level whose bag the generator cannot fill, or which holds
// too few tiles for the lookahead column (no problems and no wildcards, say), cannot be
// played: it leaves through abt like any other error, so the menu still follows.
void fill_level_bag(TessraBag_t& bag, const TessraLevel_t& level, const MathParms* groups, int count) {
  int error = fill_bag(bag, level, groups, count);
  if (error == 0 && bag.count < lookahead_slots(level)) error = kLevelWithoutTiles;
  if (error != 0) abt(error, kLevelBagLine);
}

}  // namespace

int play_level(const TessraLevel_t& level, const MathParms* groups, int count) {
  TessraBag_t bag;
  fill_level_bag(bag, level, groups, count);
  fill_lookahead(bag, level);
  while (!level_done(level)) {
    if (bag_empty(bag)) fill_level_bag(bag, level, groups, count);
    if (cell_taken(0, 0)) return 1;
    poise_tile(bag, 0, 0);
    int column = 0, row = 0;
    if (drop_tile(&column, &row) == 512) return 2;
    tile_landed(column, row);
    while (process_checks() == 1) recheck_pivots();
  }
  return 0;
}

int display_requirements() {
  std::vector<std::string> lines;
  if (!requirement_lines(current_level(), &lines)) {
    std::fputs("Error: Too many messages in display_requirements\n", stdout);
    std::fflush(stdout);
    dos::exit(1);
  }
  std::vector<const char*> text;
  // These pointers refer to the strings in lines, which must stay unchanged until the message has
  // been shown.
  for (const auto& line : lines) text.push_back(line.c_str());
  text.push_back("");
  text.push_back("Press any key to continue.");
  return message_lines(kMessageAnyKey, "smt13.gft", text.data(), static_cast<int>(text.size()));
}

namespace {

// The end of a game: the best score, a clean board and, after a score, the scores box
// until Enter (a new game) or Esc or five idle minutes (leaving).
void end_of_game() {
  TessraGame_t& game = tessra_game();
  if (game.score > game.best) game.best = game.score;
  clear_play_area();
  if (game.score == 0) return;
  {
    Font font(FindFont("smt13.gft", kLayoutMath));
    show_scores(game.score, font);
  }
  InputState state;
  for (;;) {
    // Set again on each pass, so any other key gives the pupil a further five minutes.
    state.Time(300);
    InputEvent ev;
    const int type = state.Wait(ev, EV_KEY);
    if (type != EV_KEY || ev.key == 27) abt(0, 399);
    if (ev.key == 13) return;
  }
}

}  // namespace

void run_games(const MathParms* groups, int count) {
  TessraGame_t& game = tessra_game();
  for (;;) {
    // Starts as not won, so that a game without levels does not show the win animation.
    int result = 1;
    game.score = 0;
    game.level = 0;
    const int difficulty = select_tile_level();
    if (difficulty < 0) {
      stop_sounds();
      abt(0, 0);
    }
    game.difficulty = static_cast<int16_t>(difficulty);
    apply_difficulty(game.levels, game.level_count, difficulty);
    draw_background();
    bool rules_shown = false;
    while (game.level < game.level_count) {
      setup_level(game.level);
      if (!rules_shown) {
        display_requirements();
        rules_shown = true;
      }
      result = play_level(current_level(), groups, count);
      // A lost or abandoned level leaves its tiles in place; end_of_game clears them.
      if (result != 0) break;
      clear_play_area();
      ++game.level;
    }
    if (result == 0) display_win_animation();
    end_of_game();
  }
}
