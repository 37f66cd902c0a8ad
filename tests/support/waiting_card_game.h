// A card-game file as a host leaves it while it waits for a partner, made byte by byte so
// that a test does not depend on the game's own writer.
#pragma once
#include <string>

namespace suitetest {

// The 1692 bytes of a game file in which "Ann" waits for a partner: 20 cards of 5 + 3 in a
// column, then her record (connection 1) with the turn given (0 Ann starts, 1 the partner).
std::string WaitingCardGame(int turn);

}  // namespace suitetest
