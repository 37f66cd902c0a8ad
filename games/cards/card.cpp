/*
 * Holds the two card boards and moves problems between cards without disturbing their group links,
 * fonts or face states.
 */
#include "games/cards/card.h"

#include <cstring>

#include "kit/fields.h"

Card BoardCards[kCardCount];
Card ScratchCards[kCardCount];

void CopyProblemData(const Card& from, Card& to) {
  // memcpy must not be given overlapping buffers, so a self-copy stops here.
  if (&from == &to) return;
  to.hit = from.hit;
  to.Prob = from.Prob;
  to.fgcolor = from.fgcolor;
  to.bgcolor = from.bgcolor;
  to.pos = from.pos;
  to.num = from.num;
  std::memcpy(to.buf, from.buf, sizeof to.buf);
}

void BindCard(Card& card, Fields& group, Font* font) {
  if (card.fields != &group) {
    card.Set(group);
  } else {
    // Without a call to Set, the typed value is cleared by hand.
    card.num = -1;
    card.pos = 0;
  }
  card.SetFont(font);
}

void BindCards(Fields& group, Font* small_font) {
  for (Card& card : BoardCards) BindCard(card, group, small_font);
  for (Card& card : ScratchCards) card.SetFont(small_font);
}

bool CardsMatch(const Card& a, const Card& b) { return a.RightAnswer() == b.RightAnswer(); }
