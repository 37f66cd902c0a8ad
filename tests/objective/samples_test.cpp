// The sample tree's objectives, read and evaluated over many seeds: every problem they
// generate is a correct problem of its objective type.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine_fixture.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"
#include "platform/dos/crt.h"

namespace {

// Loads one sample objective per test and evaluates its assignments once for each seed from 1 to
// 500. After each evaluation a callback compares the operands with the arithmetic that the
// objective type calls for. The same Objective is evaluated again each time, so what one problem
// leaves behind must not spoil the next.
constexpr int kSeeds = 500;

class SamplesTest : public EngineTest {
 protected:
  // Copies the sample under the name it is then read by. A failed read is recorded here but still
  // returned as null, which ForEachProblem turns into an early end.
  Objective* Load(const char* name) {
    CopySample(name);
    Objective* obj = read_objective(name);
    EXPECT_NE(obj, nullptr) << name;
    return obj;
  }
  // Evaluates kSeeds problems, calling check after each; no report may occur.
  template <typename Check>
  void ForEachProblem(Objective* obj, Check check) {
    ASSERT_NE(obj, nullptr);
    std::string out = captured([&] {
      for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        // Seeding right before the evaluation ties each problem's random draws to its seed number.
        // An ASSERT that fails inside check leaves only that call, and the loop goes on with the
        // next seed.
        dos::srand(seed);
        eval_assignments(obj);
        check(*obj);
      }
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(abt_calls, 0);
  }
  // F and D choose a view of Info without looking at the operand's Type, so the caller must know
  // which one the operand holds.
  static const FractionOperand_t& F(const Objective& o, int n) { return o.Operands[n].Info.F; }
  static const DecimalOperand_t& D(const Objective& o, int n) { return o.Operands[n].Info.D; }
};

TEST_F(SamplesTest, WholeNumberAdditionAddsTwoDigitNumbers) {
  ForEachProblem(Load("fdp04_01.obj"), [](const Objective& o) {
    ASSERT_EQ(o.Type, Addition);
    EXPECT_GE(F(o, 0).Whole, 10);
    EXPECT_LE(F(o, 1).Whole, 99);
    EXPECT_EQ(F(o, 2).Whole, F(o, 0).Whole + F(o, 1).Whole);
    EXPECT_FLOAT_EQ(F(o, 2).Value, static_cast<float>(F(o, 2).Whole));
  });
}

TEST_F(SamplesTest, DefaultObjectiveAddsLikeFractionsIntoLowestTerms) {
  ForEachProblem(Load("fdp18_07.obj"), [](const Objective& o) {
    const auto &a = F(o, 0), &b = F(o, 1), &s = F(o, 2);
    EXPECT_EQ(a.Denominator, b.Denominator);
    EXPECT_GE(a.Numerator, 1);
    EXPECT_GE(b.Numerator, 1);
    // The two fractions may add up to exactly 1 but not to more.
    EXPECT_LE(a.Numerator + b.Numerator, a.Denominator);
    EXPECT_EQ(std::gcd(s.Numerator, s.Denominator), 1);
    // Cross-multiplying compares the fractions exactly, without division: 1/8 + 3/8 reduced to 1/2
    // gives 1 * 8 = 4 * 2. The products are taken in 64 bits.
    EXPECT_EQ(int64_t{s.Numerator} * a.Denominator, int64_t{a.Numerator + b.Numerator} * s.Denominator);
    EXPECT_NEAR(s.Value, a.Value + b.Value, 1e-5);
  });
}

TEST_F(SamplesTest, CommonDenominatorIsTheLeastCommonMultiple) {
  ForEachProblem(Load("fdp07_02.obj"), [](const Objective& o) {
    int32_t d0 = F(o, 0).Denominator, d1 = F(o, 1).Denominator;
    EXPECT_NE(d0, d1);
    // Denominators 4 and 6 must give 12; their plain product 24 would fail.
    EXPECT_EQ(F(o, 2).Whole, std::lcm(d0, d1));
    EXPECT_EQ(std::gcd(F(o, 0).Numerator, d0), 1);
    EXPECT_EQ(std::gcd(F(o, 1).Numerator, d1), 1);
    EXPECT_LT(F(o, 1).Numerator, d1);
  });
}

TEST_F(SamplesTest, CompareGivesTheComparatorOfTheShownDecimals) {
  // Counts the problems by selector value. It lives outside the callback so that the counts add up
  // over all seeds.
  int arrangements[6] = {};
  ForEachProblem(Load("fdp09_03.obj"), [&](const Objective& o) {
    EXPECT_EQ(o.NumOperands, 3);
    float x = D(o, 0).Value, y = D(o, 2).Value;
    // Uses the operands as they stand after the rearrangement, so a comparator worked out from the
    // old order would fail.
    EXPECT_EQ(o.Operands[1].Info.C.Answer, x > y ? 1 : (x == y ? 0 : -1));
    EXPECT_EQ(o.Operands[0].Type, Decimal);
    EXPECT_EQ(o.Operands[2].Type, Decimal);
    // The selector stays readable in operand 4 even though only three operands are in use by now.
    int s = o.Operands[4].Info.F.Whole;
    ASSERT_TRUE(s >= 0 && s <= 5);
    ++arrangements[s];
  });
  // Each of the six selector values must have come up at least once in the 500 problems.
  for (int s = 0; s < 6; ++s) EXPECT_GT(arrangements[s], 0) << s;
}

TEST_F(SamplesTest, EquivalenceAsksTheNumeratorOfTheScaledFraction) {
  ForEachProblem(Load("fdp10_02.obj"), [](const Objective& o) {
    // The operand asked for differs from problem to problem, so the test finds it through the
    // first answer and checks the range before using it as an index.
    int k = o.AnswerOperand[0].OperandNum;
    ASSERT_TRUE(k >= 0 && k < 3);
    ASSERT_EQ(o.Operands[k].Type, Fraction);
    // Of the other two operands one is the base fraction and one the whole multiplier.
    int base = -1, mult = -1;
    for (int n = 0; n < 3; ++n) {
      if (n == k) continue;
      (o.Operands[n].Type == Fraction ? base : mult) = n;
    }
    // An index still at -1 means that the other two operands were not one fraction and one
    // multiplier.
    ASSERT_GE(base, 0);
    ASSERT_GE(mult, 0);
    int32_t m = F(o, mult).Whole;
    EXPECT_TRUE(m >= 2 && m <= 8) << m;
    // With base 2/3 and multiplier 4 the asked fraction must be 8/12, left unreduced.
    EXPECT_EQ(F(o, k).Numerator, F(o, base).Numerator * m);
    EXPECT_EQ(F(o, k).Denominator, F(o, base).Denominator * m);
    EXPECT_EQ(std::gcd(F(o, base).Numerator, F(o, base).Denominator), 1);
  });
}

TEST_F(SamplesTest, DecimalSlideShowsTheProductAndKeepsItInOperandThree) {
  ForEachProblem(Load("fdp12_01.obj"), [](const Objective& o) {
    int32_t p = D(o, 1).Whole;
    EXPECT_TRUE(p == 10 || p == 100 || p == 1000) << p;
    // a x b = p: the pupil slides the point of the product shown as operand 2.
    EXPECT_NEAR(D(o, 2).Value, D(o, 0).Value * static_cast<float>(p), 1e-2);
    // The tolerance leaves room for float rounding, as the factor can be as large as 1000.
    EXPECT_NEAR(D(o, 3).Value, D(o, 0).Value * static_cast<float>(p), 1e-2);
  });
}

TEST_F(SamplesTest, QuestionAnswersDivisibilityByThree) {
  ForEachProblem(Load("fdp13_01.obj"), [](const Objective& o) {
    EXPECT_EQ(o.Operands[1].Info.Q.Answer, F(o, 0).Whole % 3 == 0 ? 1 : 0);
  });
}

}  // namespace
