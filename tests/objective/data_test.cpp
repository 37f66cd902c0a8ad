// The pools, the type tables and the engine's reports.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "objective/fdpcode.h"
#include "objective/fdperror.h"

namespace {

// The pools, the ring and abt_calls are globals that outlive a test, so the exact slot addresses
// and counts expected below hold only after a reset. These tests write no files, so the fixture
// does without EngineTest's temporary folder.
class DataTest : public testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
};

TEST_F(DataTest, ReportPrintsKindTextModuleAndLine) {
  EXPECT_EQ(captured([] { fdp_error_message("Bad thing.", "fdpread", 42, kFdpError); }),
            "FDP Error: Bad thing.\nFile: fdpread, Line: 42\n");
  EXPECT_EQ(captured([] { fdp_error_message("Careful.", "fdpcode", 7, kFdpWarning); }),
            "FDP Warning: Careful.\nFile: fdpcode, Line: 7\n");
  EXPECT_EQ(abt_calls, 0);
  // The abt linked into the tests counts and returns, so control comes back from a fatal report
  // and its result 0 can be checked. That check sits inside the lambda because captured() drops
  // what the body returns.
  captured([] { EXPECT_EQ(fdp_error_message("End.", "fdpdata", 1, kFdpFatal), 0); });
  EXPECT_EQ(abt_calls, 1);
}

TEST_F(DataTest, ObjectiveRingWrapsAfterFiveAndKeepsItsPlaceOverAClear) {
  Objective* first[5];
  for (Objective*& o : first) o = get_objective();
  EXPECT_EQ(first[0], &objective_data_list[0]);
  EXPECT_EQ(first[4], &objective_data_list[4]);
  Objective* sixth = nullptr;
  std::string out = captured([&] { sixth = get_objective(); });
  EXPECT_NE(out.find("Too many objectives allocated(5)"), std::string::npos);
  EXPECT_EQ(sixth, &objective_data_list[0]);
  EXPECT_EQ(abt_calls, 1);

  clear_objective_data();
  // Six requests went before, so the next place is slot 1. The clear sets the count back to 0 but
  // leaves the place alone, which gives index 1 together with a count of 1.
  EXPECT_EQ(get_objective(), &objective_data_list[1]);
  EXPECT_EQ(num_objective_data, 1);
}

TEST_F(DataTest, ExpressionAndAssignmentPoolsRefuseTheSlotPastTheirEnd) {
  for (int i = 0; i < kExpressionPoolSize; ++i) ASSERT_EQ(get_expression(), &expression_data_list[i]);
  // A non-null start value, never dereferenced, proves that the null checked below came from the
  // call.
  Expression* e = reinterpret_cast<Expression*>(1);
  std::string out = captured([&] { e = get_expression(); });
  EXPECT_EQ(e, nullptr);
  EXPECT_NE(out.find("Too many expressions allocated(750)"), std::string::npos);

  for (int i = 0; i < kAssignmentPoolSize; ++i) ASSERT_NE(get_assignment(), nullptr);
  Assignment* a = reinterpret_cast<Assignment*>(1);
  out = captured([&] { a = get_assignment(); });
  EXPECT_EQ(a, nullptr);
  EXPECT_NE(out.find("Too many assignments allocated(75)"), std::string::npos);

  clear_objective_data();
  EXPECT_EQ(get_expression(), &expression_data_list[0]);
  EXPECT_EQ(expression_data_list[749].fn, 0);
}

TEST_F(DataTest, FieldOffsetsIgnoreCase) {
  struct Case {
    OperandType_t type;
    const char* field;
    int offset;
  } cases[] = {{WholeNumber, "VALUE", 2},   {WholeNumber, "whole", 6}, {Fraction, "Denom", 14},
               {Fraction, "numer", 10},     {Decimal, "precision", 22}, {Decimal, "Thousandths", 18},
               {Percent, "percentage", 6},  {Percent, "precision", 10}, {YesNoAnswer, "yesno", 2},
               {Comparator, "COMPARATOR", 2}};
  // Offsets belong to the pair of type and field: "precision" lies at 22 in a Decimal but at 10 in
  // a Percent.
  for (const Case& c : cases) EXPECT_EQ(get_field_offset(c.type, c.field), c.offset) << c.field;
  EXPECT_EQ(abt_calls, 0);
}

TEST_F(DataTest, MissingFieldIsFatal) {
  int offset = -1;
  std::string out = captured([&] { offset = get_field_offset(Comparator, "value"); });
  EXPECT_EQ(offset, 0);
  EXPECT_NE(out.find("FDP Error: Invalid field value for operand type Comparator"), std::string::npos);
  // The text of a fatal report also begins with "FDP Error:", so the abt count is what tells it
  // from a plain error.
  EXPECT_EQ(abt_calls, 1);
}

TEST_F(DataTest, FunctionTableIsFoundByNameAndByAddress) {
  // Both lookups must lead back to i. Two entries sharing a name or an address would fail here,
  // since one lookup cannot return both indexes.
  for (int i = 0; i < num_functions; ++i) {
    EXPECT_EQ(get_function_index(function_names[i].name), i) << function_names[i].name;
    EXPECT_EQ(get_function_index(function_names[i].fn), i) << function_names[i].name;
  }
  EXPECT_EQ(get_function_index("constantvaluef"), kFnConstantValueF);
  EXPECT_EQ(get_function_index("OprndListEnd"), kFnOprndListEnd);
  EXPECT_EQ(get_function_index("GetValueFromListF"), kFnGetValueFromListF);
  int index = 0;
  std::string out = captured([&] { index = get_function_index("Sqrt"); });
  EXPECT_EQ(index, -1);
  EXPECT_NE(out.find("Invalid function name(Sqrt) in get_function_index."), std::string::npos);
}

TEST_F(DataTest, TypeTablesAreInTypeOrder) {
  // Position must equal type number, because the tables are indexed directly by type, as in the
  // ThreeOperAddition check below.
  for (int t = 0; t < kNumObjectiveTypes; ++t) EXPECT_EQ(ObjectiveTemplates[t].type, t);
  for (int t = 0; t < kNumOperandTypes; ++t) EXPECT_EQ(OperandTypeNames[t].type, t);
  EXPECT_EQ(ObjectiveTemplates[ThreeOperAddition].operand_types[3], Decimal);
  // A comparison result of -1, 0 or 1 is moved up by one to index the table, so -1 reads entry 0
  // and 1 reads entry 2.
  EXPECT_STREQ(comparator_operand_values[-1 + 1].text, "<");
  EXPECT_STREQ(comparator_operand_values[1 + 1].text, ">");
}

}  // namespace
