/*
 * Checks the arithmetic problem generator by working its problems out a second time. Groups are
 * written as token text, turned into MathParms and handed to Generate, which fills a ProbDef with
 * the answer in Number[0] and the operands after it. Tests over wide ranges hold the results
 * against rules written here, while tests with one-value ranges compare exact numbers. A generator
 * keeps state between calls, such as whose turn it is or a family already begun, and draws from
 * the shared dos::srand sequence, so repeatable draws need a new generator and a seed before its
 * first call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "drill/probgen.h"
#include "platform/core/clock.h"
#include "platform/dos/crt.h"

namespace {

// Tokens are laid over the defaults, so whatever a text leaves out keeps its default value; the
// empty text gives the plain default group.
MathParms Group(const char* tokens) {
  MathParms g = MathParmsDefaults();
  ApplyMathParmsTokens(tokens, &g, nullptr);
  return g;
}

// Works in 64 bits so that products and sums of 32-bit operands don't wrap. Every operator other
// than the first three divides, so Sound has to pass before this is called with a division.
int64_t Eval(int8_t op, int64_t a, int64_t b) {
  switch (op) {
    case kMathAdd: return a + b;
    case kMathSub: return a - b;
    case kMathMul: return a * b;
    default: return a / b;
  }
}

// No negative difference, no division by zero, no remainder.
bool Sound(int8_t op, int64_t a, int64_t b) {
  // Equal operands pass: a difference of 0 is allowed.
  if (op == kMathSub) return b <= a;
  // The zero test must come first, because the remainder by 0 is undefined.
  if (op == kMathDiv) return b != 0 && a % b == 0;
  return true;
}

// Gives 0 for a negative number, as the loop doesn't run; the caller compares digit sums for
// operands of 0 and up only.
int DigitSum(int64_t v) {
  int s = 0;
  for (; v > 0; v /= 10) s += static_cast<int>(v % 10);
  return s;
}

// Counts characters, not digits: the sign of -18 makes it 3.
int TextLength(int32_t v) { return static_cast<int>(std::to_string(v).size()); }

// v is Increment^e x r for some e and r in the ranges of position k.
bool Drawable(const MathParms& g, int k, int32_t v) {
  // Needs ranges the right way up: with a minimum exponent above the maximum the loop doesn't run
  // and no value counts as drawable.
  for (int e = g.MinExponent[k]; e <= g.MaxExponent[k]; ++e) {
    auto p = static_cast<int64_t>(std::pow(g.Increment[k], e));
    // A power below 1 is cut to 0 by the cast, and then 0 is the one value it can yield. Skipping
    // on also keeps the remainder below from dividing by 0.
    if (p == 0) {
      if (v == 0) return true;
      continue;
    }
    // With increment 10, exponents 1 to 2 and operands 1 to 9, 300 passes as 100 x 3, though not
    // as 10 x 30, since 30 is above 9. 35 fails at both powers.
    if (v % p == 0 && v / p >= g.MinOperand[k] && v / p <= g.MaxOperand[k]) return true;
  }
  return false;
}

// True when the second operator is worked out before the first, as in 2 + 3 x 4 = 14. Operators of
// equal rank give false and go left to right.
bool Binds(int8_t op1, int8_t op2) {
  return (op2 == kMathMul || op2 == kMathDiv) && (op1 == kMathAdd || op1 == kMathSub);
}

// Everything a plain problem from g must satisfy.
void ExpectPlainProblem(const MathParms& g, const ProbDef& p, const std::string& where) {
  SCOPED_TRACE(where);
  const bool three = g.Operator[1] != 0;
  // For these two flags the first operand serves as both, so the range of position 2 is not
  // consulted and the second number must equal the first.
  const bool serveBoth = g.Flags & (MathFlag::doubles | MathFlag::double_plus_1);
  ASSERT_EQ(p.Operator[0], g.Operator[0]);
  ASSERT_EQ(p.Operator[1], g.Operator[1]);
  ASSERT_TRUE(Drawable(g, 0, p.Number[1])) << p.Number[1];
  if (serveBoth) {
    ASSERT_EQ(p.Number[2], p.Number[1]);
  } else {
    ASSERT_TRUE(Drawable(g, 1, p.Number[2])) << p.Number[2];
  }
  if (three) {
    ASSERT_TRUE(Drawable(g, 2, p.Number[3])) << p.Number[3];
  }

  int64_t a = p.Number[1], b = p.Number[2], c = p.Number[3], answer;
  if (!three) {
    ASSERT_TRUE(Sound(p.Operator[0], a, b));
    answer = Eval(p.Operator[0], a, b);
    // Multiplication and division get no digit check even with nocarry set, and negative operands
    // are left out because DigitSum can't judge them.
    if ((g.Flags & MathFlag::nocarry) && a >= 0 && b >= 0) {
      // Without regrouping the digit sums add up column by column.
      if (p.Operator[0] == kMathAdd) {
        // 12 + 34 = 46 keeps the sums, 3 + 7 = 10. A carry loses 9: 17 + 5 = 22 has 8 + 5 = 13
        // against 4.
        ASSERT_EQ(DigitSum(a) + DigitSum(b), DigitSum(answer));
      } else if (p.Operator[0] == kMathSub) {
        // 47 - 15 = 32 gives 11 - 6 = 5. A borrow adds 9: 42 - 15 = 27 gives 6 - 6 = 0 against 9.
        ASSERT_EQ(DigitSum(a) - DigitSum(b), DigitSum(answer));
      }
    }
  } else if (Binds(p.Operator[0], p.Operator[1])) {
    // The inner pair is judged before it is evaluated: a failed ASSERT returns from this function,
    // so Eval isn't reached with a divisor of 0. For 50 - 30 / 5, t is 6 and the answer 44.
    ASSERT_TRUE(Sound(p.Operator[1], b, c));
    int64_t t = Eval(p.Operator[1], b, c);
    ASSERT_TRUE(Sound(p.Operator[0], a, t));
    answer = Eval(p.Operator[0], a, t);
  } else {
    // Left to right, the intermediate result becomes the left operand of the second step: 3 x 4 -
    // 5 has t = 12 and the answer 7.
    ASSERT_TRUE(Sound(p.Operator[0], a, b));
    int64_t t = Eval(p.Operator[0], a, b);
    ASSERT_TRUE(Sound(p.Operator[1], t, c));
    answer = Eval(p.Operator[1], t, c);
  }
  ASSERT_EQ(p.Number[0], answer);
  ASSERT_GE(answer, g.MinAnswer);
  ASSERT_LE(answer, g.MaxAnswer);
}

// What every problem of group g must show, whatever its kind.
void ExpectPresentation(const MathParms& g, const ProbDef& p) {
  // Blank uses the same numbering as Number: 0 hides the answer, 1 to 3 an operand, so the highest
  // valid blank equals the operand count.
  const int operands = g.Operator[1] != 0 ? 3 : 2;
  if (g.BlankLoc == -1) {
    ASSERT_GE(p.Blank, 0);
    ASSERT_LE(p.Blank, operands);
  } else {
    ASSERT_EQ(p.Blank, g.BlankLoc);
  }
  // The mask keeps the orientation bits alone. All of them set allows either layout, the
  // horizontal one by itself demands horizontal, and anything else, no bit included, means
  // vertical.
  const uint32_t orient = g.Flags & MathFlag::random;
  if (orient == MathFlag::horizontal) {
    ASSERT_EQ(p.Orientation, kProbHorizontal);
  } else if (orient == MathFlag::random) {
    ASSERT_TRUE(p.Orientation == kProbHorizontal || p.Orientation == kProbVertical);
  } else {
    ASSERT_EQ(p.Orientation, kProbVertical);
  }
  // The width has to hold the largest value the group allows at the blank, not merely the number
  // drawn this time.
  int32_t limit = p.Blank == 0 ? g.MaxAnswer : g.MaxOperand[p.Blank - 1];
  ASSERT_GE(p.MaxDig, TextLength(limit));
  // Checked separately because a number can be longer than its operand maximum: with maximum 9 and
  // a power of 100, the drawn 900 needs three characters while the limit asks for one.
  ASSERT_GE(p.MaxDig, TextLength(p.Number[p.Blank])) << "the answer must fit the field";
}

}  // namespace

// Twelve groups, 20 seeds and 100 problems per seed make 24,000 problems, each checked against the
// group it came from.
TEST(GenerateProblem, PlainProblemsKeepTheirGroupRulesOverManySeeds) {
  const char* kinds[] = {
      "",                                                   // defaults: 0..20 + 0..20, nocarry
      "O1- M10 X199 M20 X299 XA99 F128",                    // subtraction, vertical
      "O1- M10 X199 M20 X299 XA99 F1",                      // subtraction without borrowing
      "O1* M10 X112 M20 X212 XA144 F192 B-1",               // random orientation and blank
      "O1/ M10 X181 M20 X29 XA81 F0",                       // divisor range holds 0
      "O1/ M11 X199 M21 X29 XA99 F65",                      // division without regrouping
      "O1+ O2* M11 X19 M21 X29 M31 X39 XA200 B-1 F64",      // x binds before +
      "O1* O2- M11 X19 M21 X29 M30 X39 XA81 B3 F64",        // left to right
      "O1- O2/ M10 X150 M20 X230 M30 X35 XA50 B2 F0",       // / binds before -, divisor 0 too
      "O1+ I110 YM11 YX12 M11 X19 M20 X29 XA2000 B1 F0",    // scaled operand at the blank
      "O1+ M10 X19 XA18 F8 B2",                             // doubles
      "O1+ M1-9 X19 M2-9 X29 MA-18 XA18 F0 B-1",            // negative operands
  };
  for (const char* tokens : kinds) {
    const MathParms g = Group(tokens);
    for (unsigned seed = 1; seed <= 20; ++seed) {
      // Passing false keeps the generator from seeding itself, so the seed set below decides the
      // draws and the one named in a failure message reproduces it.
      ProblemGenerator gen(false);
      dos::srand(seed);
      for (int i = 0; i < 100; ++i) {
        ProbDef p;
        ASSERT_EQ(gen.Generate(&g, 1, &p), kGenOk) << tokens << " seed " << seed;
        // An ASSERT inside the helper leaves just the helper; this wrapper is what stops the test
        // at the first bad problem.
        ASSERT_NO_FATAL_FAILURE(ExpectPlainProblem(g, p, tokens));
        ASSERT_NO_FATAL_FAILURE(ExpectPresentation(g, p)) << tokens;
        ASSERT_EQ(p.x, -1);  // layout fields are left to the caller
      }
    }
  }
}

TEST(GenerateProblem, IncrementPowerScalesTheMultiplier) {
  // Operand 1 is 1 to 9 times 10 or 100 and operand 2 is fixed at 0, so no answer goes above 900.
  const MathParms g = Group("I110 YM11 YX12 M11 X19 M20 X0 XA1000 F0");
  std::set<int32_t> seen;
  ProblemGenerator gen(false);
  dos::srand(7);
  for (int i = 0; i < 2000; ++i) {
    ProbDef p;
    ASSERT_EQ(gen.Generate(&g, 1, &p), kGenOk);
    seen.insert(p.Number[1]);
  }
  std::set<int32_t> want;
  // The two scales don't overlap (10 to 90, 100 to 900), which makes 18 different values. Equality
  // with this set shows both that all of them turn up and that nothing else does.
  for (int r = 1; r <= 9; ++r) want.insert({10 * r, 100 * r});
  EXPECT_EQ(seen, want);
}

// MathParm is the index of the group that made the problem; nine calls go round the three groups
// three times.
TEST(GenerateProblem, PlainGroupsComeInTurn) {
  const MathParms groups[3] = {Group("O1+"), Group("O1- XA20"), Group("O1* M10 X14 M20 X24 XA16")};
  ProblemGenerator gen(false);
  dos::srand(3);
  for (int i = 0; i < 9; ++i) {
    ProbDef p;
    ASSERT_EQ(gen.Generate(groups, 3, &p), kGenOk);
    EXPECT_EQ(p.MathParm, i % 3);
    EXPECT_EQ(p.Operator[0], groups[i % 3].Operator[0]);
  }
}

// One expected two-operand problem. The operator is given by its code: 1 adds, 2 subtracts, 4
// multiplies, 8 divides.
struct Member { int8_t op; int32_t answer, a, b; };

// One-value ranges fix the first problem, and the rest follow from it: 3 + 4 = 7 is followed by 4
// + 3, then 7 - 3 and 7 - 4.
TEST(GenerateProblem, FactFamiliesDeriveTheirMembersFromTheFirst) {
  // A family begun with a factor 0 leaves out each member that would divide by 0.
  struct Case {
    const char* tokens;
    std::vector<Member> members;
  } cases[] = {
      {"O1+ M13 X13 M24 X24 F16", {{1, 7, 3, 4}, {1, 7, 4, 3}, {2, 4, 7, 3}, {2, 3, 7, 4}}},
      {"O1- M19 X19 M25 X25 F16", {{2, 4, 9, 5}, {2, 5, 9, 4}, {1, 9, 5, 4}, {1, 9, 4, 5}}},
      {"O1* M13 X13 M27 X27 XA21 F16", {{4, 21, 3, 7}, {4, 21, 7, 3}, {8, 7, 21, 3}, {8, 3, 21, 7}}},
      {"O1/ M18 X18 M22 X22 F16", {{8, 4, 8, 2}, {8, 2, 8, 4}, {4, 8, 2, 4}, {4, 8, 4, 2}}},
      {"O1* M10 X10 M25 X25 F16", {{4, 0, 0, 5}, {4, 0, 5, 0}, {8, 0, 0, 5}}},  // not 0 / 0 = 5
      {"O1* M15 X15 M20 X20 F16", {{4, 0, 5, 0}, {4, 0, 0, 5}, {8, 0, 0, 5}}},  // not 0 / 0 = 5
      {"O1* M10 X10 M20 X20 F16", {{4, 0, 0, 0}, {4, 0, 0, 0}}},                // neither 0 / 0 = 0
      {"O1/ M10 X10 M25 X25 F16", {{8, 0, 0, 5}, {4, 0, 5, 0}, {4, 0, 0, 5}}},  // not 0 / 0 = 5
  };
  for (const auto& c : cases) {
    // The second group marks where a family stops: one member too many would still carry index 0
    // in the call after the loop.
    const MathParms groups[2] = {Group(c.tokens), Group("")};
    ProblemGenerator gen(false);
    dos::srand(1);
    for (size_t i = 0; i < c.members.size(); ++i) {
      ProbDef p;
      ASSERT_EQ(gen.Generate(groups, 2, &p), kGenOk) << c.tokens << " member " << i;
      const Member& m = c.members[i];
      EXPECT_EQ(p.Operator[0], m.op) << c.tokens << " member " << i;
      EXPECT_EQ(p.Operator[1], 0);
      EXPECT_EQ(p.Number[0], m.answer) << c.tokens << " member " << i;
      EXPECT_EQ(p.Number[1], m.a) << c.tokens << " member " << i;
      EXPECT_EQ(p.Number[2], m.b) << c.tokens << " member " << i;
      EXPECT_EQ(p.MathParm, 0);
    }
    ProbDef next;
    ASSERT_EQ(gen.Generate(groups, 2, &next), kGenOk);
    EXPECT_EQ(next.MathParm, 1) << c.tokens << ": the family ends before the next group";
  }
}

TEST(GenerateProblem, FactFamiliesFromRangesWithZeroNeverDivideByZero) {
  for (const char* tokens : {"O1* M10 X10 M21 X29 XA99 F80", "O1* M10 X19 M20 X29 XA81 F16 B-1",
                             "O1/ M10 X19 M20 X29 XA9 F16 B-1",
                             "O1+ M10 X19 M20 X29 XA18 F17 B-1", "O1- M10 X19 M20 X29 XA9 F16 B-1"}) {
    // ExpectPlainProblem can't be used on families, since later members change the operator and
    // leave the operand ranges: 7 x 9 also yields 63 / 7.
    const MathParms g = Group(tokens);
    for (unsigned seed = 1; seed <= 30; ++seed) {
      ProblemGenerator gen(false);
      dos::srand(seed);
      for (int i = 0; i < 40; ++i) {
        ProbDef p;
        ASSERT_EQ(gen.Generate(&g, 1, &p), kGenOk) << tokens;
        // Has to stay ahead of the comparison below, whose Eval would otherwise divide by a 0
        // divisor.
        ASSERT_TRUE(Sound(p.Operator[0], p.Number[1], p.Number[2]))
            << tokens << ": " << p.Number[1] << " op" << int(p.Operator[0]) << " " << p.Number[2];
        ASSERT_EQ(p.Number[0], Eval(p.Operator[0], p.Number[1], p.Number[2])) << tokens;
        ASSERT_NO_FATAL_FAILURE(ExpectPresentation(g, p)) << tokens;
      }
    }
  }
}

TEST(GenerateProblem, DoublePlusOnePairsStayWithinTheRules) {
  {
    // The first problem is 6 + 6 and its partner 7 + 6. The extra 1 goes to the first operand and
    // may pass that operand's maximum, here 6.
    const MathParms g = Group("M16 X16 F256");
    ProblemGenerator gen(false);
    ProbDef p;
    ASSERT_EQ(gen.Generate(&g, 1, &p), kGenOk);
    EXPECT_EQ(p.Number[0], 12);
    ASSERT_EQ(gen.Generate(&g, 1, &p), kGenOk);
    EXPECT_EQ(p.Number[0], 13);
    EXPECT_EQ(p.Number[1], 7);
    EXPECT_EQ(p.Number[2], 6);
  }
  // The whole 0..20 range with answers up to 40: a pair never starts at 20 + 20, whose
  // partner 21 + 20 would leave the range.
  const MathParms g = Group("M10 X20 XA40 F320 B-1");
  for (unsigned seed = 1; seed <= 30; ++seed) {
    ProblemGenerator gen(false);
    dos::srand(seed);
    for (int i = 0; i < 20; ++i) {
      // Problems are taken two at a time to stay in step with the pairs; a single extra call would
      // make every later first a second.
      ProbDef first, second;
      ASSERT_EQ(gen.Generate(&g, 1, &first), kGenOk);
      ASSERT_EQ(gen.Generate(&g, 1, &second), kGenOk) << "after " << first.Number[1];
      EXPECT_EQ(first.Number[1], first.Number[2]);
      EXPECT_EQ(second.Number[1], first.Number[1] + 1);
      EXPECT_EQ(second.Number[2], first.Number[2]);
      EXPECT_EQ(second.Number[0], second.Number[1] + second.Number[2]);
      ASSERT_NO_FATAL_FAILURE(ExpectPresentation(g, second));
    }
  }
}

TEST(GenerateProblem, CommutativePairsSwapOrRepeat) {
  // Multiplication returns swapped, 3 x 7 then 7 x 3. Subtraction can't be swapped, so the second
  // call repeats 9 - 5 under its own result code.
  struct Case { const char* tokens; int secondCode; Member second; } cases[] = {
      {"O1* M13 X13 M27 X27 XA21 F2", kGenOk, {4, 21, 7, 3}},
      {"O1- M19 X19 M25 X25 F2", kGenNotCommutative, {2, 4, 9, 5}},
  };
  for (const auto& c : cases) {
    const MathParms groups[2] = {Group(c.tokens), Group("")};
    ProblemGenerator gen(false);
    ProbDef p;
    ASSERT_EQ(gen.Generate(groups, 2, &p), kGenOk);
    // kGenNotCommutative still delivers a complete problem and uses up the second half of the
    // pair, so the next call moves on to group 1.
    ASSERT_EQ(gen.Generate(groups, 2, &p), c.secondCode) << c.tokens;
    EXPECT_EQ(p.Operator[0], c.second.op) << c.tokens;
    EXPECT_EQ(p.Number[0], c.second.answer) << c.tokens;
    EXPECT_EQ(p.Number[1], c.second.a) << c.tokens;
    EXPECT_EQ(p.Number[2], c.second.b) << c.tokens;
    ASSERT_EQ(gen.Generate(groups, 2, &p), kGenOk);
    EXPECT_EQ(p.MathParm, 1);
  }
}

TEST(GenerateProblem, ResultCodes) {
  // Changes fields directly after the tokens are applied. The operator codes 3 and 16 set this way
  // match none of the four operators.
  auto raw = [](const char* tokens, void (*change)(MathParms&)) {
    MathParms g = Group(tokens);
    change(g);
    return g;
  };
  auto none = [](MathParms&) {};
  // The first case can't succeed because 1..5 minus 6..9 is negative for every draw. In the first
  // overflow case 100000 x 100000 has the low 32 bits 1410065408, which is below the answer limit
  // of 2000000000, so a range check on the cut-off value alone would let it through.
  struct Case {
    const char* what;
    MathParms g;
    int code;
  } cases[] = {
      {"impossible rules", Group("O1- M11 X15 M26 X29"), kGenNoProblem},
      {"fact families of three", Group("O2+ M31 X33 F16 XA99"), kGenFamilyThree},
      {"double plus one of three", Group("O2+ M31 X33 F256 XA99"), kGenDoublePlusThree},
      {"commutative of three", Group("O2+ M31 X33 F2 XA99"), kGenCommutativeThree},
      {"blank 3 of two operands", Group("B3"), kGenBadGroup},
      {"blank 4 of three operands", Group("O2+ M31 X33 B4 XA99"), kGenBadGroup},
      {"blank -2", Group("B-2"), kGenBadGroup},
      {"unknown operator", raw("", [](MathParms& g) { g.Operator[0] = 3; }), kGenBadGroup},
      {"unknown second operator", raw("", [](MathParms& g) { g.Operator[1] = 16; }), kGenBadGroup},
      {"answer max below min: no problem fits", Group("MA10 XA5"), kGenNoProblem},
      {"unused position 2 of doubles", Group("M15 X19 M29 X21 F8"), kGenOk},
      {"product beyond 32 bits", Group("O1* M1100000 X1100000 M2100000 X2100000 XA2000000000 F0"),
       kGenOverflow},
      // Its low 32 bits, 1410065408, lie above the answers: the range refuses it first.
      {"product beyond 32 bits and answers to 99", Group("O1* M1100000 X1100000 M2100000 X2100000 XA99 F0"),
       kGenNoProblem},
      {"power beyond 32 bits", Group("I110 YM120 YX120 M11 X11 XA2000000000 F0"), kGenOverflow},
      {"plain", raw("", none), kGenOk},
  };
  for (const auto& c : cases) {
    // A new generator for each case keeps the turn or an unfinished family of one case out of the
    // next.
    ProblemGenerator gen(false);
    ProbDef p;
    EXPECT_EQ(gen.Generate(&c.g, 1, &p), c.code) << c.what;
  }

  ProblemGenerator gen(false);
  MathParms g = Group("");
  ProbDef p;
  EXPECT_EQ(gen.Generate(nullptr, 1, &p), kGenBadCall);
  EXPECT_EQ(gen.Generate(&g, 0, &p), kGenBadCall);
  EXPECT_EQ(gen.Generate(&g, 1, nullptr), kGenBadCall);
}

// Drawable is no help here, as it expects minimum up to maximum, so the values seen are collected
// and compared as a set. For minimum 5 and maximum 1 the span is -3, which adds 0 to 2 and gives 5
// to 7.
TEST(GenerateProblem, RangesUpsideDownDrawAsRandomBelowGives) {
  // A maximum below the minimum is no error: the span max - min + 1 is zero or negative,
  // and RandomBelow of a negative n gives 0 .. |n| - 1 above the minimum.
  struct Case {
    const char* tokens;
    int position;          // 1..3: the operand looked at
    std::set<int32_t> values;
  } cases[] = {
      // Three operands with M35 and no X3 (its maximum stays 0): operand 3 is 5..8.
      {"O1+ O2+ M11 X14 M21 X24 M35 XA99 F64", 3, {5, 6, 7, 8}},
      {"M15 X11 XA99 F0", 1, {5, 6, 7}},
      {"M15 X14 XA99 F0", 1, {5}},                 // span 0: the minimum alone
      {"M13 X13 M2-2 X2-5 MA-9 F0", 2, {-2, -1}},   // span -2: -2 plus 0 or 1
      // Exponents 3 down to 1 (span -1): always the third power of 10.
      {"I210 YM23 YX21 M21 X21 XA2000 F0", 2, {1000}},
  };
  for (const Case& c : cases) {
    const MathParms g = Group(c.tokens);
    ProblemGenerator gen(false);
    dos::srand(11);
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
      ProbDef p;
      ASSERT_EQ(gen.Generate(&g, 1, &p), kGenOk) << c.tokens;
      seen.insert(p.Number[c.position]);
      int64_t sum = 0;
      // A plain sum is enough because all the cases add, with two operands or three.
      for (int k = 1; k <= (g.Operator[1] ? 3 : 2); ++k) sum += p.Number[k];
      ASSERT_EQ(p.Number[0], sum) << c.tokens;
    }
    EXPECT_EQ(seen, c.values) << c.tokens;
  }
}

TEST(GenerateProblem, SeedsFromTheTimeOfDayOnTheFirstCall) {
  // Both seeds, the generator's own and the one set by hand below, are read from this clock, so
  // they can agree.
  core::VirtualClock clock;
  core::set_clock(&clock);
  const MathParms g = Group("O1* M10 X112 M20 X212 XA144 F192 B-1");
  ProblemGenerator seeded;
  ProbDef a[5], b[5];
  // All five problems are drawn before the sequence is seeded again, since both generators share
  // it and interleaved calls would take each other's numbers.
  for (auto& p : a) ASSERT_EQ(seeded.Generate(&g, 1, &p), kGenOk);
  ProblemGenerator plain(false);
  dos::srand(static_cast<unsigned>(dos::time(nullptr)));
  for (auto& p : b) ASSERT_EQ(plain.Generate(&g, 1, &p), kGenOk);
  core::set_clock(nullptr);
  // The group leaves orientation and blank to chance as well, so equality covers those draws along
  // with the operands.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], b[i]);
}

// Values go low byte first, 0x0102 as 02 01, and negative ones in two's complement. The fields are
// packed: MaxDig starts at the odd offset 29, where a structure copied from memory would normally
// have padding.
TEST(ProbDefBytes, EncodesTheFileLayout) {
  ProbDef p;
  p.x = 0x0102;
  p.y = -1;
  p.Width = 24;
  p.Height = 9;
  p.Number[0] = 0x0A0B0C0D;
  p.Number[1] = -2;
  p.Number[2] = 5;
  p.Number[3] = 0;
  p.Operator[0] = kMathDiv;
  p.Operator[1] = kMathSub;
  p.Blank = 3;
  p.Orientation = kProbVertical;
  p.MathParm = 7;
  p.MaxDig = 0x0304;
  const uint8_t want[kProbDefSize] = {
      0x02, 0x01, 0xFF, 0xFF, 24, 0, 9, 0,                   // x y Width Height
      0x0D, 0x0C, 0x0B, 0x0A, 0xFE, 0xFF, 0xFF, 0xFF,        // Number[0..1]
      5, 0, 0, 0, 0, 0, 0, 0,                                // Number[2..3]
      8, 2, 3, 0x80, 7, 0x04, 0x03,                          // operators .. MaxDig
  };
  uint8_t bytes[kProbDefSize];
  ProbDefToBytes(p, bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kProbDefSize),
            std::vector<uint8_t>(want, want + kProbDefSize));
  // Decoding starts from the expected bytes, not from the encoder's output, so matching mistakes
  // in the two directions can't cancel out.
  ProbDef back;
  ASSERT_EQ(ProbDefFromBytes(want, &back), 0);
  EXPECT_EQ(back, p);
}
