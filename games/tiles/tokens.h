// The token and value codes that tiles carry and the expression parser reads: one 16-bit
// numbering shared by tile tokens, value types and operator codes.
#pragma once
#include <cstdint>

enum : int16_t {
  None_tk = 0,
  Number_tk = 1,
  Plus_tk = 2,
  Minus_tk = 3,
  Times_tk = 4,
  Divide_tk = 5,
  Equal_tk = 6,
  WildPlus_tk = 7,
  WildMinus_tk = 8,
  WildTimes_tk = 9,
  WildDivide_tk = 10,
  LeftParen_tk = 12,
  RightParen_tk = 13,
  Wildcard_tk = 14,
  WildcardResult_tk = 15,
  IntLiteral_tk = 16,
  IntResult_tk = 17,
  RealLiteral_tk = 20,
  RealResult_tk = 21,
};

// A wildcard read as an operator carries its plain operator's code plus this.
constexpr int kWildOperatorOffset = 5;

inline bool is_wildcard_type(int type) { return type == Wildcard_tk || type == WildcardResult_tk; }
inline bool is_integer_type(int type) { return type == IntLiteral_tk || type == IntResult_tk; }
inline bool is_real_type(int type) { return type == RealLiteral_tk || type == RealResult_tk; }
inline bool is_wild_operator(int op) { return op >= WildPlus_tk && op <= WildDivide_tk; }
// The result of at least one operation, as opposed to a single number or wildcard.
inline bool is_computed_type(int type) {
  return type == WildcardResult_tk || type == IntResult_tk || type == RealResult_tk;
}

// The 32-bit value of a tile or expression: an integer for the integer types, a float
// for the real types, nothing for the wildcard types.
union TessraValue_t {
  int32_t l;
  float f;
};

// Face text of the tokens 0 .. 6.
extern const char* const kTokenGlyph[7];
