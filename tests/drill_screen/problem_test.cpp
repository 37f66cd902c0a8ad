// The answer-entry field of a drill problem, driven through the scripted display on the
// virtual clock: typing, Backspace, Enter and Esc, the outcome drawn on deactivation, the
// caller's call-back codes and time limit, the group's hot keys and idle time-out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "drill/problem.h"
#include "kit/button.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "platform/pc/ticks.h"
#include "tests/drill_screen/drill_screen_fixture.h"

namespace {

using drilltest::Prob;
using fieldtest::calls;
using fieldtest::Pixel;

constexpr int kBg = 32;
constexpr int kFg = 15;

// 12 + 7 = [19] on one line at (10, 20): the box's right edge is at x 76, its centre at
// y 24, 12 x 6 pixels; with the frame it covers (63, 20) - (77, 28).
class ProblemTest : public drilltest::DrillScreen {
 protected:
  void SetUp() override {
    DrillScreen::SetUp();
    problem.Set(group);
    problem.SetFont(&font);
    problem.Prob = Prob(19, 12, kMathAdd, 7);
    problem.Display(10, 20, 1);
  }
  // The box and its frame filled, as the outcome is drawn over it.
  static void BoxIn(int colour) {
    q_setcolor(colour);
    rect(63, 20, 77, 28);
  }
  void AnswerIn(const char* text, int colour) {
    BoxIn(kBg);
    font.Plot(text, 76, 24, colour, kBg, 4, 4, 32);
  }

  Fields group{0};
  Problem problem;
};

TEST_F(ProblemTest, KeysBuildTheNumberWithinItsDigits) {
  struct Case {
    int maxdig;
    std::string keys;
    int32_t num;
    int pos;
  };
  const Case cases[] = {
      {2, "07", 7, 1},     // a lone 0 is replaced
      {2, "70", 70, 2},
      {2, "00", 0, 1},
      {2, "123", 12, 2},   // a digit beyond the box is ignored
      {2, "123\b", 1, 1},  // Backspace removes the last digit
      {2, "\b5\b\b", 0, 0},
      {2, "a-", 0, 0},
      {12, "3000000000", 300000000, 9},  // never past 32 bits
      {12, "21474836470", INT32_MAX, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("keys \"" + c.keys + "\"");
    problem.Prob.MaxDig = static_cast<int16_t>(c.maxdig);
    problem.num = 0;
    problem.pos = 0;
    for (char k : c.keys) EXPECT_EQ(problem.Key(k), 0);
    EXPECT_EQ(problem.num, c.num);
    EXPECT_EQ(problem.pos, c.pos);
  }
  // Extended keys are never digits: 256 + '1' is a scan code.
  problem.num = 0;
  problem.pos = 0;
  EXPECT_EQ(problem.Key(256 + '1'), 0);
  EXPECT_EQ(problem.pos, 0);
  EXPECT_EQ(problem.Key(13), 0) << "Enter with nothing typed is not taken";
  EXPECT_EQ(problem.Key('4'), 0);
  EXPECT_EQ(problem.Key(13), 1);
  EXPECT_EQ(problem.Key(27), 1);
}

TEST_F(ProblemTest, TypedDigitsShowRightAlignedInTheBox) {
  problem.fgcolor = kFg;
  problem.num = 0;
  problem.pos = 0;
  problem.Key('4');
  problem.Key('2');
  ExpectShown([&] {
    BoxIn(kProbBoxFrame);
    q_setcolor(kProbBoxInside);
    rect(64, 21, 76, 27);
    font.Plot("42", 76, 24, kFg, 32, 4, 4, 32);
    q_setcolor(kProbBoxFrame);
    q_rectangle(kOutline, 63, 20, 77, 28);
  });
}

TEST_F(ProblemTest, EnterEndsOnlyOnceADigitIsTypedAndTheRightAnswerIsShown) {
  Script("key Enter\ntype 19\nkey Enter\n");
  EXPECT_EQ(problem.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 1), 1);
  EXPECT_EQ(problem.num, 19);
  EXPECT_EQ(group.active, nullptr);
  ExpectShown([&] { AnswerIn("19", kFg); });
}

TEST_F(ProblemTest, AWrongAnswerShowsTheRightOneOrIsClearedWhenChecked) {
  Script("type 5\nkey Enter\n");
  EXPECT_EQ(problem.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 0), 0);
  ExpectShown([&] { AnswerIn("19", kProbWrongColour); });

  drilltest::ClearScreen(0);
  Script("type 5\nkey Enter\n");
  EXPECT_EQ(problem.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 1), 0);
  EXPECT_EQ(problem.fgcolor, kProbClearBox);
  ExpectShown([&] { BoxIn(kBg); });
}

TEST_F(ProblemTest, EscEndsTheEntryAtOnce) {
  Script("key Esc\n");
  EXPECT_EQ(problem.GetNumAns(nullptr, nullptr, -1, -1, -1, -1, -1, kBg, kFg, 0), kProbEsc);
  Script("type 1\nkey Esc\n");
  EXPECT_EQ(problem.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 0), kProbEsc);
  EXPECT_EQ(problem.num, 1);
}

struct EndAfterADigit {
  Problem* problem;
  int code;
};
int EndsAfterADigit(void* arg) {
  auto* e = static_cast<EndAfterADigit*>(arg);
  return e->problem->pos > 0 ? e->code : 0;
}

TEST_F(ProblemTest, CallBackCodesEndTheEntryAndSetTheOutcomeColour) {
  struct Case {
    int code;
    long result;
    int fgcolor;
  };
  const Case cases[] = {
      {2000, kProbCbEnded, kProbWrongColour}, {2001, kProbCbEnded, kFg},
      {2002, kProbCbEnded, kProbShowNothing}, {-2000, -2000, kProbShowNothing},
      {-2001, -2001, kFg},                    {-2002, -2002, kProbWrongColour},
      {-7, -7, kProbShowNothing},             {5, 1, kProbShowNothing},  // 5: the number typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    EndAfterADigit end{&problem, c.code};
    Script("type 1\n");
    // With check set a call-back's code still decides the colour: the box is not cleared.
    EXPECT_EQ(problem.GetNumAns(EndsAfterADigit, &end, -1, -1, -1, -1, -1, kBg, kFg, 1), c.result);
    EXPECT_EQ(problem.fgcolor, c.fgcolor);
  }
}

struct Limit {
  uint32_t start;
  uint32_t ticks;
};
int TimeIsUp(void* arg) {
  auto* l = static_cast<Limit*>(arg);
  return pc::bios_ticks() - l->start > l->ticks ? kProbCbKeep : 0;
}

TEST_F(ProblemTest, TimeLimitInTicksJudgesWhatWasTypedBeforeItRanOut) {
  struct Case {
    const char* typed;
    int result;
    const char* shown;
    int colour;
  };
  const Case cases[] = {
      {"19", 1, "19", kFg},
      {"1", kProbCbNotRight, "19", kProbWrongColour},
      {"", kProbCbNotRight, "19", kProbWrongColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    if (*c.typed) Script(std::string("type ") + c.typed + "\n");
    Limit limit{pc::bios_ticks(), 36};
    EXPECT_EQ(problem.GetNum(TimeIsUp, &limit, -1, -1, kBg, kFg, 1), c.result);
    const uint32_t took = pc::bios_ticks() - limit.start;
    EXPECT_GT(took, 36u);
    EXPECT_LT(took, 40u);
    ExpectShown([&] { AnswerIn(c.shown, c.colour); });
  }
}

TEST_F(ProblemTest, BoxStandsWhereTheCallerOrTheLayoutSaysElseMidScreen) {
  Problem loose;
  loose.Set(group);
  loose.SetFont(&font);
  loose.Prob = Prob(7, 3, kMathAdd, 4);  // never laid out: box -1 everywhere
  Script("type 7\nkey Enter\n");
  EXPECT_EQ(loose.GetNum(nullptr, nullptr, -1, -1, kBg, kProbShowNothing, 0), 1);
  EXPECT_EQ(loose.Prob.x, 160);
  EXPECT_EQ(loose.Prob.y, 100);
  EXPECT_EQ(loose.Prob.Width, 6);   // the answer's text
  EXPECT_EQ(loose.Prob.Height, 6);  // cell height less descent
  EXPECT_EQ(Pixel(153, 96), kProbBoxFrame);
  EXPECT_EQ(Pixel(161, 104), kProbBoxFrame);

  // A centre given by the caller, with its own size and digit count.
  Script("type 123\nkey Enter\n");
  EXPECT_EQ(loose.GetNumAns(nullptr, nullptr, 50, 60, 20, 10, 3, kBg, kFg, 0), 123);
  EXPECT_EQ(loose.Prob.x, 60);
  EXPECT_EQ(loose.Prob.y, 60);
  EXPECT_EQ(loose.Prob.Width, 20);
  EXPECT_EQ(loose.Prob.Height, 10);
  EXPECT_EQ(loose.Prob.MaxDig, 3);
}

TEST_F(ProblemTest, AClickAnotherFieldTakesEndsTheEntry) {
  Button other(group, 200, 150, 20, 10);
  Script("type 1\nclick 205 155\n");
  EXPECT_EQ(problem.GetNumAns(nullptr, nullptr, -1, -1, -1, -1, -1, kBg, kFg, 0), 1);
  EXPECT_EQ(problem.ClickWork(70, 24), 0);
}

TEST_F(ProblemTest, HotKeysWorkDuringTheEntry) {
  Fields standard(kFieldsStandard);
  Problem p;
  p.Set(standard);
  p.SetFont(&font);
  p.Prob = Prob(19, 12, kMathAdd, 7);
  p.Display(10, 20, 1);
  Script("key F1\ntype 19\nkey Enter\n");
  EXPECT_EQ(p.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 0), 1);
  EXPECT_EQ(calls().instructions, 1);
  EXPECT_EQ(p.num, 19) << "F1 is no digit and reaches the field no more than the hot key";
}

// An idle-time-out handler that lets the pupil go on: it counts its calls and arms the
// group's time-out afresh.
Fields* idle_group = nullptr;
int idle_calls = 0;
int StayAfterIdle() {
  ++idle_calls;
  idle_group->TimeOut(300, StayAfterIdle);
  return 0;
}

TEST_F(ProblemTest, TheIdleTimeOutRunsItsHandlerAndTheEntryGoesOn) {
  Fields standard(kFieldsStandard);
  idle_group = &standard;
  idle_calls = 0;
  standard.TimeOut(300, StayAfterIdle);
  Problem p;
  p.Set(standard);
  p.SetFont(&font);
  p.Prob = Prob(19, 12, kMathAdd, 7);
  p.Display(10, 20, 1);
  Script("type 1\nwait 301s\ntype 9\nkey Enter\n");
  EXPECT_EQ(p.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 0), 1) << "the digit typed before it counts";
  EXPECT_EQ(idle_calls, 1);
  EXPECT_GE(Elapsed(), 301);
  EXPECT_EQ(calls().abt, 0);
}

TEST_F(ProblemTest, WithoutAFontTheDigitPicturesShowTheAnswer) {
  Problem pictures;
  pictures.Set(group);
  pictures.Prob = Prob(19, 12, kMathAdd, 7);
  Script("type 19\nkey Enter\n");
  EXPECT_EQ(pictures.GetNum(nullptr, nullptr, -1, -1, kBg, kFg, 0), 1);
  EXPECT_EQ(pictures.Prob.Width, 36);
  EXPECT_EQ(pictures.Prob.Height, 26);
  // The units digit's left edge at 160 - 16, the tens 18 further left, tops at 100 - 13.
  EXPECT_EQ(Pixel(145, 87), drilltest::kDigitColour + 9);
  EXPECT_EQ(Pixel(127, 87), drilltest::kDigitColour + 1);
  EXPECT_EQ(Pixel(144, 87), kBg) << "colour 0 of the picture is transparent";
}

TEST_F(ProblemTest, GenerateForgetsTheOldBoxAndPassesOnTheGeneratorsCode) {
  EXPECT_EQ(problem.Generate(nullptr, 0), -2);
  EXPECT_EQ(problem.Prob.x, -1);
  EXPECT_EQ(problem.Prob.y, -1);
  EXPECT_EQ(problem.Prob.Width, -1);
  EXPECT_EQ(problem.Prob.Height, -1);
  const MathParms group_of_sums = MathParmsDefaults();
  EXPECT_EQ(problem.Generate(&group_of_sums, 1), 0);
  EXPECT_EQ(problem.GetOrientation(), kProbHorizontal);
  EXPECT_EQ(problem.GetMPSubscript(), 0);
}

TEST_F(ProblemTest, AFontFreedBeforeUseEndsTheProgram) {
  Font freed;
  freed.Valid = kFontDestroyed;
  problem.SetFont(&freed);
  problem.fgcolor = kFg;
  // The message goes to standard output; the child sends it to standard error to match.
  auto run = [](auto&& op) {
    dup2(2, 1);
    op();
  };
  EXPECT_EXIT(run([&] { problem.Size(0, 0); }), testing::ExitedWithCode(255),
              "Font Freed before use in Problem::Size");
  EXPECT_EXIT(run([&] { problem.Display(0, 0, 0); }), testing::ExitedWithCode(255),
              "Font Freed before use in Problem::Display");
  EXPECT_EXIT(run([&] { problem.GetNumAns(nullptr, nullptr, -1, -1, -1, -1, -1, 0, 0, 0); }),
              testing::ExitedWithCode(255), "Font Freed before use in Problem::GetNumAns");
  EXPECT_EXIT(run([&] { problem.Key('1'); }), testing::ExitedWithCode(255),
              "freed too soon\\. \\(in Prob::Key");
  EXPECT_EXIT(run([&] { problem.deactivate(); }), testing::ExitedWithCode(255),
              "freed too soon\\.\\(in Prob::deactivate");
}

}  // namespace
