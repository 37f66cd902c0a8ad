#include <gtest/gtest.h>

#include "drill/probgen.h"

namespace {

MathParms Group(uint32_t flags, int32_t minAnswer = INT32_MIN, int32_t maxAnswer = INT32_MAX) {
  MathParms g = MathParmsDefaults();
  g.Flags = flags;
  g.MinAnswer = minAnswer;
  g.MaxAnswer = maxAnswer;
  return g;
}

}  // namespace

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
      {kMathAdd, INT32_MAX, 1, -10, -10},
      {kMathMul, 65536, 65536, -10, -1},
  };
  for (const auto& c : cases) {
    int32_t answer = 0;
    EXPECT_EQ(CheckTwoOperands(carry, c.op, c.a, c.b, &answer), c.withCarry)
        << c.a << " op" << int(c.op) << " " << c.b;
    EXPECT_EQ(CheckTwoOperands(nocarry, c.op, c.a, c.b, &answer), c.withNoCarry)
        << c.a << " op" << int(c.op) << " " << c.b << " nocarry";
  }
}

TEST(ProblemRules, AnswerMustLieInTheGroupRange) {
  const MathParms g = Group(0, 0, 40);
  int32_t answer = 0;
  EXPECT_EQ(CheckTwoOperands(g, kMathAdd, 20, 20, &answer), 0);
  EXPECT_EQ(answer, 40);
  EXPECT_EQ(CheckTwoOperands(g, kMathAdd, 20, 21, &answer), -1);
  EXPECT_EQ(CheckTwoOperands(g, kMathSub, 3, 3, &answer), 0);
  EXPECT_EQ(answer, 0);
}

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
    if (code == 0) {
      EXPECT_EQ(answer, c.answer);
    }
  }
}

TEST(ProblemRules, ThreeOperandsApplyColumnRulesToEachOperation) {
  const MathParms g = Group(MathFlag::nocarry);
  int32_t answer = 0;
  EXPECT_EQ(CheckThreeOperands(g, kMathAdd, kMathAdd, 11, 12, 13, &answer), 0);
  EXPECT_EQ(answer, 36);
  EXPECT_EQ(CheckThreeOperands(g, kMathAdd, kMathAdd, 5, 4, 3, &answer), -1);   // 9 + 3 carries
  EXPECT_EQ(CheckThreeOperands(g, kMathAdd, kMathMul, 10, 3, 4, &answer), -1);  // 3 x 4 = 12
}

TEST(ProblemRules, RandomBelowStaysInRangeForSmallAndWideSpans) {
  for (int64_t n : {1LL, 2LL, 7LL, 32766LL, 32767LL, 100000LL, 1LL << 31}) {
    for (int i = 0; i < 2000; ++i) {
      int32_t r = RandomBelow(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  EXPECT_EQ(RandomBelow(0), 0);
  EXPECT_EQ(RandomBelow(-5), 0);
}
