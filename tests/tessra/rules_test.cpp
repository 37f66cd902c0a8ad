// The tile game's rules: the points of an equation, what counts towards a level's goals,
// when a level is done, the difficulty rules, the wildcard-rules sentence and the level file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "games/tiles/directions.h"
#include "games/tiles/rules.h"

namespace {

// Direction codes of the three axes (left side of each).
constexpr int kAcross = 2, kDown = 0, kSlant = 1;

// One side of an equation as the rules see it: a tile count and a token type, with no actual
// tiles. The other fields keep the struct's defaults, so a plain side carries no wildcard marks.
TessraExpression_t side(int length, int type = IntLiteral_tk) {
  TessraExpression_t e;
  e.length = static_cast<int16_t>(length);
  e.type = static_cast<int16_t>(type);
  return e;
}
// A side whose type is a result but whose value came from a wildcard; a lone wildcard tile is
// written side(1, Wildcard_tk) instead, and the tests cover both forms.
TessraExpression_t wild_number_side() {
  TessraExpression_t e = side(1, IntResult_tk);
  e.wild_value = 1;
  return e;
}
TessraExpression_t wild_operator_side() {
  TessraExpression_t e = side(3, IntResult_tk);
  e.op_mark = Wildcard_tk;
  return e;
}

// A single level with its goals in the order horizontal, vertical, diagonal. The wildcard flags
// come from apply_difficulty, so a test picks the rules through the difficulty and never sets the
// flags by hand.
TessraLevel_t level_at(int difficulty, int h = 0, int v = 0, int d = 0) {
  TessraLevel_t l;
  l.horizontal = static_cast<int16_t>(h);
  l.vertical = static_cast<int16_t>(v);
  l.diagonal = static_cast<int16_t>(d);
  apply_difficulty(&l, 1, difficulty);
  return l;
}

TEST(EquationPoints, FactorsOfDifficultyAxisWildcardsAndPivot) {
  // "2 + 3 = 5": three tiles on the left, one on the right, the pivot.
  const TessraExpression_t l = side(3, IntResult_tk), r = side(1);
  // The expected points all fit one product: tiles (both sides plus the pivot) x difficulty (1, 3,
  // 5 for 0, 2, 4) x axis (1 across, 3 down, 5 slant) x 60. The 60 is 10 x 3 x 2, and a wild
  // number drops the 10, a wild operator the 3, a wild pivot the 2. So five tiles down at
  // difficulty 4 with a wild pivot give 5 x 5 x 3 x 30 = 2250.
  struct Case {
    int difficulty, d;
    TessraExpression_t l, r;
    int pivot;
    int points;
  } cases[] = {
      {0, kAcross, l, r, Equal_tk, 300},
      {4, kAcross, l, r, Equal_tk, 1500},
      {0, kDown, l, r, Equal_tk, 900},
      {0, kSlant, l, r, Equal_tk, 1500},
      {0, 6, l, r, Equal_tk, 300},  // the right-hand direction of the same axis
      {0, 3, l, r, Equal_tk, 1500},
      {4, kDown, l, r, Wildcard_tk, 2250},
      {2, kAcross, wild_number_side(), r, Equal_tk, 3 * 3 * 3 * 2},
      {0, kAcross, l, wild_operator_side(), Equal_tk, 7 * 10 * 2},
      {0, kAcross, side(1, Wildcard_tk), r, Wildcard_tk, 3 * 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(equation_points(c.difficulty, c.d, c.l, c.r, c.pivot), c.points)
        << "difficulty " << c.difficulty << " direction " << c.d;
}

// The result is a signed 16-bit value, so 37500 comes back as 37500 - 65536 = -28036. A wider
// return type would change such scores and fail here.
TEST(EquationPoints, WrapsInSixteenBits) {
  // 25 tiles at factor 1500 at difficulty 4 diagonal: 37500 does not fit.
  EXPECT_EQ(equation_points(4, kSlant, side(12, IntResult_tk), side(12), Equal_tk),
            static_cast<int16_t>(37500));
}

// Each wildcard kind stops counting at its own difficulty: numbers from 2, operators from 3, the
// equal sign from 4. The cases sit on both sides of each step, and the last one shows that an
// equation without wildcards still counts at 4.
TEST(Goals, WildcardRulesDecideWhatCounts) {
  struct Case {
    int difficulty;
    TessraExpression_t l;
    int pivot;
    int counts;
  } cases[] = {
      {1, wild_number_side(), Equal_tk, 1},
      {2, wild_number_side(), Equal_tk, 0},
      {2, side(1, Wildcard_tk), Equal_tk, 0},
      {2, wild_operator_side(), Equal_tk, 1},
      {3, wild_operator_side(), Equal_tk, 0},
      {3, side(3, IntResult_tk), Wildcard_tk, 1},
      {4, side(3, IntResult_tk), Wildcard_tk, 0},
      {4, side(3, IntResult_tk), Equal_tk, 1},
  };
  for (const Case& c : cases) {
    TessraGame_t game;
    // The goal of 5 across leaves room, so a refused equation is refused by the wildcard rules and
    // not because the goal is full.
    const TessraLevel_t level = level_at(c.difficulty, 5);
    EXPECT_EQ(count_towards_goals(game, level, kAcross, c.l, side(1), c.pivot), c.counts)
        << "difficulty " << c.difficulty;
    // The game is new for each case, so its counter must equal the returned value: a refused
    // equation leaves it at 0.
    EXPECT_EQ(game.horizontal, c.counts);
  }
}

TEST(Goals, SurplusSpillsFromDiagonalToVerticalToHorizontal) {
  TessraGame_t game;
  const TessraLevel_t level = level_at(0, 0, 1, 1);
  const TessraExpression_t l = side(3, IntResult_tk), r = side(1);
  // With goals of 1 slanted and 1 down, the first equation fills the diagonal, the second spills
  // to the vertical and the third to the horizontal.
  for (int i = 0; i < 3; ++i) count_towards_goals(game, level, kSlant, l, r, Equal_tk);
  EXPECT_EQ(game.diagonal, 1);
  EXPECT_EQ(game.vertical, 1);
  EXPECT_EQ(game.horizontal, 1);
  // The vertical goal is already full, so this one spills too. The horizontal count takes it
  // although that goal is 0: the last axis has no limit to spill over.
  count_towards_goals(game, level, kDown, l, r, Equal_tk);
  EXPECT_EQ(game.vertical, 1);
  EXPECT_EQ(game.horizontal, 2);
}

TEST(Goals, LevelDoneNeedsTheHarderAxesFirst) {
  const TessraLevel_t level = level_at(0, 1, 0, 1);
  const TessraExpression_t l = side(3, IntResult_tk), r = side(1);

  // Two equations across match the total of the goals but not their axes: surplus moves only from
  // harder to easier axes, so the diagonal goal stays open.
  TessraGame_t across;
  for (int i = 0; i < 2; ++i) count_towards_goals(across, level, kAcross, l, r, Equal_tk);
  EXPECT_EQ(goals_met(across, level), 0);

  TessraGame_t slant;
  count_towards_goals(slant, level, kSlant, l, r, Equal_tk);
  EXPECT_EQ(goals_met(slant, level), 0);
  // Starting at -1 shows that all three outputs are written, including those that become 0.
  int h = -1, v = -1, d = -1;
  equations_left(slant, level, &h, &v, &d);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(d, 0);
  // The diagonal goal is full by now, so this second slanted equation pays for the one still owed
  // across and completes the level.
  count_towards_goals(slant, level, kSlant, l, r, Equal_tk);
  EXPECT_EQ(goals_met(slant, level), 1);
  equations_left(slant, level, &h, &v, &d);
  EXPECT_EQ(h, 0);
}

// The delays checked here fit a drop of 0.25 after every four levels: index 3 still has 3.0, index
// 4 has 2.75, and index 19 has 3.0 - 4 x 0.25 = 2.0. Difficulty 4 starts a whole unit lower.
TEST(Difficulty, FallDelayAndWildcardFlags) {
  TessraLevel_t levels[kMaxLevels];
  apply_difficulty(levels, kMaxLevels, 0);
  EXPECT_DOUBLE_EQ(levels[0].fall_delay, 3.0);
  EXPECT_DOUBLE_EQ(levels[3].fall_delay, 3.0);
  EXPECT_DOUBLE_EQ(levels[4].fall_delay, 2.75);
  EXPECT_DOUBLE_EQ(levels[19].fall_delay, 2.0);
  apply_difficulty(levels, kMaxLevels, 4);
  EXPECT_DOUBLE_EQ(levels[0].fall_delay, 2.0);
  EXPECT_DOUBLE_EQ(levels[19].fall_delay, 1.0);

  // Rows are difficulties, columns are wild numbers, operators and equals. A flag once lost stays
  // lost at higher difficulties.
  const int flags[5][3] = {{1, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}};
  for (int a = 0; a < 5; ++a) {
    const TessraLevel_t l = level_at(a);
    EXPECT_EQ(l.wild_numbers, flags[a][0]) << a;
    EXPECT_EQ(l.wild_operators, flags[a][1]) << a;
    EXPECT_EQ(l.wild_equals, flags[a][2]) << a;
  }
}

// Values are clamped to 1 to 3 when they are used, so a level file may hold zero, a negative
// number or 100 without harm to the slot count.
TEST(Difficulty, LookaheadHeldToTheColumnsSlots) {
  const int cases[][2] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {100, 3}};
  for (const auto& c : cases) {
    TessraLevel_t l;
    l.lookahead = static_cast<int16_t>(c[0]);
    EXPECT_EQ(lookahead_slots(l), c[1]) << c[0];
  }
}

// Difficulties 0 and 1 allow the same wildcards and share a sentence. The longest expected line
// has 28 characters, and in no case would the next word have fitted within 32, so a change of the
// width limit beyond that range shows up here.
TEST(RequirementLines, SentencePerDifficultyCutAtSpaces) {
  const std::vector<std::string> expected[5] = {
      {"Wildcards may be used as any", "number or any operator or an", "equal sign to meet level",
       "requirements."},
      {"Wildcards may be used as any", "number or any operator or an", "equal sign to meet level",
       "requirements."},
      {"Wildcards may be used as any", "operator or an equal sign to", "meet level requirements."},
      {"Wildcards may be used as an", "equal sign to meet level", "requirements."},
      {"Wildcards may NOT be used to", "meet level requirements."},
  };
  for (int a = 0; a < 5; ++a) {
    std::vector<std::string> lines;
    ASSERT_TRUE(requirement_lines(level_at(a), &lines));
    EXPECT_EQ(lines, expected[a]) << "difficulty " << a;
  }
}

// What the run-time library reads from a level file: up to 20 records by fscanf with the
// game's format, each field a 16-bit int, the warnings counted.
struct LevelRead {
  int levels = 0, warnings = 0;
  int16_t fields[kMaxLevels][6] = {};
};

// The reference reader for the comparison below. If no temporary file can be made it returns zero
// levels.
LevelRead ReadWithFscanf(const std::string& text) {
  LevelRead r;
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return r;
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  for (; r.levels < kMaxLevels; ++r.levels) {
    int v[6] = {};
    const int got = std::fscanf(f, "%d %d %d %d %d %d\n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    // EOF means the input ended before the first number, so no record is counted. A record cut
    // after some numbers returns their count instead and is kept as a short one.
    if (got == EOF) break;
    // Only the fields that were read are stored, cut to 16 bits: 70000 becomes 4464 and 32768
    // becomes -32768.
    for (int i = 0; i < got; ++i) r.fields[r.levels][i] = static_cast<int16_t>(v[i]);
    if (got < 6) ++r.warnings;
  }
  std::fclose(f);
  return r;
}

// Brings the game's parser into the same form as the reference. Its warnings go to standard
// output, so they are captured and counted by their common prefix.
LevelRead ReadWithTheGame(const std::string& text) {
  TessraGame_t game;
  testing::internal::CaptureStdout();
  parse_levels(text, game);
  const std::string out = testing::internal::GetCapturedStdout();
  LevelRead r;
  r.levels = game.level_count;
  const std::string warning = "Warning: Data line(";
  for (size_t p = out.find(warning); p != std::string::npos; p = out.find(warning, p + 1)) ++r.warnings;
  for (int k = 0; k < kMaxLevels; ++k) {
    const TessraLevel_t& l = game.levels[k];
    // The order must match the six conversions of the fscanf format, since the two arrays are
    // compared index by index.
    const int16_t f[6] = {l.problems, l.lookahead, l.wildcards, l.horizontal, l.vertical, l.diagonal};
    std::copy(f, f + 6, r.fields[k]);
  }
  return r;
}

// In the letter case the x is never consumed: the first record is whole, then each further one
// stops at once, up to the limit of 20, which gives 19 warnings.
TEST(LevelFile, RecordsShortRecordsAndLimits) {
  struct Case {
    const char* name;
    std::string text;
    int levels;
    int warnings;
  } cases[] = {
      {"two records", "1 2 3 4 5 6\n7 8 9 10 11 12\n", 2, 0},
      {"five on a line", "1 2 3 4 5\n6 7 8 9 10 11\n", 2, 1},  // reads on into the next line
      {"cut by the end", "1 2 3 4 5 6\n7 8\n", 2, 1},
      {"empty", "", 0, 0},
      {"white space only", " \n\n", 0, 0},
      {"a letter", "1 2 3 4 5 6\nx 1 2 3 4 5\n", 20, 19},
      {"25 records", [] {
         std::string s;
         for (int i = 0; i < 25; ++i) s += "1 1 0 1 0 0\n";
         return s;
       }(),
       20, 0},
  };
  for (const Case& c : cases) {
    const LevelRead r = ReadWithTheGame(c.text);
    EXPECT_EQ(r.levels, c.levels) << c.name;
    EXPECT_EQ(r.warnings, c.warnings) << c.name;
  }
}

// Level-file texts of numbers, signs and white space of every kind, now and then a
// character that no number can start with. A number has at most 12 digits and white
// space after it: beyond the range of a long the library's value is its own (it
// saturates), where the game keeps the low 16 bits as it does for every number.
std::string RandomLevelText(std::mt19937& rng) {
  static const char* const kSpaces[] = {" ", "\n", "\t", "\r\n", "\v", "\f", "  ", ""};
  constexpr int kSpaceKinds = sizeof kSpaces / sizeof *kSpaces;
  static const char kStrays[] = {'x', '.', '\0', '*'};
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string text;
  const int tokens = below(60);
  for (int i = 0; i < tokens; ++i) {
    // Of 60 kinds, 40 are numbers, 18 signs and 2 stray characters. Strays are rare because
    // reading cannot get past one, so the text after it goes untested.
    const int kind = below(60);
    if (kind < 40) {
      if (below(4) == 0) text += below(2) ? '-' : '+';
      const int digits = 1 + (below(8) == 0 ? below(12) : below(3));
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + below(10));
      // The empty entry is last in kSpaces and left out here, so two numbers never run together
      // into one beyond 12 digits.
      text += kSpaces[below(kSpaceKinds - 1)];
      continue;
    }
    if (kind < 58)
      text += below(2) ? '-' : '+';  // a sign alone, or before another sign or a number
    else
      text += kStrays[below(sizeof kStrays)];
    text += kSpaces[below(kSpaceKinds)];
  }
  return text;
}

TEST(LevelFile, ReadsAsTheRunTimeLibrarysFscanf) {
  std::vector<std::string> texts = {
      "4 1 0 2 0 -\n5 2 1 2 1 1\n",  // a sign that no digit follows is taken, the record short
      "1 2 3 4 5 +", "1 2 -x 4 5 6\n7 8 9 10 11 12\n", "--5 1 2 3 4 5 6\n", "- 7 1 2 3 4 5\n",
      "1 2 3 4 5 6\n\n\n   ", "1\t2\v3\f4\r\n5 6", "70000 -70000 32768 1 2 3\n", "1 2 3 4 5 6 x\n",
      "", " \n\n", "-", "x",
  };
  // The fixed seed gives the same texts in every run. Adding or reordering a draw in
  // RandomLevelText changes all texts after it.
  std::mt19937 rng(18);
  for (int i = 0; i < 3000; ++i) texts.push_back(RandomLevelText(rng));
  for (const std::string& text : texts) {
    const LevelRead want = ReadWithFscanf(text), got = ReadWithTheGame(text);
    // Printed with escapes, so that a failing text with control characters or a NUL can be copied
    // back into the list above.
    const std::string shown = testing::PrintToString(text);
    ASSERT_EQ(got.levels, want.levels) << shown;
    ASSERT_EQ(got.warnings, want.warnings) << shown;
    for (int k = 0; k < want.levels; ++k)
      for (int f = 0; f < 6; ++f)
        ASSERT_EQ(got.fields[k][f], want.fields[k][f]) << shown << " level " << k << " field " << f;
  }
}

TEST(LevelFile, FieldsInOrderAndShortRecordsKeepEarlierValues) {
  TessraGame_t game;
  testing::internal::CaptureStdout();
  parse_levels("1 2 3 4 5\n6 7 8 9 10 11\n", game);
  const std::string out = testing::internal::GetCapturedStdout();
  const TessraLevel_t& a = game.levels[0];
  EXPECT_EQ(a.problems, 1);
  EXPECT_EQ(a.lookahead, 2);
  EXPECT_EQ(a.wildcards, 3);
  EXPECT_EQ(a.horizontal, 4);
  EXPECT_EQ(a.vertical, 5);
  EXPECT_EQ(a.diagonal, 6);
  // The second record takes 7..11 and stops at the end, its last field still 0.
  const TessraLevel_t& b = game.levels[1];
  EXPECT_EQ(b.problems, 7);
  EXPECT_EQ(b.vertical, 11);
  EXPECT_EQ(b.diagonal, 0);
  // The whole output is compared, so a second warning would fail too. Records are numbered from 0
  // in the message: the second one is 1.
  EXPECT_EQ(out, "Warning: Data line(1) without enough data\n");
}

}  // namespace
