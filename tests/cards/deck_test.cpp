// The card game's parameter changes, dealing and shuffling.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "games/cards/card.h"
#include "games/cards/cardparms.h"
#include "games/cards/deck.h"
#include "kit/fields.h"
#include "platform/dos/crt.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

// A plain one-step addition group with operands 1 to 9. The second operator is 0, so the problems
// have two operands; tests change single fields from here.
MathParms AdditionGroup() {
  MathParms g = MathParmsDefaults();
  g.Operator[0] = kMathAdd;
  g.Operator[1] = 0;
  for (int k = 0; k < 3; ++k) {
    g.MinOperand[k] = 1;
    g.MaxOperand[k] = 9;
    g.Increment[k] = 1;
    g.MinExponent[k] = g.MaxExponent[k] = 0;
  }
  g.MinAnswer = 0;
  g.MaxAnswer = 100;
  g.BlankLoc = 0;
  g.Flags = MathFlag::vertical;
  return g;
}

// Reduces a card to its numbers and first operator. A tuple has the ordering that std::map needs
// for its keys.
std::tuple<int32_t, int32_t, int32_t, int8_t> Key(const Card& c) {
  return {c.Prob.Number[0], c.Prob.Number[1], c.Prob.Number[2], c.Prob.Operator[0]};
}

TEST(CardParms, GroupsAreMadeIntoCardProblems) {
  // A time of 0 becomes 55, while 30 and 12 stay. Horizontal and random give way to vertical, but
  // nocarry and commutative survive. A second operator is cleared.
  struct Case {
    int16_t time_mast;
    uint32_t flags;
    int8_t op2;
    int16_t want_time;
    uint32_t want_flags;
  } cases[] = {
      {0, MathFlag::horizontal, 0, 55, MathFlag::vertical},
      {30, MathFlag::vertical | MathFlag::nocarry, 0, 30, MathFlag::vertical | MathFlag::nocarry},
      {0, MathFlag::random, kMathAdd, 55, MathFlag::vertical},
      {12, MathFlag::horizontal | MathFlag::commutative, kMathMul, 12,
       MathFlag::vertical | MathFlag::commutative},
  };
  for (const Case& c : cases) {
    MathParms g = AdditionGroup();
    g.TimeMast = c.time_mast;
    g.Flags = c.flags;
    g.Operator[1] = c.op2;
    // A floor other than 0 is needed here: AdditionGroup() sets 0, which would hide whether the
    // floor was dropped.
    g.MinAnswer = 7;
    AdjustCardParms(&g, 1);
    EXPECT_EQ(g.TimeMast, c.want_time);
    EXPECT_EQ(g.Flags, c.want_flags);
    EXPECT_EQ(g.Operator[1], 0);
    EXPECT_EQ(g.MinAnswer, c.op2 != 0 ? 0 : 7) << "three operands drop the answer floor";
  }
}

// Binds the global cards to a fresh group for each test. Their old links are cut first, since they
// would point into the group of a finished test.
class DeckTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    for (Card& c : BoardCards) {
      c.fields = nullptr;
      c.next = nullptr;
    }
    BindCards(group, nullptr);
  }
  Fields group{0};
};

TEST_F(DeckTest, DealPutsEveryProblemOnTwoCellsAndShuffleKeepsThePairs) {
  const MathParms g = AdditionGroup();
  dos::srand(7);
  for (int i = 0; i < kCardCount; ++i) {
    // Alternating states and a set answered flag give the later checks something to lose: dealing
    // and shuffling must leave both alone.
    BoardCards[i].state = static_cast<int16_t>(i % 2 ? kCardUp : kCardRemoved);
    BoardCards[i].answered = 1;
  }
  deal_cards(&g, 1);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < kCardCols; ++c) {
      // Dealing fills the upper two rows and repeats them two rows below, so cell (0, 3) has the
      // same problem as (2, 3).
      EXPECT_EQ(BoardCard(r, c).Prob, BoardCard(r + 2, c).Prob);
      EXPECT_TRUE(CardsMatch(BoardCard(r, c), BoardCard(r + 2, c)));
    }
  }
  // Counts how often each problem occurs, whatever its cell. Two pairs may get the same problem,
  // so a count can be above 2; equal maps mean that nothing was lost or doubled.
  std::map<std::tuple<int32_t, int32_t, int32_t, int8_t>, int> before;
  for (const Card& c : BoardCards) ++before[Key(c)];

  // Each round shuffles the result of the one before, and the counts must still equal those taken
  // after the deal.
  for (unsigned seed : {1u, 2u, 99u}) {
    dos::srand(seed);
    shuffle_cards();
    std::map<std::tuple<int32_t, int32_t, int32_t, int8_t>, int> after;
    for (const Card& c : BoardCards) ++after[Key(c)];
    EXPECT_EQ(after, before) << "seed " << seed;
  }
  // Only problem data moves: every card keeps its face state and its place in the group.
  for (int i = 0; i < kCardCount; ++i) {
    EXPECT_EQ(BoardCards[i].state, i % 2 ? kCardUp : kCardRemoved);
    EXPECT_EQ(BoardCards[i].answered, 1);
    EXPECT_EQ(BoardCards[i].fields, &group);
  }
  int in_group = 0;
  // The bound ends the walk at kCardCount + 1, so a list linked into a ring fails the check
  // instead of looping forever.
  for (Field* f = group.first; f != nullptr && in_group <= kCardCount; f = f->next) ++in_group;
  EXPECT_EQ(in_group, kCardCount);
}

TEST_F(DeckTest, ShuffleIsTheSameForTheSameSeedAndMovesCards) {
  for (int i = 0; i < kCardCount; ++i) BoardCards[i].Prob.Number[0] = i;
  dos::srand(1234);
  shuffle_cards();
  std::vector<int32_t> first;
  for (const Card& c : BoardCards) first.push_back(c.Prob.Number[0]);
  // The first shuffle moved the numbers, so they are put back in order; the same seed repeats the
  // result only from the same start.
  for (int i = 0; i < kCardCount; ++i) BoardCards[i].Prob.Number[0] = i;
  dos::srand(1234);
  shuffle_cards();
  int moved = 0;
  for (int i = 0; i < kCardCount; ++i) {
    EXPECT_EQ(BoardCards[i].Prob.Number[0], first[i]);
    moved += first[i] != i;
  }
  EXPECT_GT(moved, 0);
}

TEST(CardMatch, DifferentProblemsWithEqualAnswersMatch) {
  Card a, b, c;
  // Blank picks the number that is asked for. In a, 12 = 5 + 7 asks for Number[0], 12; in b, 20 =
  // 8 + 12 asks for Number[2], also 12. In c the answer is 13, so it does not match.
  a.Prob.Number[0] = 12; a.Prob.Number[1] = 5; a.Prob.Number[2] = 7; a.Prob.Blank = 0;
  b.Prob.Number[0] = 20; b.Prob.Number[1] = 8; b.Prob.Number[2] = 12; b.Prob.Blank = 2;
  c.Prob.Number[0] = 13; c.Prob.Number[1] = 6; c.Prob.Number[2] = 7; c.Prob.Blank = 0;
  EXPECT_TRUE(CardsMatch(a, b));
  EXPECT_FALSE(CardsMatch(a, c));
}

TEST(CardRandom, StaysBelowItsBound) {
  dos::srand(3);
  for (int i = 0; i < 2000; ++i) {
    // A bound of 5 allows 0 to 4. ASSERT stops at the first bad draw instead of reporting up to
    // 2000.
    const int r = CardRandom(5);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5);
  }
}

}  // namespace
