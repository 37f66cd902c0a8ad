// One turn of the card game played alone, and the points of answers, pairs and game ends.
#include <gtest/gtest.h>

#include "drill/aparms.h"
#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/flow.h"
#include "games/cards/protocol.h"
#include "games/cards/station.h"
#include "platform/core/clock.h"
#include "platform/pc/ticks.h"
#include "tests/twinlock/twin_fixture.h"

namespace {

// Board cards i and i + 10 have the answer 10 + i % 10: (0, 0) and (2, 0) answer 10,
// (0, 1) answers 11.
class Turn : public twintest::Twin {
 protected:
  void SetUp() override {
    twintest::Twin::SetUp();
    // The card parameters and Flow are globals, so they are set anew here; otherwise points and
    // counts from an earlier test would carry over.
    CardParms.assign(1, MathParmsDefaults());
    CardParms[0].TimeMast = 55;
    Flow = FlowState();
    LiveRecord.connection = kAloneOrWaiting;
  }
};

TEST_F(Turn, TwoEqualRightAnswersKeepThePairAndTheTurn) {
  // Opens (0, 0), answers 10, moves down two rows to (2, 0) and gives the same answer.
  Script("key Enter\ntype 10\nkey Enter\nkey Down\nkey Down\nkey Enter\ntype 10\nkey Enter\n");
  // 0 means that the player keeps the turn; the tests in which no pair is made expect 1.
  EXPECT_EQ(play_turn(), 0);
  EXPECT_EQ(BoardCard(0, 0).state, kCardRemoved);
  EXPECT_EQ(BoardCard(2, 0).state, kCardRemoved);
  EXPECT_EQ(LiveRecord.pairs[0], 1);
  // A pair brings 10000, and each answer between 55 points (at 18 ticks) and 1000 (at one tick or
  // less). The range allows for the ticks that the scripted keys take.
  EXPECT_GE(Flow.score, 10000 + 2 * 55);
  EXPECT_LE(Flow.score, 12000);
  EXPECT_EQ(Flow.wrong, 0);
  EXPECT_EQ(Flow.turns, 1);
}

TEST_F(Turn, RightAnswersThatDifferTurnBothCardsDown) {
  Script("key Enter\ntype 10\nkey Enter\nkey Right\nkey Enter\ntype 11\nkey Enter\n");
  EXPECT_EQ(play_turn(), 1);
  EXPECT_EQ(BoardCard(0, 0).state, kCardDown);
  EXPECT_EQ(BoardCard(0, 1).state, kCardDown);
  EXPECT_EQ(BoardCard(0, 0).answered, 0);
  EXPECT_EQ(LiveRecord.pairs[0], 0);
  EXPECT_EQ(Flow.wrong, 0);
  EXPECT_GT(Flow.score, 0);  // the two right answers still score
}

TEST_F(Turn, WrongAndTooSlowAnswers) {
  struct Case {
    const char* script;
    int wrong;  // counted alone: a wrong number, not a time-out
  } cases[] = {
      {"key Enter\ntype 5\nkey Enter\nwait 5 ticks\nkey Enter\n", 1},
      {"key Enter\ntype 5\nwait 5s\nkey Enter\n", 0},  // typed but not confirmed in time
      {"key Enter\nwait 5s\nkey Enter\n", 0},
  };
  for (const Case& c : cases) {
    // The cases share one test, so the board, the score and the counts are reset before each
    // script.
    twintest::DealKnownBoard();
    Flow = FlowState();
    Script(c.script);
    EXPECT_EQ(play_turn(), 1) << c.script;
    EXPECT_EQ(Flow.wrong, c.wrong) << c.script;
    EXPECT_EQ(Flow.score, 0) << c.script;
    EXPECT_EQ(BoardCard(0, 0).state, kCardDown) << c.script;
  }
}

TEST_F(Turn, ARightNumberLeftWithoutEnterCountsWhenTheTimeRunsOut) {
  // Five seconds are about 91 BIOS ticks, well past the 55 allowed, so the typed 10 is judged at
  // the time-out without its Enter.
  Script("key Enter\ntype 10\nwait 5s\nkey Down\nkey Down\nkey Enter\ntype 10\nkey Enter\n");
  EXPECT_EQ(play_turn(), 0);
  EXPECT_EQ(LiveRecord.pairs[0], 1);
  EXPECT_EQ(Flow.wrong, 0);
}

TEST_F(Turn, AWrongSecondCardTurnsTheFirstDownAgain) {
  Script("key Enter\ntype 10\nkey Enter\nkey Right\nkey Enter\ntype 3\nkey Enter\n"
         "wait 5 ticks\nkey Enter\n");
  EXPECT_EQ(play_turn(), 1);
  EXPECT_EQ(BoardCard(0, 0).state, kCardDown);
  // The first card was answered rightly, but that must be forgotten, or it could be paired later
  // without a new answer.
  EXPECT_EQ(BoardCard(0, 0).answered, 0);
  EXPECT_EQ(BoardCard(0, 1).state, kCardDown);
  EXPECT_EQ(Flow.wrong, 1);
}

TEST(Points, AnswersPairsAndGameEnds) {
  struct {
    int32_t ticks, points;
  } answers[] = {{0, 1000}, {1, 1000}, {18, 55}, {1000, 1}, {1001, 0}};
  // Points are 1000 divided by the ticks and cut to a whole number: 1000 / 18 gives 55 and 1000 /
  // 1001 gives 0. Zero ticks count as one.
  for (const auto& a : answers) EXPECT_EQ(answer_points(a.ticks), a.points) << a.ticks;
  EXPECT_EQ(last_pair_bonus(5, 0), 175000);
  EXPECT_EQ(last_pair_bonus(5, 5), 17500);
  // The expected figures agree with 35000 * first / (2 * second): 105000 / 14 = 7500. A second
  // argument of 0 gives the undivided amount.
  EXPECT_EQ(last_pair_bonus(3, 7), 7500);
  EXPECT_EQ(alone_bonus(0), 200000);
  EXPECT_EQ(alone_bonus(10), 20000);
  // 200000 / 7 is 28571.4, cut to 28571.
  EXPECT_EQ(alone_bonus(7), 28571);
}

class Clock : public twintest::Twin {};

TEST_F(Clock, TimeInAWindowIsNotAnsweringTime) {
  Flow.answer_limit = 55;
  answer_timer(1);
  Flow.answer_start = Flow.timer_start;
  const uint32_t since = pc::bios_ticks();
  core::clock().sleep_us(10 * 1000000);  // ten seconds in a help window
  const uint32_t spent = pc::bios_ticks() - since;
  ASSERT_GT(spent, 55u);
  // The ten seconds are about 182 ticks against a limit of 55, so the timer reports its time-out
  // value, -2002, until the window's time is taken out.
  EXPECT_EQ(answer_timer(0), -2002);
  exclude_window_time(since);
  EXPECT_EQ(answer_timer(0), 0);
  // Reading the tick count lets the virtual time move on a little.
  EXPECT_NEAR(static_cast<double>(Flow.answer_start), static_cast<double>(pc::bios_ticks()), 2);
  // Four seconds are about 73 ticks, so the limit still works after the start has been moved.
  core::clock().sleep_us(4 * 1000000);
  EXPECT_EQ(answer_timer(0), -2002);
}

}  // namespace
