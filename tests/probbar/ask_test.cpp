// Asking one problem through the scripted display: typing and confirming, the clock
// running out, leaving, the result call-back, the hot keys, the clock's colours and the
// "Reduce your answer." message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/alpha.h"
#include "problembar/stringbox.h"
#include "services/soundswitch.h"
#include "tests/probbar/probbar_fixture.h"

namespace {

using bartest::Pixel;
using probbartest::kArrowX;
using probbartest::kArrowY;

class Asking : public probbartest::BarScreen {
 protected:
  int Ask(const std::string& script, int (*callback)() = nullptr) {
    Script(script);
    return bar->AskProblem(callback, -1);
  }
  int Shown(int colour) {
    const Rectangle& a = bar->answer_place.r;
    return bartest::CountColour(a.x, a.y, a.w, a.h, colour);
  }
};

struct ResultCase {
  const char* script;
  int result;
  int answered;
  int correct;
  int shown_colour;  // the colour of the correct answer shown; 0: none shown
};

TEST_F(Asking, ResultsOfTheWaysAProblemEnds) {
  const ResultCase cases[] = {
      {"type 7\nkey Enter", 0, 1, 1, 16},
      {"type 5\nkey Enter\ntype 7\nkey Enter", 0, 1, 1, 16},  // not right yet: try again
      {"type 7\nkey Tab", 0, 1, 1, 16},                       // leaving the box checks too
      {"type 5\nwait 21s", 2, 1, 0, 14},                      // time up on a wrong number
      {"key Enter\nwait 21s", 2, 1, 0, 14},
      {"type 7\nwait 21s", 0, 1, 1, 16},                      // time up on the right one
      {"key Esc", 32, 0, 0, 0},
      {"type 5\nkey Esc", 32, 0, 0, 0},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.script);
    SetUp();
    MakeBar();
    EXPECT_EQ(Ask(c.script), c.result);
    EXPECT_EQ(bar->master.Answered(), c.answered);
    EXPECT_EQ(bar->master.Correct(), c.correct);
    EXPECT_EQ(cur_prob_bar, nullptr);
    if (c.shown_colour != 0) {
      EXPECT_GT(Shown(c.shown_colour), 0);
      EXPECT_EQ(Shown(24), 0);  // the answer box is gone
    }
    TearDown();
  }
}

TEST_F(Asking, TwoCorrectAnswersMasterTheObjective) {
  MakeBar();  // two problems at 100 per cent
  EXPECT_EQ(Ask("type 7\nkey Enter"), 0);
  EXPECT_EQ(bar->master.Mastered(), 0);
  EXPECT_EQ(Ask("type 7\nwait 21s"), 0);
  EXPECT_EQ(bar->master.Mastered(), 1);
  EXPECT_EQ(bar->master.Answered(), 0);
}

TEST_F(Asking, WrongAnswersInARowAreCountedUntilACorrectOne) {
  MakeBar();
  EXPECT_EQ(Ask("type 1\nwait 21s"), 2);
  EXPECT_EQ(Ask("wait 21s"), 2);
  EXPECT_EQ(bar->wrong_in_a_row, 2);
  EXPECT_EQ(Ask("type 7\nkey Enter"), 0);
  EXPECT_EQ(bar->wrong_in_a_row, 0);
}

TEST_F(Asking, IdleTimeOutLeavesAndIsArmedAgainForTheNextProblem) {
  MakeBar();
  bar->master.Current()->TimeLimit = 400;
  EXPECT_EQ(Ask("wait 301s"), 32);
  EXPECT_EQ(bar->master.Answered(), 0);
  EXPECT_EQ(bartest::abt_calls(), 0);
  EXPECT_EQ(Ask("wait 200s\ntype 7\nkey Enter"), 0);
  EXPECT_EQ(Ask("wait 301s"), 32);
}

int g_callback_calls = 0;
int StopAtOnce() {
  ++g_callback_calls;
  return 9;
}

TEST_F(Asking, ResultCallBackEndsTheProblem) {
  MakeBar();
  g_callback_calls = 0;
  EXPECT_EQ(Ask("wait 1s\nkey Esc", StopAtOnce), 16);
  EXPECT_GT(g_callback_calls, 0);
  EXPECT_EQ(bar->master.Answered(), 0);
}

TEST_F(Asking, PassingRecoloursTheArrowTwiceAndRestartsTheProblem) {
  MakeBar();
  std::vector<int> arrow;
  std::vector<int> restarts;
  probbartest::on_help() = [&] {
    arrow.push_back(Pixel(kArrowX, kArrowY));
    restarts.push_back(bar->clock_restarts_left);
  };
  // F5 uses the clock restart; the pass gives it back. After 15 s and a pass the clock
  // starts again, so 15 s more do not run it out. A new problem drops the keys typed
  // while it was being set up, so the script leaves it a moment after each pass.
  EXPECT_EQ(Ask("key F5\nkey F1\nwait 15s\nkey F4\nwait 1s\nkey F1\nwait 15s\nkey F4\nwait 1s\nkey F1\n"
                "key F4\nwait 1s\nkey F1\ntype 7\nkey Enter"),
            0);
  EXPECT_EQ(arrow, (std::vector<int>{15, 4, 28, 28}));
  EXPECT_EQ(restarts, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(bar->passes_left, 0);
  EXPECT_EQ(bar->master.Answered(), 1);  // the passed problems are not counted
}

TEST_F(Asking, RestartingTheClockWorksOncePerProblem) {
  MakeBar();
  bool looked = false;
  probbartest::on_help() = [&] {
    looked = true;
    EXPECT_EQ(bar->clock_restarts_left, 0);
    EXPECT_EQ(Pixel(270, 168), 4);  // the "F5" label dimmed
  };
  EXPECT_EQ(Ask("wait 15s\nkey F5\nkey F5\nkey F1\nwait 15s\ntype 7\nkey Enter"), 0);
  EXPECT_TRUE(looked);
  EXPECT_EQ(Pixel(270, 168), 25);  // shown again for the next problem
  EXPECT_EQ(bar->clock_restarts_left, 1);
  // Once used, a second F5 in the same problem gives no more time.
  EXPECT_EQ(Ask("wait 15s\nkey F5\nwait 15s\nkey F5\nwait 6s\ntype 7\nkey Enter"), 2);
  // A click on the button works as the key does.
  EXPECT_EQ(Ask("wait 15s\nclick 290 172\nwait 15s\ntype 7\nkey Enter"), 0);
}

TEST_F(Asking, ClockShowsTheTimeLeftInNormalAndWarningColours) {
  MakeBar();
  std::vector<std::pair<int, int>> seen;  // (lit, unlit) colours of the digits
  probbartest::on_help() = [&] { seen.emplace_back(Pixel(306, 172), Pixel(279, 172)); };
  EXPECT_EQ(Ask("wait 5s\nkey F1\nwait 7s\nkey F1\nkey Esc"), 32);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 2}, {12, 4}}));
  // The clock box is cleared and the "F5" label drawn when the problem ends.
  EXPECT_EQ(Pixel(306, 172), 16);
}

TEST_F(Asking, RequirementsBoxPausesTheClock) {
  MakeBar();
  bar->ForceRequirements();
  EXPECT_EQ(Ask("wait 25s\nkey x\ntype 7\nkey Enter"), 0);
  EXPECT_EQ(bar->requirements_wanted, 0);
  // Not shown again while the objective stays the same.
  EXPECT_EQ(Ask("wait 25s\ntype 7\nkey Enter"), 2);
}

TEST_F(Asking, RequirementsOfMoreThanFourLinesEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  MakeBar("fdplong.obj");
  bar->ForceRequirements();
  EXPECT_EXIT(Ask("key x\nkey Esc"), testing::ExitedWithCode(1), "");
}

TEST_F(Asking, NotReducedFractionShowsTheMessageOnceAndKeepsTheText) {
  MakeBar("fdpfrac.obj");
  int probe = 0;
  probbartest::on_help() = [&] {
    StringBox* numerator = bar->boxes[1].box;
    StringBox* denominator = bar->boxes[2].box;
    switch (probe++) {
      case 0:
        EXPECT_EQ(Pixel(107, 185), 16);  // "Reduce your answer."
        EXPECT_STREQ(numerator->GetString(), "2");
        EXPECT_STREQ(denominator->GetString(), "4");
        Pixel(107, 185) = 99;
        break;
      case 1:
        EXPECT_EQ(Pixel(107, 185), 99);  // not drawn a second time
        break;
      case 2:
        EXPECT_EQ(Pixel(107, 185), 27);  // taken away by an answer not right yet
        EXPECT_STREQ(numerator->GetString(), "");
        EXPECT_STREQ(denominator->GetString(), "");
        break;
      default:
        break;
    }
  };
  // The slash moves on to the denominator box and is not kept.
  EXPECT_EQ(Ask("type 2/4\nkey Enter\nkey F1\nkey Enter\nkey F1\nkey Backspace\ntype 3\nkey Enter\n"
                "key F1\ntype 1/2\nkey Enter"),
            0);
  EXPECT_EQ(probe, 3);
  EXPECT_EQ(bar->master.Answered(), 1);
}

TEST_F(Asking, SoundKeyOpensTheSoundBoxAndTheProblemGoesOn) {
  MakeBar();
  sound_status = kSoundDigitalFound | kSoundEffects;
  EXPECT_EQ(Ask("key F3\nkey Space\nkey Esc\ntype 7\nkey Enter"), 0);
  EXPECT_EQ(sound_effects_on(), 0);
  char value[kAlphaValueBuffer] = {};
  ASSERT_EQ(AlphaRead("SOUND_STATUS", value), 0);
  EXPECT_STREQ(value, "0");
}

}  // namespace
