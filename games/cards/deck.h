// Dealing the ten problems of a game onto the board and shuffling them.
#pragma once
#include "drill/aparms.h"

// The failure code of the game and the line dealing reports it with.
constexpr int kCardInternalError = -902;
constexpr int kDealErrorLine = 982;

// random(n): rand() x n / 32768 in 32 bits, 0 .. n - 1.
int CardRandom(int n);

// Generates the problems of rows 0 and 1 and copies each to the card two rows below.
// A generator result of -902 leaves through abt(-902, 982) and ends dealing there.
void deal_cards(const MathParms* groups, int count);

// Moves the 20 problems of the board to random cells, each cell getting exactly one.
void shuffle_cards();
