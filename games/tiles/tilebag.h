// The tile bag of a level: the tokens of freshly generated problems and the level's
// wildcards, dealt in shuffled order.
#pragma once
#include <cstdint>

#include "drill/aparms.h"
#include "games/tiles/level.h"
#include "games/tiles/tokens.h"

constexpr int kBagSize = 100;

struct TessraBagValue_t {
  int16_t type = None_tk;
  TessraValue_t value{0};
};

struct TessraBag_t {
  int16_t tokens[kBagSize] = {};
  TessraBagValue_t values[kBagSize];  // set for number tokens only
  int16_t order[kBagSize] = {};       // the dealing order: indices into tokens
  int16_t count = 0;
  int16_t next = 0;
};

// Fills the bag with the tokens of level.problems new problems from the groups and
// level.wildcards wildcards, shuffled; 0, or the generator's code at its first failure
// (the bag then holds the problems made before it). Tokens beyond the bag's 100 are
// dropped. An operator byte with no operator bit ends the program (code 1).
int fill_bag(TessraBag_t& bag, const TessraLevel_t& level, const MathParms* groups, int count);
// Puts the tokens in a new random order (the run-time's generator) and deals from the first.
void shuffle_bag(TessraBag_t& bag);
// 1 when every token has been dealt.
int bag_empty(const TessraBag_t& bag);
// Moves on to the next token.
void bag_next(TessraBag_t& bag);

// The current token, its value type and value; None_tk when the bag is empty.
int16_t bag_token(const TessraBag_t& bag);
int16_t bag_type(const TessraBag_t& bag);
TessraValue_t bag_value(const TessraBag_t& bag);
