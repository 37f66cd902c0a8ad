// Card: one card of the card game's board, a drill problem with its face state; and the
// two boards of 20 cards (the board and the scratch board of the shuffle).
#pragma once
#include <cstdint>

#include "drill/problem.h"

// Values of Card::state.
enum : int16_t { kCardDown = 0, kCardUp = 1, kCardRemoved = 4 };

constexpr int kCardRows = 4;
constexpr int kCardCols = 5;
constexpr int kCardCount = kCardRows * kCardCols;

class Card : public Problem {
 public:
  Card() = default;
  ~Card() override = default;

  int16_t state = kCardDown;  // kCardDown, kCardUp or kCardRemoved
  int16_t answered = 0;       // 1 when answered correctly in the current turn
};

// Copies the problem data (hit rectangle, ProbDef, colours, typed digits) of `from` to
// `to`; the card's place in its group, its font, state and answered stay as they were.
void CopyProblemData(const Card& from, Card& to);

// Binds a card to the group and font, clearing its typed value. A card already in the
// group is not added again, so that rebinding cannot link it into the list twice.
void BindCard(Card& card, Fields& group, Font* font);

// Start-up binding: every board card to the group and the small game font, every scratch
// card to the font only.
void BindCards(Fields& group, Font* small_font);

// The board (row-major: row r, column c is element 5r + c) and the shuffle's scratch board.
extern Card BoardCards[kCardCount];
extern Card ScratchCards[kCardCount];
inline Card& BoardCard(int row, int col) { return BoardCards[row * kCardCols + col]; }

// Two cards match when their problems have the same answer.
bool CardsMatch(const Card& a, const Card& b);
