// The expression functions: exact results, the random generators, and the evaluator's
// errors for faults a file or a value can bring.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

#include "engine_fixture.h"
#include "objective/fdpbuild.h"
#include "objective/fdpcode.h"
#include "platform/dos/crt.h"

namespace {

// Function number for the nodes that Raw builds with links set by hand. Call takes a function's
// name instead.
constexpr int kAddI = 13;

// Each test adds expression nodes to one objective, held by b_, and evaluates them by the index
// the builder returned. Operand 0 is a Fraction and operand 1 a Decimal, an order the assignment
// test relies on.
class FunctionsTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_engine();
    // The builder must come after the reset, because its objective and nodes live in the pools
    // that the reset empties.
    b_ = std::make_unique<ObjectiveBuilder>("t", Addition, 1, 1, 1);
    b_->AddOperand(Fraction);
    b_->AddOperand(Decimal);
  }
  ExpressionResult_t Eval(int e) {
    // The engine resolves operand references through this global. eval_assignments is not used
    // here, so it is set by hand for the one call and then put back to null. The index e counts
    // from the objective's first expression, hence the added StartExpressionNum.
    evaluated_objective = b_->objective();
    ExpressionResult_t r = eval_expression(&expression_data_list[b_->objective()->StartExpressionNum + e]);
    evaluated_objective = nullptr;
    return r;
  }
  int32_t EvalI(int e) { return Eval(e).i; }
  float EvalF(int e) { return Eval(e).f; }
  // The slot link of the expression that the next node will be.
  int32_t NextLink() const {
    // A link is the pool index plus one, which leaves 0 free to mean no link. With a start of 0
    // and four nodes, the next node has index 4 and link 5.
    return b_->objective()->StartExpressionNum + b_->objective()->NumExpressions + 1;
  }
  std::unique_ptr<ObjectiveBuilder> b_;
};

TEST_F(FunctionsTest, ExactResults) {
  ObjectiveBuilder& b = *b_;
  auto I = [&](int32_t v) { return b.ConstI(v); };
  auto F = [&](float v) { return b.ConstF(v); };
  // The nodes are built as the table is filled and evaluated later in the loop. The range
  // functions have fixed results here because their bounds leave no choice: 2, 3 and 4 all share a
  // factor with 6, so RangeRelativelyPrime falls back to 2. CoerceFloatToInt rounds down (-2.5
  // gives -3) while DivI truncates (-7 / 2 gives -3, not -4). MulI keeps the low 32 bits, so 65536
  // * 65536, which is 2 to the 32nd, gives 0.
  struct Case {
    const char* what;
    int expr;
    int32_t expected;
  } cases[] = {
      {"Range 5 5", b.Call("Range", I(5), I(5)), 5},
      {"Range 7 3", b.Call("Range", I(7), I(3)), 3},
      {"RangeExclude 4 4 4", b.Call3("RangeExclude", I(4), I(4), I(4)), 4},
      {"RangeExclude 7 3 5", b.Call3("RangeExclude", I(7), I(3), I(5)), 3},
      {"RangeRelativelyPrime 2 4 6", b.Call3("RangeRelativelyPrime", I(2), I(4), I(6)), 2},
      {"RangeRelativelyPrime 5 5 5", b.Call3("RangeRelativelyPrime", I(5), I(5), I(5)), 5},
      {"RangeRelativelyPrime2 2 4 2 3", b.Call4("RangeRelativelyPrime2", I(2), I(4), I(2), I(3)), 2},
      {"LowestTerms 0/5", b.Call3("LowestTermsFraction", I(9), I(0), I(5)), 1},
      {"LowestTerms 4/6", b.Call3("LowestTermsFraction", I(0), I(4), I(6)), 0},
      {"LowestTerms 3/7", b.Call3("LowestTermsFraction", I(0), I(3), I(7)), 1},
      {"Proper 5/5", b.Call3("ProperFraction", I(0), I(5), I(5)), 0},
      {"Proper 3/5", b.Call3("ProperFraction", I(0), I(3), I(5)), 1},
      {"CompareI 3 3", b.Call("CompareI", I(3), I(3)), 0},
      {"CompareI 2 3", b.Call("CompareI", I(2), I(3)), -1},
      {"CompareF 2.5 1", b.Call("CompareF", F(2.5f), F(1.0f)), 1},
      {"CompareF 1 2.5", b.Call("CompareF", F(1.0f), F(2.5f)), -1},
      {"CompareF equal", b.Call("CompareF", F(0.75f), F(0.75f)), 0},
      {"Coerce 2.9", b.Call("CoerceFloatToInt", F(2.9f)), 2},
      {"Coerce -0.5", b.Call("CoerceFloatToInt", F(-0.5f)), -1},
      {"Coerce -2.5", b.Call("CoerceFloatToInt", F(-2.5f)), -3},
      {"MulI wraps", b.Call("MulI", I(65536), I(65536)), 0},
      {"AddI wraps", b.Call("AddI", I(INT32_MAX), I(1)), INT32_MIN},
      {"SubI", b.Call("SubI", I(3), I(10)), -7},
      {"DivI truncates", b.Call("DivI", I(-7), I(2)), -3},
      {"DivI INT_MIN -1 wraps", b.Call("DivI", I(INT32_MIN), I(-1)), INT32_MIN},
      {"ModI has the sign of a", b.Call("ModI", I(-7), I(2)), -1},
      {"ModI INT_MIN -1", b.Call("ModI", I(INT32_MIN), I(-1)), 0},
      {"PowerI", b.Call("PowerI", I(2), I(10)), 1024},
      {"PowerI negative base", b.Call("PowerI", I(-3), I(3)), -27},
      {"PowerI negative power", b.Call("PowerI", I(2), I(-1)), 1},
      {"MinI", b.Call("MinI", I(4), I(-2)), -2},
      {"MaxI", b.Call("MaxI", I(4), I(-2)), 4},
      {"IsEqualI", b.Call("IsEqualI", I(4), I(4)), 1},
      {"gcd 12 18", b.Call("GreatestCommonDenominator", I(12), I(18)), 6},
      {"gcd 0 7", b.Call("GreatestCommonDenominator", I(0), I(7)), 1},
      {"gcd INT_MIN -1", b.Call("GreatestCommonDenominator", I(INT32_MIN), I(-1)), -1},
      {"lcm 4 6", b.Call("LeastCommonMultiple", I(4), I(6)), 12},
      {"lcm 0 6", b.Call("LeastCommonMultiple", I(0), I(6)), 0},
      {"lcm INT_MIN -1 wraps", b.Call("LeastCommonMultiple", I(INT32_MIN), I(-1)), INT32_MIN},
      {"SubI wraps", b.Call("SubI", I(INT32_MIN), I(1)), INT32_MAX},
      {"MulI low 32 bits of a negative product", b.Call("MulI", I(-65536), I(65537)), -65536},
      {"ConstantValueI", I(-123456), -123456},
      {"NoOp", b.Raw(kFnNoOp, 5, 5), 0},
  };
  ASSERT_TRUE(b.ok());
  std::string out = captured([&] {
    for (const Case& c : cases) EXPECT_EQ(EvalI(c.expr), c.expected) << c.what;
  });
  // A fault also evaluates to 0, so for the cases that expect 0 it is the empty output that shows
  // a real result.
  EXPECT_EQ(out, "");
  EXPECT_FLOAT_EQ(EvalF(b.Call("DivF", F(1.0f), F(4.0f))), 0.25f);
  EXPECT_FLOAT_EQ(EvalF(b.Call("PowerF", F(2.0f), F(0.5f))), 1.41421356f);
  EXPECT_FLOAT_EQ(EvalF(b.Call("CoerceIntToFloat", I(-7))), -7.0f);
  EXPECT_FLOAT_EQ(EvalF(b.Call("MinF", F(1.5f), F(-1.5f))), -1.5f);
}

TEST_F(FunctionsTest, RandomDrawsFollowTheRunTimeGenerator) {
  ObjectiveBuilder& b = *b_;
  int range = b.Call("Range", b.ConstI(10), b.ConstI(19));
  // DivI draws its divisor before its dividend.
  int div = b.Call("DivI", b.Call("Range", b.ConstI(100), b.ConstI(199)),
                   b.Call("Range", b.ConstI(1), b.ConstI(9)));
  int prime = b.Call3("RangeRelativelyPrime", b.ConstI(1), b.ConstI(10), b.ConstI(0));
  for (unsigned seed : {1u, 7u, 12345u, 99999u}) {
    // The first two draws of each seed are taken in advance. Seeding again before each evaluation
    // makes the expression see the same two.
    dos::srand(seed);
    int r1 = dos::rand(), r2 = dos::rand();
    dos::srand(seed);
    // A draw is scaled over the ten values from 10 to 19. With r1 = 16384 this is 10 + 163840 /
    // 32768 = 15, and the largest draw, 32767, gives 19.
    EXPECT_EQ(EvalI(range), 10 + (10 * r1) / 32768);
    dos::srand(seed);
    // The first draw, r1, goes to the divisor and the second to the dividend, so evaluating the
    // arguments in the other order would change the quotient.
    EXPECT_EQ(EvalI(div), (100 + (100 * r2) / 32768) / (1 + (9 * r1) / 32768));
    dos::srand(seed);
    // Every candidate passes the test against 0, so the first draw is accepted and no second one
    // is made.
    EXPECT_EQ(EvalI(prime), 1 + (10 * r1) / 32768) << "gcd with 0 is 1";
  }
}

TEST_F(FunctionsTest, RandomGeneratorsStayInsideTheirSets) {
  ObjectiveBuilder& b = *b_;
  auto I = [&](int32_t v) { return b.ConstI(v); };
  // The sets follow from the arguments. From 1 to 12 only 1, 5, 7 and 11 share no factor with 6,
  // and from 2 to 15 only 5, 7, 11 and 13 share none with 2 or 3. Excluding 9 from 1 to 3 removes
  // nothing. A count of 2 keeps the third list value, 60, from being chosen.
  struct Case {
    const char* what;
    int expr;
    std::set<int32_t> values;  // every value must occur, no other
  } cases[] = {
      {"Range 1 6", b.Call("Range", I(1), I(6)), {1, 2, 3, 4, 5, 6}},
      {"RangeExclude 1 3 2", b.Call3("RangeExclude", I(1), I(3), I(2)), {1, 3}},
      {"RangeExclude 1 3 9", b.Call3("RangeExclude", I(1), I(3), I(9)), {1, 2, 3}},
      {"RangeExclude -2 2 0", b.Call3("RangeExclude", I(-2), I(2), I(0)), {-2, -1, 1, 2}},
      {"RangeRelativelyPrime 1 12 6", b.Call3("RangeRelativelyPrime", I(1), I(12), I(6)), {1, 5, 7, 11}},
      {"RangeRelativelyPrime2 2 15 2 3", b.Call4("RangeRelativelyPrime2", I(2), I(15), I(2), I(3)), {5, 7, 11, 13}},
      {"ChooseValueFromListI", b.Call("ChooseValueFromListI", I(7), b.ValuesI({2, 3, 4, 5, 6, 7, 8})),
       {2, 3, 4, 5, 6, 7, 8}},
      {"ChooseValueFromListI of the first 2", b.Call("ChooseValueFromListI", I(2), b.ValuesI({40, 50, 60})),
       {40, 50}},
  };
  ASSERT_TRUE(b.ok());
  // The fixed seed makes the draws the same on every run, so the outcome cannot vary.
  dos::srand(5);
  for (const Case& c : cases) {
    std::set<int32_t> seen;
    // The largest set has seven values, so 400 draws are ample for each of them to turn up.
    for (int i = 0; i < 400; ++i) seen.insert(EvalI(c.expr));
    EXPECT_EQ(seen, c.values) << c.what;
  }
}

TEST_F(FunctionsTest, ValuesListsAreReadAcrossTheirSlots) {
  ObjectiveBuilder& b = *b_;
  int longs = b.ValuesI({11, 22, 33, 44, 55, 66, 77});
  int floats = b.ValuesF({0.5f, 1.5f, 2.5f});
  // The seven longs fill three slots and the three floats take two.
  EXPECT_EQ(b.objective()->NumExpressions, 3 + 2);
  for (int i = 0; i < 7; ++i) {
    // Indexes start at 0 and run on across slots: 0 to 2 read 11 to 33, 3 to 5 read 44 to 66 from
    // the second slot, and 6 reads 77 from the third.
    EXPECT_EQ(EvalI(b.Call("GetValueFromListI", b.ConstI(i), longs)), 11 * (i + 1));
  }
  EXPECT_FLOAT_EQ(EvalF(b.Call("GetValueFromListF", b.ConstI(2), floats)), 2.5f);
  std::set<float> seen;
  int choose = b.Call("ChooseValueFromListF", b.ConstI(3), floats);
  for (int i = 0; i < 200; ++i) seen.insert(EvalF(choose));
  // These values are exact in binary floating point, so comparing the sets by equality is sound.
  EXPECT_EQ(seen, (std::set<float>{0.5f, 1.5f, 2.5f}));
}

TEST_F(FunctionsTest, FaultsGiveAnErrorAndAResultNotACrash) {
  ObjectiveBuilder& b = *b_;
  auto I = [&](int32_t v) { return b.ConstI(v); };
  auto F = [&](float v) { return b.ConstF(v); };
  int list = b.ValuesI({1, 2, 3, 4, 5, 6, 7});
  // Ten to the tenth exceeds INT32_MAX, and PowerI reports that where MulI and AddI wrap. Three
  // slots have room for nine values, indexes 0 to 8, so index 9 lies beyond them. Links are pool
  // index plus one, which makes 750 the last that names a slot and 751 the first outside. The
  // cycle is a node whose two arguments both link to itself, so it is the depth limit that ends
  // the evaluation.
  struct Case {
    const char* what;
    int expr;
    const char* report;
  } cases[] = {
      {"DivI by 0", b.Call("DivI", I(5), I(0)), "Division by zero."},
      {"ModI by 0", b.Call("ModI", I(5), I(0)), "Division by zero."},
      {"DivF by 0", b.Call("DivF", F(5), F(0)), "Division by zero."},
      {"PowerI overflow", b.Call("PowerI", I(10), I(10)), "Arithmetic overflow."},
      {"PowerI of 0 to -1", b.Call("PowerI", I(0), I(-1)), "Arithmetic overflow."},
      {"Coerce overflow", b.Call("CoerceFloatToInt", F(1e20f)), "Arithmetic overflow."},
      {"list index past the list", b.Call("GetValueFromListI", I(9), list), "Values list index 9 out of range."},
      {"negative list index", b.Call("GetValueFromListI", I(-1), list), "Values list index -1 out of range."},
      {"list that is no list", b.Call("GetValueFromListI", I(0), I(3)), "Values list expected."},
      {"operand above 4", b.Raw(kFnOprndValueI, 5, 6), "Invalid reference"},
      {"offset past the operand", b.Raw(kFnOprndValueI, 0, 57), "Invalid reference"},
      {"temporary above 9", b.Raw(kFnTempValueI, 10, 0), "Invalid reference"},
      {"function number past the table", b.Raw(43, 0, 0), "Invalid function number(43)"},
      {"negative function number", b.Raw(-1, 0, 0), "Invalid function number(-1)"},
      {"link to nothing", b.Raw(kAddI, 0, 0), "Expression link to nothing."},
      {"link outside the pool", b.Raw(kAddI, 751, 751), "Expression link to nothing."},
      {"a cycle", b.Raw(kAddI, NextLink(), NextLink()), "nested too deeply"},
      {"three arguments without a list", b.Call("RangeExclude", I(1), I(2)), "Argument list expected."},
  };
  ASSERT_TRUE(b.ok());
  dos::srand(3);
  for (const Case& c : cases) {
    // Starts at 1 so that the 0 expected below must come from the evaluation.
    int32_t r = 1;
    std::string out = captured([&] { r = EvalI(c.expr); });
    EXPECT_NE(out.find(c.report), std::string::npos) << c.what << ": " << out;
    // Position 0 means that nothing was printed ahead of the error.
    EXPECT_EQ(out.find("FDP Error"), 0u) << c.what;
    EXPECT_EQ(r, 0) << c.what;
  }
  EXPECT_EQ(abt_calls, 0) << "evaluation faults are not fatal";
}

// List nodes carry arguments for another function and have no value of their own. Evaluating one
// still returns 0, but unlike the faults in the test above it calls abt, once for each of the two
// nodes.
TEST_F(FunctionsTest, ListNodesEvaluatedDirectlyAreFatal) {
  ObjectiveBuilder& b = *b_;
  int cont = b.Call("OprndListCont", b.ConstI(1), b.ConstI(2));
  int end = b.Call("OprndListEnd", b.ConstI(1), b.ConstI(2));
  EXPECT_NE(captured([&] { EXPECT_EQ(EvalI(cont), 0); }).find("OprndListCont called."), std::string::npos);
  EXPECT_NE(captured([&] { EXPECT_EQ(EvalI(end), 0); }).find("OprndListEnd called."), std::string::npos);
  EXPECT_EQ(abt_calls, 2);
}

TEST_F(FunctionsTest, AssignmentsStoreIntoOperandsAndTemporaries) {
  ObjectiveBuilder& b = *b_;
  b.Set(0, "denom", b.ConstI(8));
  // The assignments run in the order they were added, and each step uses the one before: the
  // denominator 8 plus 1 puts 9 in temporary 3, that becomes the decimal value 9.0, and half of
  // it, 4.5, goes to temporary 9.
  b.AssignI(b.TempRef(3), b.Call("AddI", b.OperandValue(0, "denom"), b.ConstI(1)));
  b.Set(1, "value", b.Call("CoerceIntToFloat", b.TempValueI(3)));
  b.Set(1, "precision", b.ConstI(2));
  b.AssignF(b.TempRef(9), b.Call("MulF", b.OperandValue(1, "value"), b.ConstF(0.5f)));
  b.AssignI(b.Raw(kFnOprndRef, 5, 6), b.ConstI(1));  // names no operand: reported, not stored
  ASSERT_TRUE(b.ok());
  Objective* obj = b.objective();
  // The output is captured because the last assignment reports its bad reference. The checks below
  // show that the earlier ones still took effect.
  std::string out = captured([&] { eval_assignments(obj); });
  EXPECT_NE(out.find("Invalid reference"), std::string::npos);
  EXPECT_EQ(obj->Operands[0].Info.F.Denominator, 8);
  EXPECT_EQ(temporary_variables[3].i, 9);
  EXPECT_FLOAT_EQ(obj->Operands[1].Info.D.Value, 9.0f);
  EXPECT_EQ(obj->Operands[1].Info.D.Precision, 2);
  EXPECT_FLOAT_EQ(temporary_variables[9].f, 4.5f);
  // eval_assignments sets this global for its own run and must leave it null afterwards.
  EXPECT_EQ(evaluated_objective, nullptr);
}

}  // namespace
