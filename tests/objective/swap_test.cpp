// The rearrangement of Compare and Equivalence objectives after their assignments.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "objective/fdpbuild.h"
#include "objective/fdpcode.h"

namespace {

// Builds small objectives from constant assignments, so that the problem is known before
// eval_assignments rearranges it. A selector held in an operand past those shown decides which
// operands end up in which slots: operand 4 for Compare, operand 3 for Equivalence. The tests then
// read the slots, the comparator and the answer operands. Some evaluate the same objective twice,
// since the rearrangement overwrites operands and must begin again from the saved ones.
class SwapTest : public testing::Test {
 protected:
  void SetUp() override { reset_engine(); }

  // A Compare objective: whole numbers a (0), c (2), d (3), the comparator given by the
  // assignments, and the selector (4).
  Objective* MakeCompare(int a, int c, int d, int selector, int comparator = 7) {
    ObjectiveBuilder b("cmp", Compare, 1, 1, 1);
    // Operands are numbered in the order they are added, and the assignments below refer to them
    // by these numbers. Operand 3 alone is Decimal, so its type reveals where it went.
    b.AddOperand(WholeNumber);
    b.AddOperand(Comparator);
    b.AddOperand(WholeNumber);
    b.AddOperand(Decimal);
    b.AddOperand(WholeNumber);
    b.AddAnswer(1, 1, {{Answer, 1, 0}});
    // The 0 at index 1 only keeps the positions aligned; the loop passes over the comparator.
    const int values[] = {a, 0, c, d};
    for (int n : {0, 2, 3}) {
      b.Set(n, "whole", b.ConstI(values[n]));
      b.Set(n, "value", b.ConstF(static_cast<float>(values[n])));
    }
    // The default 7 is none of the results 1, 0 and -1, so finding it afterwards proves that the
    // comparator was not recomputed.
    b.Set(1, "comparator", b.ConstI(comparator));
    selector_ = b.ConstI(selector);
    b.Set(4, "whole", selector_);
    EXPECT_TRUE(b.ok());
    return b.objective();
  }
  void SetSelector(Objective* obj, int s) {
    // selector_ counts from the objective's first expression, hence the added start. It belongs to
    // the latest MakeCompare call, so an objective built earlier cannot be changed this way.
    expression_data_list[obj->StartExpressionNum + selector_].arg1.value.i = s;
  }
  static int Whole(const Objective* obj, int n) { return obj->Operands[n].Info.F.Whole; }

  int selector_ = 0;
};

TEST_F(SwapTest, CompareSelectorPicksTheOperandsAndSetsTheComparator) {
  // Values a, c and d go into operands 0, 2 and 3; first and second are what slots 0 and 2 must
  // show afterwards. With 3, 8, 5 and selector 4, operands 2 and 3 are shown, giving 8, 5 and
  // comparator 1.
  struct Case {
    int a, c, d, selector;
    int first, second, comparator;
  } cases[] = {
      {3, 8, 5, 1, 8, 3, 1},    // slots 2 and 0 exchanged; the larger now first
      {8, 3, 5, 1, 3, 8, -1},
      {3, 8, 5, 2, 3, 5, -1},   // operands 0 and 3
      {3, 8, 5, 3, 5, 3, 1},    // operands 3 and 0
      {3, 8, 5, 4, 8, 5, 1},    // operands 2 and 3
      {3, 8, 5, 5, 5, 8, -1},   // operands 3 and 2
      {4, 4, 9, 1, 4, 4, 0},    // equal values give 0
  };
  for (const Case& k : cases) {
    reset_engine();
    Objective* obj = MakeCompare(k.a, k.c, k.d, k.selector);
    eval_assignments(obj);
    EXPECT_EQ(Whole(obj, 0), k.first) << k.selector;
    EXPECT_EQ(Whole(obj, 2), k.second) << k.selector;
    EXPECT_EQ(obj->Operands[1].Info.C.Answer, k.comparator) << k.selector;
    // Five operands were built, but only the two values and the comparator stay in use.
    EXPECT_EQ(obj->NumOperands, 3);
  }
}

TEST_F(SwapTest, CompareSelectorOutsideOneToFiveKeepsTheAssignedArrangement) {
  for (int s : {0, 6, -1}) {
    reset_engine();
    Objective* obj = MakeCompare(3, 8, 5, s);
    eval_assignments(obj);
    EXPECT_EQ(Whole(obj, 0), 3);
    EXPECT_EQ(Whole(obj, 2), 8);
    EXPECT_EQ(obj->Operands[1].Info.C.Answer, 7);
    EXPECT_EQ(obj->NumOperands, 3) << "from the first evaluation on";
  }
}

TEST_F(SwapTest, NextCompareProblemRestoresTheSavedOperandTypes) {
  Objective* obj = MakeCompare(3, 8, 5, 2);
  eval_assignments(obj);
  EXPECT_EQ(obj->Operands[2].Type, Decimal) << "operand 3 moved into slot 2";
  EXPECT_TRUE(swap_info_saved(obj));
  // Selector 0 moves nothing, so the second evaluation shows the restored operands themselves.
  SetSelector(obj, 0);
  eval_assignments(obj);
  EXPECT_EQ(obj->Operands[2].Type, WholeNumber);
  EXPECT_EQ(Whole(obj, 2), 8);
  EXPECT_EQ(abt_calls, 0);
}

class EquivalenceTest : public SwapTest {
 protected:
  // Numerators 10, 20 and 30 mark the fractions so that each can be traced to its new slot.
  // Operand 3 holds the selector, and NumOperands is lowered afterwards to leave it out of the
  // operands in use.
  Objective* MakeEquivalence(int operands, int selector, std::initializer_list<int> answers) {
    ObjectiveBuilder b("eqv", Equivalence, 1, 1, 1);
    for (int n = 0; n < 4; ++n) b.AddOperand(n < 3 ? Fraction : WholeNumber);
    for (int k : answers) b.AddAnswer(k, 1, {{None, 0, 0}, {Numerator, 2, 0}});
    for (int n = 0; n < 3; ++n) b.Set(n, "numer", b.ConstI(10 * (n + 1)));
    b.Set(3, "whole", b.ConstI(selector));
    b.objective()->NumOperands = static_cast<int16_t>(operands);
    EXPECT_TRUE(b.ok());
    return b.objective();
  }
  static int Numer(const Objective* obj, int n) { return obj->Operands[n].Info.F.Numerator; }
};

TEST_F(EquivalenceTest, TwoOperandsSwapForAnySelectorAboveOne) {
  Objective* obj = MakeEquivalence(2, 4, {0});
  eval_assignments(obj);
  EXPECT_EQ(Numer(obj, 0), 20);
  EXPECT_EQ(Numer(obj, 1), 10);
  EXPECT_EQ(Numer(obj, 2), 30) << "beyond the operands in use";
  // The answer pointed at operand 0, whose fraction now sits in slot 1.
  EXPECT_EQ(obj->AnswerOperand[0].OperandNum, 1);
  EXPECT_EQ(obj->NumOperands, 2);
}

TEST_F(EquivalenceTest, ThreeOperandsFollowThePermutationAndAnswersFollowTheirOperand) {
  // Selector 3 sends operand 0 to slot 1, 1 to 2 and 2 to 0. A negative answer number stands for
  // -(n + 1), so -2 means operand 1 and becomes -3.
  Objective* obj = MakeEquivalence(3, 3, {2, 0, -2});
  eval_assignments(obj);
  EXPECT_EQ(Numer(obj, 1), 10);
  EXPECT_EQ(Numer(obj, 2), 20);
  EXPECT_EQ(Numer(obj, 0), 30);
  EXPECT_EQ(obj->AnswerOperand[0].OperandNum, 0);
  EXPECT_EQ(obj->AnswerOperand[1].OperandNum, 1);
  EXPECT_EQ(obj->AnswerOperand[2].OperandNum, -3) << "operand 1 shown without boxes went to 2";
  // The next problem starts from the saved answer operands again.
  eval_assignments(obj);
  // Starting from the already moved answers instead, this one would go from 0 on to 1.
  EXPECT_EQ(obj->AnswerOperand[0].OperandNum, 0);
  EXPECT_EQ(obj->AnswerOperand[2].OperandNum, -3);
}

TEST_F(EquivalenceTest, SelectorZeroLeavesEverything) {
  Objective* obj = MakeEquivalence(3, 0, {1});
  eval_assignments(obj);
  EXPECT_EQ(Numer(obj, 0), 10);
  EXPECT_EQ(Numer(obj, 2), 30);
  EXPECT_EQ(obj->AnswerOperand[0].OperandNum, 1);
}

}  // namespace
