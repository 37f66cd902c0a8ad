// Handler registration and the checks of empty slots.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "objective/fdpregistry.h"

namespace {

// Puts a stub handler in the slots that the four check functions examine, then takes chosen
// handlers out again and reads what the checks print. The stubs are compared only by address or by
// their presence, so their bodies do nothing. Each test begins with a fresh registration, which
// keeps a handler removed by one test from showing up in the next. A complaint is seen in two
// places: the captured text and the count in abt_calls.
int draw_problem(int16_t, Font*, Font*, int16_t, int16_t, int16_t, int16_t, AnswerBox_t*,
                 int16_t*, int16_t*, int16_t*, int16_t*, int16_t*) { return 0; }
int check_problem(int16_t, AnswerBox_t*) { return 0; }
int size_operand(int16_t, Font*, Font*, int16_t*, int16_t*, int16_t*) { return 0; }
int draw_operand(int16_t, Font*, Font*, int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
int size_answer(int16_t, Font*, Font*, AnswerField_t*, int16_t*, int16_t*, int16_t*) { return 0; }
int draw_answer(int16_t, Font*, Font*, int16_t, int16_t, int16_t, int16_t, int16_t,
                AnswerField_t*, AnswerBox_t*) { return 0; }
int check_operand(int16_t, AnswerBox_t*, char (*)[20], int16_t) { return 0; }

class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_engine();
    for (int t = 0; t < kNumObjectiveTypes; ++t) {
      set_objective_drawing_fn(static_cast<ObjectiveType_t>(t), draw_problem);
      set_obj_check_answer_fn(static_cast<ObjectiveType_t>(t), check_problem);
    }
    // Relies on WholeNumber to Comparator being a run of consecutive enum values; an operand type
    // outside that run gets no stub here.
    for (int t = WholeNumber; t <= Comparator; ++t) {
      set_operand_drawing_fns(static_cast<OperandType_t>(t), size_operand, draw_operand,
                              size_answer, draw_answer);
      set_oper_check_answer_fn(static_cast<OperandType_t>(t), check_operand);
    }
  }
  // One capture spans all four checks, so the text keeps their messages in call order and an empty
  // string means that none of them complained.
  static std::string RunChecks() {
    return captured([] {
      check_objective_drawing_fns();
      check_obj_check_answer_fns();
      check_operand_drawing_fns();
      check_oper_check_answer_fns();
    });
  }
};

TEST_F(RegistryTest, FullRegistryPassesSilently) {
  EXPECT_EQ(ObjectiveTemplates[Division].display_fn, draw_problem);
  EXPECT_EQ(OperandTypeNames[Percent].answer_fn, draw_answer);
  EXPECT_EQ(RunChecks(), "");
  EXPECT_EQ(abt_calls, 0);
}

TEST_F(RegistryTest, MissingCheckAnswerHandlerIsListedThenFatal) {
  // The 12 expected in the message is the enum value of DecimalSlideMult, so renumbering the
  // objective types changes this text.
  set_obj_check_answer_fn(DecimalSlideMult, nullptr);
  std::string out = RunChecks();
  size_t missing = out.find("FDP Error: Objective 12 has no check answer fn.");
  size_t fatal = out.find("FDP Error: Too many errors.");
  ASSERT_NE(missing, std::string::npos) << out;
  ASSERT_NE(fatal, std::string::npos);
  EXPECT_LT(missing, fatal);
  EXPECT_EQ(abt_calls, 1);
}

TEST_F(RegistryTest, EveryMissingDrawingHandlerIsListedInSlotOrderBeforeOneFatal) {
  // Removes the first and third of the four handlers. Finding both messages shows that the check
  // goes on past the first gap instead of ending there.
  set_operand_drawing_fns(Decimal, nullptr, draw_operand, nullptr, draw_answer);
  std::string out = captured([] { check_operand_drawing_fns(); });
  size_t size = out.find("Operand type 3 has no display size fn.");
  size_t answer = out.find("Operand type 3 has no answer size fn.");
  ASSERT_NE(size, std::string::npos) << out;
  ASSERT_NE(answer, std::string::npos);
  EXPECT_LT(size, answer);
  // Equal first and last positions rule out a second fatal message, although two handlers are
  // absent.
  EXPECT_EQ(out.find("Too many errors."), out.rfind("Too many errors."));
  EXPECT_GT(out.find("Too many errors."), answer);
  EXPECT_EQ(abt_calls, 1);
}

TEST_F(RegistryTest, ChecksSkipTheTypesNoProblemShows) {
  set_operand_drawing_fns(VoidOperand, nullptr, nullptr, nullptr, nullptr);
  set_oper_check_answer_fn(SameOperand, nullptr);
  EXPECT_EQ(RunChecks(), "");
}

}  // namespace
