// The objective behind the problem bar: which file is loaded, the problem instances, the
// counting of results, the mastery decision and the mastered flag in the record file.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "kit/alpha.h"
#include "kit/findfile.h"
#include "objective/fdpbuild.h"
#include "objective/fdpfile.h"
#include "problembar/mastery.h"
#include "tests/problembar/bar_fixture.h"

namespace {

using namespace bartest;

// Builds three small objective files once for the suite, then loads them through a MasterObjective
// to check which file is chosen, when mastery is reached and what is reset by a load or by
// mastery. The files share one rule, 10 problems at 80 percent, and the counts in the tests rest
// on it. Results go in through AddResult, and CheckMastery has to follow before the mastered flag
// can change.
constexpr uint16_t kHorizontal = 1, kVertical = 2;

// Writes "fdp<name>.obj" into the tree's DATA: whole-number problems of `type` with
// `answers` answers (answer i on operand 2, the first vertical when `vertical`).
void WriteObjective(const char* name, ObjectiveType_t type, int answers, bool vertical) {
  clear_objective_data();
  ObjectiveBuilder b(name, type, 10, 20, 80);
  b.Describe((std::string("Objective ") + name).c_str());
  for (int i = 0; i < 3; ++i) b.AddOperand(WholeNumber);
  // Three answers fall on operands 2, 1 and 0 in turn. Only answer 0 can be vertical, which the
  // orientation test relies on.
  for (int i = 0; i < answers; ++i) b.AddAnswer(2 - i % 3, i == 0 && vertical ? kVertical : kHorizontal, {{Whole, 3, 0}});
  for (int n = 0; n < 2; ++n) b.Set(n, "whole", b.Call("Range", b.ConstI(1), b.ConstI(9)));
  b.Set(2, "whole", b.Call("AddI", b.OperandValue(0, "whole"), b.OperandValue(1, "whole")));
  // A failed ASSERT leaves this function only, so the suite setup still goes on to the next file.
  ASSERT_TRUE(b.ok());
  const std::string file = std::string("fdp") + name + ".obj";
  ASSERT_EQ(write_objective(b.objective(), FindData(file.c_str())), 0);
}

class MasteryTest : public Screen {
 protected:
  static void SetUpTestSuite() {
    WriteObjective("18_07", Addition, 1, false);
    WriteObjective("three", Addition, 3, true);
    WriteObjective("div", Division, 1, true);
  }
  void SetUp() override {
    Screen::SetUp();
    // One test sets this key to fdpthree.obj; it is reset before each test because the others
    // expect Load(nullptr) to give 18_07.
    AlphaWrite("MASTEROBJ", nullptr);
  }

  // An empty name stands for nothing loaded, so a failed load shows as a mismatch instead of a
  // null dereference.
  std::string LoadedName() const { return master.First() ? master.First()->Name : ""; }
  // Counts answers, the first `correct` of `count` correct, testing mastery after each.
  void Answer(int count, int correct) {
    for (int i = 0; i < count; ++i) {
      master.AddResult(i < correct);
      master.CheckMastery();
    }
  }

  MasterObjective master;
};

TEST_F(MasteryTest, LoadsTheNamedFileTheRecordKeyOrTheDefault) {
  master.Load(nullptr);
  EXPECT_EQ(LoadedName(), "18_07");
  ASSERT_EQ(AlphaWrite("MASTEROBJ", "fdpthree.obj"), 0);
  master.Load(nullptr);
  EXPECT_EQ(LoadedName(), "three");
  // The key still names fdpthree.obj here, so this shows that an argument goes before the key.
  master.Load("fdpdiv.obj");
  EXPECT_EQ(LoadedName(), "div");
  // After three loads there is still a single objective: a load replaces the list and does not
  // append to it.
  EXPECT_EQ(master.First()->next, nullptr);
  EXPECT_EQ(master.Current(), master.First());
  EXPECT_EQ(current_objective, master.First());
  EXPECT_EQ(abt_calls(), 0);
}

TEST_F(MasteryTest, LoadRegistersTheCheckHandlersAndStartsAfresh) {
  // Cleared first, so that a handler found afterwards can only have come from Load.
  ObjectiveTemplates[Addition].check_answer_fn = nullptr;
  OperandTypeNames[WholeNumber].answer_check_fn = nullptr;
  master.Load(nullptr);
  // Leaves a set flag and three counted answers behind for the second Load to wipe.
  master.SetMastered();
  Answer(3, 3);
  master.Load(nullptr);
  EXPECT_NE(ObjectiveTemplates[Addition].check_answer_fn, nullptr);
  EXPECT_NE(OperandTypeNames[WholeNumber].answer_check_fn, nullptr);
  EXPECT_EQ(master.Mastered(), 0);
  EXPECT_EQ(master.Answered(), 0);
  // The first problem's operands were generated.
  const Operand_t* ops = master.Current()->Operands;
  EXPECT_EQ(ops[2].Info.F.Whole, ops[0].Info.F.Whole + ops[1].Info.F.Whole);
  // Operands left at zero would also pass the sum check above; the lower bound of Range rules that
  // out.
  EXPECT_GE(ops[0].Info.F.Whole, 1);
}

TEST_F(MasteryTest, MasteredOnlyAfterEnoughAccurateAnswers) {
  master.Load(nullptr);  // 10 problems at 80 percent
  const struct {
    int correct;
    // 8 of 10 is exactly 80 percent and passes; 7 of 10 does not.
    int mastered;
  } cases[] = {{10, 1}, {8, 1}, {7, 0}, {0, 0}};
  for (const auto& c : cases) {
    master.Load(nullptr);
    // All right, but one answer short of the ten required.
    Answer(9, 9);
    EXPECT_EQ(master.Mastered(), 0) << "nine of nine";
    // Without this the next right answer would be the tenth and master the objective before the
    // case has run.
    master.ClearResults();
    Answer(10, c.correct);
    EXPECT_EQ(master.Mastered(), c.mastered) << c.correct << " of 10";
    // Reaching mastery restarts the count, while an unmastered run keeps its ten answers.
    EXPECT_EQ(master.Answered(), c.mastered ? 0 : 10);
  }
}

TEST_F(MasteryTest, CountingGoesOnUntilMasteredAndThenRestarts) {
  master.Load(nullptr);
  Answer(10, 7);
  EXPECT_EQ(master.Mastered(), 0);
  // 11 of 14 is about 78.6 percent, and 12 of 15 is the first total to reach 80.
  Answer(4, 4);  // 11 of 14
  EXPECT_EQ(master.Mastered(), 0);
  Answer(1, 1);  // 12 of 15
  EXPECT_EQ(master.Mastered(), 1);
  EXPECT_EQ(master.Answered(), 0);
  EXPECT_EQ(master.Correct(), 0);
  EXPECT_EQ(master.Changed(), 0);  // the first problem is still on screen
  // Ten wrong answers in a new count do not take the flag away again.
  Answer(10, 0);
  EXPECT_EQ(master.Mastered(), 1);
}

TEST_F(MasteryTest, LongUnmasteredRunStillMastersOnAccuracy) {
  master.Load(nullptr);
  // 400 answers at 75 percent, then enough correct ones to pass 80 percent.
  for (int i = 0; i < 400; ++i) {
    // The wrong answer comes first in each group of four, so the running rate peaks at 75 percent
    // and never touches 80 on the way.
    master.AddResult(i % 4 != 0);
    master.CheckMastery();
  }
  EXPECT_EQ(master.Mastered(), 0);
  Answer(100, 100);  // 400 of 500
  EXPECT_EQ(master.Mastered(), 1);
}

TEST_F(MasteryTest, ResultRingKeepsTheLastHundredAnswers) {
  master.Load(nullptr);
  // CheckMastery is left out on purpose of the count: it would restart the totals at the tenth
  // right answer.
  for (int i = 0; i < 100; ++i) master.AddResult(1);
  master.AddResult(0);
  // Index 0 is the newest answer and bit 0 tells whether it was right. The totals are kept apart
  // from the ring and run on past its hundred entries.
  EXPECT_EQ(master.Result(0) & 1, 0);
  EXPECT_EQ(master.Result(1) & 1, 1);
  EXPECT_EQ(master.Answered(), 101);
  EXPECT_EQ(master.Correct(), 100);
}

TEST_F(MasteryTest, ProblemInstancesStayOnTheOneObjective) {
  master.Load(nullptr);
  EXPECT_EQ(master.Changed(), 1);
  master.NextProblem();
  EXPECT_EQ(master.Changed(), 0);
  EXPECT_EQ(master.Current(), master.First());
  for (int i = 0; i < 50; ++i) {
    master.NextProblem();
    EXPECT_EQ(master.AnswerIndex(), 0);
  }
  master.Load("fdpthree.obj");
  std::set<int> asked;
  // Enough draws for each of the three answers to turn up; comparing whole sets also catches an
  // index outside 0 to 2.
  for (int i = 0; i < 200; ++i) {
    master.NextProblem();
    asked.insert(master.AnswerIndex());
  }
  EXPECT_EQ(asked, (std::set<int>{0, 1, 2}));
}

TEST_F(MasteryTest, DescribesTheAskedAnswer) {
  master.Load("fdpthree.obj");
  while (master.AnswerIndex() != 0) master.NextProblem();
  EXPECT_EQ(master.GetOrientation(), 2);
  EXPECT_EQ(master.NumAnswerFields(), 1);
  EXPECT_EQ(master.GetType(), Addition);
  EXPECT_STREQ(master.GetDescription(), "Objective three");
  master.Load("fdpdiv.obj");
  // The file was written with a vertical answer, yet 1 is reported.
  EXPECT_EQ(master.GetOrientation(), 1);  // division chooses its layout itself

  // With nothing loaded the getters fall back to horizontal, unchanged and an empty text, not a
  // null pointer.
  MasterObjective empty;
  EXPECT_EQ(empty.GetOrientation(), 1);
  EXPECT_EQ(empty.Changed(), 0);
  EXPECT_STREQ(empty.GetDescription(), "");
}

TEST_F(MasteryTest, WritesTheMasteredFlag) {
  master.Load(nullptr);
  char value[kAlphaValueBuffer] = {};
  ASSERT_EQ(master.WriteMastered(), 0);
  ASSERT_EQ(AlphaRead("FDPMASTERED", value), 0);
  EXPECT_STREQ(value, "0");
  // Mastery restarts the count but the flag stays set, so the write that follows stores 1.
  Answer(10, 10);
  ASSERT_EQ(master.WriteMastered(), 0);
  ASSERT_EQ(AlphaRead("FDPMASTERED", value), 0);
  EXPECT_STREQ(value, "1");
}

}  // namespace
