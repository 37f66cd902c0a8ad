/*
 * Checks which arithmetic problems the drill generator accepts and how it draws its random
 * numbers. A parameter group is built, an operand set is passed to the two- or three-operand
 * check, and the returned code is compared: 0 accepts the problem, -1 means a rule is broken, -10
 * reports an overflow. The random-number test reseeds the shared dos generator before each
 * measurement, because its results depend on how many draws came before.
 */
#include <gtest/gtest.h>

#include <set>

#include "drill/probgen.h"
#include "platform/dos/crt.h"

namespace {

// Starts from the defaults and replaces just the flags and the answer range. With the range left
// out it spans all of int32_t, so no answer can fall outside it and a rejection must come from
// another rule.
MathParms Group(uint32_t flags, int32_t minAnswer = INT32_MIN, int32_t maxAnswer = INT32_MAX) {
  MathParms g = MathParmsDefaults();
  g.Flags = flags;
  g.MinAnswer = minAnswer;
  g.MaxAnswer = maxAnswer;
  return g;
}

}  // namespace

// Each row is judged with and without nocarry, so one table shows what the flag alone changes: 15
// + 7 passes without it and fails with it, since 5 + 7 = 12 carries. 5 - 6 fails both ways because
// the difference is negative.
TEST(ProblemRules, TwoOperandsKeepDifferenceDivisionAndColumnRules) {
  const MathParms carry = Group(0), nocarry = Group(MathFlag::nocarry);
  struct Case {
    int8_t op;
    int32_t a, b;
    int withCarry;    // result without nocarry
    int withNoCarry;  // result with nocarry
  } cases[] = {
      {kMathAdd, 15, 4, 0, 0},    {kMathAdd, 20, 19, 0, 0},  {kMathAdd, 15, 7, 0, -1},
      {kMathAdd, 47, 5, 0, -1},   {kMathAdd, 5, 0, 0, 0},    {kMathAdd, 91, 19, 0, -1},
      {kMathSub, 47, 5, 0, 0},    {kMathSub, 57, 8, 0, -1},  {kMathSub, 5, 6, -1, -1},
      {kMathSub, 6, 6, 0, 0},     {kMathMul, 12, 4, 0, 0},   {kMathMul, 13, 4, 0, -1},
      {kMathMul, 0, 9, 0, 0},     {kMathMul, 21, 14, 0, 0},  {kMathMul, 21, 15, 0, -1},
      {kMathDiv, 84, 4, 0, 0},    {kMathDiv, 96, 4, 0, -1},  {kMathDiv, 7, 0, -1, -1},
      {kMathDiv, 0, 0, -1, -1},   {kMathDiv, 9, 2, -1, -1},  {kMathDiv, 0, 5, 0, 0},
      {kMathDiv, INT32_MIN, -1, -10, -1},  // a digit of -1 is negative
      {kMathAdd, INT32_MAX, 1, -10, -1},   // an overflow fails the column rules
      {kMathMul, 65536, 65536, -10, -1},
  };
  // The operator is cast to int in the messages because an int8_t would be streamed as a
  // character.
  for (const auto& c : cases) {
    int32_t answer = 0;
    EXPECT_EQ(CheckTwoOperands(carry, c.op, c.a, c.b, &answer), c.withCarry)
        << c.a << " op" << int(c.op) << " " << c.b;
    EXPECT_EQ(CheckTwoOperands(nocarry, c.op, c.a, c.b, &answer), c.withNoCarry)
        << c.a << " op" << int(c.op) << " " << c.b << " nocarry";
  }
}

// Both ends of the range are inclusive: with 0..40, 20 + 20 = 40 and 3 - 3 = 0 pass, while 20 + 21
// = 41 fails.
TEST(ProblemRules, AnswerMustLieInTheGroupRange) {
  const MathParms g = Group(0, 0, 40);
  int32_t answer = 0;
  EXPECT_EQ(CheckTwoOperands(g, kMathAdd, 20, 20, &answer), 0);
  EXPECT_EQ(answer, 40);
  EXPECT_EQ(CheckTwoOperands(g, kMathAdd, 20, 21, &answer), -1);
  EXPECT_EQ(CheckTwoOperands(g, kMathSub, 3, 3, &answer), 0);
  EXPECT_EQ(answer, 0);
}

TEST(ProblemRules, AnOverflowIsReportedOnlyWhenItsLow32BitsPassTheAnswerRange) {
  struct Case {
    int8_t op1, op2;  // op2 0: two operands
    int32_t a, b, c;
    int32_t minAnswer, maxAnswer;
    int code;
  } cases[] = {
      {kMathAdd, 0, INT32_MAX, 1, 0, 0, 40, -1},         // INT32_MIN lies below the range
      {kMathAdd, 0, INT32_MAX, 1, 0, INT32_MIN, 0, -10},
      {kMathMul, 0, 65536, 65536, 0, 1, 40, -1},         // 0 lies below the range
      {kMathMul, 0, 65536, 65536, 0, 0, 40, -10},
      {kMathMul, 0, 100000, 100000, 0, 0, 99, -1},       // 1410065408 lies above it
      // Three operands: an overflow of the operation that binds first is reported at once;
      // one of the other operation, or of a left-to-right pair, breaks its rules.
      {kMathAdd, kMathMul, 1, 65536, 65536, 0, 40, -10},
      {kMathAdd, kMathMul, INT32_MAX, 1, 1, INT32_MIN, INT32_MAX, -1},
      {kMathAdd, kMathAdd, INT32_MAX, 1, 1, INT32_MIN, INT32_MAX, -1},
      {kMathMul, kMathSub, 65536, 65536, 0, INT32_MIN, INT32_MAX, -1},
  };
  for (const auto& c : cases) {
    const MathParms g = Group(0, c.minAnswer, c.maxAnswer);
    int32_t answer = 0;
    // An op2 of 0 selects the two-operand check, and c is then used only in the failure message.
    const int code = c.op2 == 0 ? CheckTwoOperands(g, c.op1, c.a, c.b, &answer)
                                : CheckThreeOperands(g, c.op1, c.op2, c.a, c.b, c.c, &answer);
    EXPECT_EQ(code, c.code) << c.a << " op" << int(c.op1) << " " << c.b << " op" << int(c.op2) << " "
                            << c.c << " in " << c.minAnswer << ".." << c.maxAnswer;
  }
}

// Operators of equal rank go left to right: 8 - 3 - 2 is 3, not 7. Intermediate results count too:
// 3 - 8 + 9 is rejected for its -5, although the total would be 4.
TEST(ProblemRules, ThreeOperandsBindTimesAndDivideFirst) {
  const MathParms g = Group(0);
  struct Case {
    int8_t op1, op2;
    int32_t a, b, c;
    int code;
    int32_t answer;
  } cases[] = {
      {kMathAdd, kMathMul, 2, 3, 4, 0, 14},  {kMathMul, kMathAdd, 2, 3, 4, 0, 10},
      {kMathSub, kMathSub, 8, 3, 2, 0, 3},   {kMathSub, kMathAdd, 3, 8, 9, -1, 0},
      {kMathSub, kMathDiv, 9, 8, 2, 0, 5},   {kMathSub, kMathMul, 5, 2, 3, -1, 0},
      {kMathAdd, kMathDiv, 1, 6, 0, -1, 0},  {kMathDiv, kMathDiv, 24, 4, 3, 0, 2},
      {kMathDiv, kMathMul, 7, 0, 3, -1, 0},  {kMathMul, kMathDiv, 4, 3, 5, -1, 0},
  };
  for (const auto& c : cases) {
    int32_t answer = 0;
    int code = CheckThreeOperands(g, c.op1, c.op2, c.a, c.b, c.c, &answer);
    EXPECT_EQ(code, c.code) << c.a << " " << int(c.op1) << " " << c.b << " " << int(c.op2) << " " << c.c;
    // Rejected rows hold a filler 0 as their answer, so the value is compared just for accepted
    // problems.
    if (code == 0) {
      EXPECT_EQ(answer, c.answer);
    }
  }
}

// The second operation is checked on the first one's result: 11 + 12 = 23, then 23 + 13 = 36, with
// no column reaching 10.
TEST(ProblemRules, ThreeOperandsApplyColumnRulesToEachOperation) {
  const MathParms g = Group(MathFlag::nocarry);
  int32_t answer = 0;
  EXPECT_EQ(CheckThreeOperands(g, kMathAdd, kMathAdd, 11, 12, 13, &answer), 0);
  EXPECT_EQ(answer, 36);
  EXPECT_EQ(CheckThreeOperands(g, kMathAdd, kMathAdd, 5, 4, 3, &answer), -1);   // 9 + 3 carries
  EXPECT_EQ(CheckThreeOperands(g, kMathAdd, kMathMul, 10, 3, 4, &answer), -1);  // 3 x 4 = 12
}

TEST(ProblemRules, RandomBelowFollowsTheSignedRemainderOfOneOrTwoDraws) {
  // A positive n stays below n; a negative n gives 0 .. |n| - 1 (the remainder takes the
  // sign of rand()), and every value of that span comes up.
  for (int32_t n : {1, 2, 7, 32766, 32767, 100000, INT32_MAX, -1, -4, -32766, INT32_MIN}) {
    // Widened before negating, since 2147483648, the span for INT32_MIN, does not fit in int32_t.
    const int64_t span = n < 0 ? -static_cast<int64_t>(n) : n;
    std::set<int32_t> seen;
    dos::srand(5);
    for (int i = 0; i < 4000; ++i) {
      const int32_t r = RandomBelow(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LT(r, span) << n;
      seen.insert(r);
    }
    // Full coverage is asked of spans up to 4 only; 4000 draws cannot reach every value of a span
    // such as 100000.
    if (span <= 4) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(span)) << n;
    }
  }
  // 0 gives 0 without a draw; 32767 and more take two draws, below that one.
  struct Case { int32_t n; int draws; } cases[] = {{0, 0}, {-4, 1}, {32766, 1}, {32767, 2}, {-40000, 1}};
  for (const Case& c : cases) {
    // Counts draws by position: after the expected number is skipped, the next value is noted. The
    // same seed followed by RandomBelow must leave the generator at that same value.
    dos::srand(9);
    for (int i = 0; i < c.draws; ++i) dos::rand();
    const int next = dos::rand();
    dos::srand(9);
    RandomBelow(c.n);
    EXPECT_EQ(dos::rand(), next) << c.n;
  }
  // The order matters: the first draw supplies the high part, shifted by 15 bits, and the second
  // is added below it.
  dos::srand(9);
  const int32_t first = dos::rand(), second = dos::rand();
  dos::srand(9);
  EXPECT_EQ(RandomBelow(100000), ((first << 15) + second) % 100000);
  dos::srand(9);
  // The divisor's sign does not affect a C++ remainder, so 7 % -3 and 7 % 3 are both 1.
  EXPECT_EQ(RandomBelow(-3), first % 3);
}
