// The tile game's level file: read into the level table, every level set up for each
// difficulty as the game sets them, its rules sentence laid out, its goals counted, and
// a bag of tiles filled for it from the standard parameter group.
#include <algorithm>
#include <string>
#include <vector>

#include "drill/aparms.h"
#include "fuzz/support.h"
#include "games/tiles/rules.h"
#include "games/tiles/tilebag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("DATA/FUZZLEVL.DAT", data, size);
  TessraGame_t& game = tessra_game();
  game = TessraGame_t{};
  if (read_level_file(path.c_str(), game) != 0) fuzz::Fail("a level file that is there does not open");
  if (game.level_count < 0 || game.level_count > kMaxLevels) fuzz::Fail("more levels than the table holds");
  std::vector<std::string> lines;
  const MathParms group = MathParmsDefaults();
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    apply_difficulty(game.levels, game.level_count, difficulty);
    for (int i = 0; i < game.level_count; ++i) {
      TessraLevel_t& level = game.levels[i];
      game.level = static_cast<int16_t>(i);
      if (lookahead_slots(level) < 1 || lookahead_slots(level) > 3) fuzz::Fail("lookahead slots out of the column");
      requirement_lines(level, &lines);
      int h = 0, v = 0, d = 0;
      equations_left(game, level, &h, &v, &d);
      goals_met(game, level);
      TessraExpression_t left, right;
      left.length = right.length = 2;
      for (int dir = 0; dir < 8; ++dir) count_towards_goals(game, level, dir, left, right, 0);
      // A bag holds 100 tiles, which 20 problems fill; more only take time.
      TessraLevel_t bounded = level;
      bounded.problems = std::min<int16_t>(level.problems, 20);
      TessraBag_t bag;
      fill_bag(bag, bounded, &group, 1);
      while (!bag_empty(bag)) bag_next(bag);
    }
  }
  return 0;
}
