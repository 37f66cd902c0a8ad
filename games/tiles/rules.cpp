/*
 * Turns the text of a level file into the level table, derives each level's speed and wildcard
 * permissions from the difficulty, and scores and counts found equations. The permissions set by
 * apply_difficulty are read by count_towards_goals and requirement_lines, so it has to run before
 * them. The per-axis counts are shared through TessraGame_t: count_towards_goals raises them,
 * while equations_left and goals_met compare them with the level's needs.
 */
#include "games/tiles/rules.h"

#include <cctype>
#include <cstdio>

#include "games/tiles/board.h"
#include "platform/dos/textfile.h"

TessraGame_t& tessra_game() {
  static TessraGame_t game;
  return game;
}

// Opposite directions d and d + 4 share an axis, and odd ones are diagonal. d must not be
// negative, since -2 % 4 is -2 and would miss case 2.
TessraAxis direction_axis(int d) {
  switch (d % 4) {
    case 0:
      return kVertical;
    case 2:
      return kHorizontal;
    default:
      return kDiagonal;
  }
}

namespace {

// One "%d" conversion as the run-time's scanner does it: white space, a sign, digits.
// 1 converted, 0 no number here, -1 end of the text before anything but white space.
// A sign that no digit follows is taken all the same (the scanner reads it as the start
// of a number and can put back only the character after it), so the next read starts
// after it.
int scan_int(const std::string& text, size_t* pos, int16_t* out) {
  size_t p = *pos;
  while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
  if (p >= text.size()) {
    *pos = p;
    return -1;
  }
  size_t q = p;
  bool negative = false;
  if (text[q] == '+' || text[q] == '-') negative = text[q++] == '-';
  if (q >= text.size() || !std::isdigit(static_cast<unsigned char>(text[q]))) {
    *pos = q;
    return 0;
  }
  int32_t v = 0;
  while (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q]))) {
    v = v * 10 + (text[q++] - '0');
    // Keeps the low 16 bits at each digit, so a long number cannot overflow v: 70000 becomes 4464.
    if (v > 0xFFFF) v &= 0xFFFF;
  }
  *out = static_cast<int16_t>(negative ? -v : v);
  *pos = q;
  return 1;
}

}  // namespace

void parse_levels(const std::string& text, TessraGame_t& game) {
  size_t pos = 0;
  int k = 0;
  for (; k < kMaxLevels; ++k) {
    TessraLevel_t& level = game.levels[k];
    // The order here is the order of the numbers in the file. Line ends count as white space, so a
    // line of five numbers takes its sixth from the next line.
    int16_t* fields[6] = {&level.problems,   &level.lookahead, &level.wildcards,
                          &level.horizontal, &level.vertical,  &level.diagonal};
    int got = 0;
    int last = 1;
    while (got < 6 && (last = scan_int(text, &pos, fields[got])) == 1) ++got;
    // Only an end of text before the first number stops the table; a partly read record still
    // counts, and its unread fields keep their former values.
    if (got == 0 && last == -1) break;
    if (got < 6) std::printf("Warning: Data line(%d) without enough data\n", k);
  }
  game.level_count = static_cast<int16_t>(k);
}

int read_level_file(const char* path, TessraGame_t& game) {
  dos::TextReader in;
  if (in.open(path) != 0) return -1;
  std::string text;
  for (int c = in.get(); c >= 0; c = in.get()) text.push_back(static_cast<char>(c));
  parse_levels(text, game);
  return 0;
}

int lookahead_slots(const TessraLevel_t& level) {
  if (level.lookahead < 1) return 1;
  return level.lookahead > kMaxLookahead ? kMaxLookahead : level.lookahead;
}

void apply_difficulty(TessraLevel_t* levels, int count, int difficulty) {
  for (int i = 0; i < count; ++i) {
    // The integer division speeds play up every four levels: difficulty 0 starts at 3.0, and
    // difficulty 4 at index 19 gives 3.0 - 8 * 0.25 = 1.0.
    levels[i].fall_delay = 3.0 - (difficulty + i / 4) * 0.25;
    levels[i].wild_numbers = difficulty < 2;
    levels[i].wild_operators = difficulty < 3;
    levels[i].wild_equals = difficulty < 4;
  }
}

namespace {

bool wild_number(const TessraExpression_t& e) { return is_wildcard_type(e.type) || e.wild_value; }

}  // namespace

// The bonuses multiply each other. At difficulty 4, a diagonal without wildcards has the factor 5
// * 5 * 10 * 3 * 2 = 1500, so side lengths 3 and 1 give 5 * 1500 = 7500.
int16_t equation_points(int difficulty, int d, const TessraExpression_t& l,
                        const TessraExpression_t& r, int pivot_token) {
  int16_t factor = static_cast<int16_t>(difficulty + 1);
  const TessraAxis axis = direction_axis(d);
  if (axis == kVertical) factor = static_cast<int16_t>(factor * 3);
  if (axis == kDiagonal) factor = static_cast<int16_t>(factor * 5);
  if (!wild_number(l) && !wild_number(r)) factor = static_cast<int16_t>(factor * 10);
  if (l.op_mark == 0 && r.op_mark == 0) factor = static_cast<int16_t>(factor * 3);
  if (pivot_token == Equal_tk) factor = static_cast<int16_t>(factor * 2);
  return static_cast<int16_t>((l.length + r.length + 1) * factor);
}

int count_towards_goals(TessraGame_t& game, const TessraLevel_t& level, int d,
                        const TessraExpression_t& l, const TessraExpression_t& r,
                        int pivot_token) {
  if (!level.wild_numbers && (wild_number(l) || wild_number(r))) return 0;
  if (!level.wild_operators && (l.op_mark != 0 || r.op_mark != 0)) return 0;
  if (!level.wild_equals && pivot_token == Wildcard_tk) return 0;
  TessraAxis axis = direction_axis(d);
  if (axis == kDiagonal) {
    if (game.diagonal < level.diagonal) {
      ++game.diagonal;
      return 1;
    }
    // A diagonal beyond the need is offered to the vertical goal and then falls to horizontal,
    // which has no upper limit.
    axis = kVertical;
  }
  if (axis == kVertical && game.vertical < level.vertical) {
    ++game.vertical;
    return 1;
  }
  ++game.horizontal;
  return 1;
}

void equations_left(const TessraGame_t& game, const TessraLevel_t& level, int* h, int* v, int* d) {
  auto left = [](int need, int count) { return count >= need ? 0 : need - count; };
  *h = left(level.horizontal, game.horizontal);
  *v = left(level.vertical, game.vertical);
  *d = left(level.diagonal, game.diagonal);
}

// The sums let a harder axis cover an easier one, but not the reverse: with one needed on each
// axis, one diagonal and five horizontals fail the second test, 1 >= 2.
int goals_met(const TessraGame_t& game, const TessraLevel_t& level) {
  return game.diagonal >= level.diagonal &&
         game.diagonal + game.vertical >= level.diagonal + level.vertical &&
         game.diagonal + game.vertical + game.horizontal >=
             level.diagonal + level.vertical + level.horizontal;
}

bool requirement_lines(const TessraLevel_t& level, std::vector<std::string>* lines) {
  std::string text;
  if (!level.wild_numbers && !level.wild_operators && !level.wild_equals) {
    text = "Wildcards may NOT be used to meet level requirements.";
  } else {
    text = "Wildcards may be used as";
    bool first = true;
    auto add = [&](const char* part) {
      if (!first) text += " or";
      text += part;
      first = false;
    };
    if (level.wild_numbers) add(" any number");
    if (level.wild_operators) add(" any operator");
    if (level.wild_equals) add(" an equal sign");
    text += " to meet level requirements.";
  }
  lines->clear();
  constexpr size_t kWidth = 32;
  int cuts = 0;
  while (text.size() > kWidth) {
    // The space is at index 31 at the latest, so a cut line has at most 31 characters; only the
    // last can have 32.
    const size_t space = text.rfind(' ', kWidth - 1);
    if (space == std::string::npos) break;  // one word longer than a line stays whole
    // Six cuts and the remainder make seven lines; on failure the first six stay in lines.
    if (++cuts > 6) return false;
    lines->push_back(text.substr(0, space));
    text.erase(0, space + 1);
  }
  lines->push_back(text);
  return true;
}
