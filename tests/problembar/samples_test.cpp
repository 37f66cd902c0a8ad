// The sample tree's compiled objectives through the handlers: each problem drawn in the
// bar's rectangle for its orientation, answered right and wrong, until it is mastered.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "problembar/drawhandlers.h"
#include "problembar/mastery.h"
#include "tests/problembar/bar_fixture.h"

namespace {

using namespace bartest;
namespace fs = std::filesystem;

// Copies the sample tree's fdp*.obj files into the test's own tree, then takes each through
// loading, drawing, judging and counting until it is mastered. Drawing has to come first for each
// problem, because it sets the boxes in use and the places that typing, sliding and judging work
// from. If SUITE_SAMPLE_TREE is unset or its DATA directory can't be opened, the list is empty and
// the test fails instead of passing with nothing checked.
std::vector<std::string> SampleObjectives() {
  std::vector<std::string> names;
  const char* sample = std::getenv("SUITE_SAMPLE_TREE");
  if (sample == nullptr) return names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(sample) / "DATA", ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("fdp", 0) == 0 && e.path().extension() == ".obj") {
      fs::copy_file(e.path(), tree() + "DATA/" + n, fs::copy_options::overwrite_existing, ec);
      names.push_back(n);
    }
  }
  return names;
}

class SampleTest : public Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    MakeBoxes();
    install_drawing_fns();
  }

  // Draws the current problem in the bar's rectangle for its orientation.
  void DrawProblem() {
    // Boxes and texts left from the previous problem would otherwise be counted as used and judged
    // with this one.
    for (AnswerBox_t& b : boxes) {
      b.in_use = 0;
      b.box->SetString(nullptr);
    }
    // Orientation 2 is vertical and gets a narrow, tall rectangle, 67 by 53; a row gets 213 by 23.
    const bool column = master.GetOrientation() == 2;
    ObjectiveTemplates[master.GetType()].display_fn(master.AnswerIndex(), first.get(), second.get(), 1, 147,
                                                    column ? 67 : 213, column ? 53 : 23, boxes, &place[0],
                                                    &place[1], &place[2], &place[3], &place[4]);
  }

  // The texts of a right answer (`right`) or of a wrong one, in the boxes in use.
  void Type(bool right) {
    Objective* obj = master.Current();
    const Operand_t& op = obj->Operands[obj->AnswerOperand[master.AnswerIndex()].OperandNum];
    char text[3][24] = {};
    // Added to a number to make it wrong by one.
    const int bump = right ? 0 : 1;
    switch (op.Type) {
      case WholeNumber:
        std::snprintf(text[0], sizeof text[0], "%d", op.Info.F.Whole + bump);
        break;
      case Fraction:
        // With a numerator box in use only the numerator is made wrong; the whole part is changed
        // only when it stands alone.
        std::snprintf(text[0], sizeof text[0], "%d", op.Info.F.Whole + (boxes[1].in_use ? 0 : bump));
        std::snprintf(text[1], sizeof text[1], "%d", op.Info.F.Numerator + bump);
        std::snprintf(text[2], sizeof text[2], "%d", op.Info.F.Denominator);
        break;
      case Decimal:
        // A wrong decimal gets a 9 in front, so 0.5 becomes 90.5.
        std::snprintf(text[0], sizeof text[0], "%s%s", right ? "" : "9", op.Info.D.ValueStr);
        break;
      case Percent:
        // The sign is cut off before typing, so PercentStr must contain one: the strchr result is
        // used unchecked.
        std::snprintf(text[0], sizeof text[0], "%s%s", right ? "" : "9", op.Info.P.PercentStr);
        *std::strchr(text[0], '%') = '\0';
        break;
      case YesNoAnswer:
        // The comparison flips the word for a wrong answer: a stored 0 gives no when right and yes
        // when wrong.
        std::snprintf(text[0], sizeof text[0], "%s", (op.Info.Q.Answer != 0) == right ? "yes" : "no");
        break;
      case Comparator: {
        // A wrong answer is -1 if the right one is 1, and 1 otherwise. Adding 1 turns -1, 0 and 1
        // into table indexes 0, 1 and 2.
        const int32_t v = right ? op.Info.C.Answer : (op.Info.C.Answer == 1 ? -1 : 1);
        std::snprintf(text[0], sizeof text[0], "%s", comparator_operand_values[v + 1].text);
        break;
      }
      default:
        FAIL() << "operand type " << op.Type;
    }
    for (int i = 0; i < kNumAnswerBoxes; ++i) {
      if (boxes[i].in_use) boxes[i].box->SetString(text[i]);
    }
  }

  // Gives 0 for a right answer; the test expects 1 or 2 for a wrong one.
  int Judge() { return ObjectiveTemplates[master.GetType()].check_answer_fn(master.AnswerIndex(), boxes); }

  // A slide problem: moves the point to its place.
  void SlideHome() {
    Objective* obj = master.Current();
    const int precision = obj->Operands[3].Info.D.Precision;
    // Operand 2 is the number being moved and operand 3 holds the precision to reach. The limit of
    // 8 steps ends the loop if the point stops moving, and the judgement then shows the failure.
    for (int i = 0; i < 8 && obj->Operands[2].Info.D.Precision != precision; ++i) {
      slide_decimal_point(obj->Operands[2].Info.D.Precision > precision ? 1 : -1, first.get(), second.get(),
                          place[0], place[1], place[3], place[4]);
    }
  }

  MasterObjective master;
  int16_t place[5] = {};
};

TEST_F(SampleTest, EveryProblemIsDrawnJudgedAndCountsTowardsMastery) {
  const std::vector<std::string> names = SampleObjectives();
  ASSERT_FALSE(names.empty()) << "no sample objectives";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    master.Load(name.c_str());
    ASSERT_NE(master.Current(), nullptr);
    const bool slide = master.GetType() == DecimalSlideMult;
    for (int n = 0; n < master.Current()->NumProblems && !master.Mastered(); ++n) {
      // Load has already generated the first problem.
      if (n > 0) master.NextProblem();
      ClearScreen();
      DrawProblem();
      // The area is as wide as a row and as tall as a column, so it covers both layouts.
      EXPECT_GT(CountColour(1, 147, 213, 53, kInk), 0) << "nothing drawn";
      // Slide problems are answered by moving the point, so no text is typed and no wrong answer
      // is tried.
      if (slide) {
        SlideHome();
      } else {
        int used = 0;
        for (const AnswerBox_t& b : boxes) used += b.in_use;
        EXPECT_EQ(used, master.NumAnswerFields());
        Type(false);
        const int wrong = Judge();
        EXPECT_TRUE(wrong == 1 || wrong == 2) << wrong;
        Type(true);
      }
      const int r = Judge();
      EXPECT_EQ(r, 0);
      // Only the final judgement is counted; the wrong attempt before it never reaches the totals.
      master.AddResult(r == 0);
      master.CheckMastery();
    }
    // Also fails when the objective's own NumProblems runs out before mastery.
    EXPECT_EQ(master.Mastered(), 1);
  }
  EXPECT_EQ(abt_calls(), 0);
}

}  // namespace
