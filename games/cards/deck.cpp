/*
 * Ten generated problems fill the top two rows and are duplicated into the bottom two, so each has
 * a twin. A shuffle then permutes all 20 through the scratch cards, so dealing must come first.
 */
#include "games/cards/deck.h"

#include <cstdint>

#include "games/cards/card.h"
#include "kit/program.h"
#include "platform/dos/crt.h"

int CardRandom(int n) {
  // For n = 20, the highest draw of 32767 gives 655340 / 32768 = 19.
  return static_cast<int>(static_cast<int32_t>(dos::rand()) * n / 32768);
}

void deal_cards(const MathParms* groups, int count) {
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < kCardCols; ++c) {
      if (BoardCard(r, c).Generate(groups, count) == kCardInternalError) {
        abt(kCardInternalError, kDealErrorLine);
        return;
      }
    }
  }
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < kCardCols; ++c) CopyProblemData(BoardCard(r, c), BoardCard(r + 2, c));
  }
}

void shuffle_cards() {
  bool taken[kCardRows][kCardCols] = {};
  for (int i = 0; i < kCardCount; ++i) {
    int r = 0, c = 0;
    // Draws again until a free cell turns up; one is left because only i of the 20 are taken.
    do {
      r = CardRandom(kCardRows);
      c = CardRandom(kCardCols);
    } while (taken[r][c]);
    taken[r][c] = true;
    CopyProblemData(BoardCards[i], ScratchCards[r * kCardCols + c]);
  }
  for (int i = 0; i < kCardCount; ++i) CopyProblemData(ScratchCards[i], BoardCards[i]);
}
