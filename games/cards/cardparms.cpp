/*
 * Rewrites each parameter group in place so that its problems fit on a card.
 */
#include "games/cards/cardparms.h"

void AdjustCardParms(MathParms* groups, int count) {
  for (int i = 0; i < count; ++i) {
    MathParms& g = groups[i];
    if (g.TimeMast == 0) g.TimeMast = kCardDefaultTimeMast;
    if (g.Flags & MathFlag::horizontal) {
      // Only the two layout bits change; the other flags stay as they were.
      g.Flags &= ~static_cast<uint32_t>(MathFlag::horizontal);
      g.Flags |= MathFlag::vertical;
    }
    // Cards show problems in columns of two operands only.
    if (g.Operator[1] != 0) {
      g.Operator[1] = 0;
      g.MinAnswer = 0;
    }
  }
}
