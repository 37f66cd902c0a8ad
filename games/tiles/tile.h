// One tile of the tile game: its sprite, token, value and, for pivots (equal signs and
// wildcards), the eight lists of expressions readable on each side.
#pragma once
#include <cstdint>

#include "games/tiles/expression.h"
#include "games/tiles/tokens.h"
#include "kit/sprites.h"

struct TessraBag_t;

// Size of a tile picture and of its face one pixel inside.
constexpr int kTileWidth = 20;
constexpr int kTileHeight = 17;

struct TessraTile_t {
  // A blank tile with no sprite; the caller fills token, type and value.
  TessraTile_t() = default;
  // The tile of the bag's current token, drawn at lookahead slot n and added to the
  // game's sprite set; advances the bag. Internal failures end the program (code 1).
  TessraTile_t(TessraBag_t& bag, int n);
  TessraTile_t(const TessraTile_t&) = delete;
  TessraTile_t& operator=(const TessraTile_t&) = delete;

  // Frees the eight expression lists.
  void ClearLists();

  AnimOb* sprite = nullptr;
  int16_t token = None_tk;
  int16_t type = None_tk;
  TessraValue_t value{0};
  TessraExprList lists[8];
};

// 1 when the token makes the tile a pivot (an equal sign or a wildcard).
inline bool is_pivot(const TessraTile_t* t) {
  return t != nullptr && (t->token == Equal_tk || t->token == Wildcard_tk);
}

// The face text of a real value: "%f" without trailing zeros and then one trailing point.
void format_real(float v, char* out, int size);
