// The MathParms record: byte codec, defaults and the parameter tokens of the record file.
#include "drill/aparms.h"

#include "drill/lebytes.h"

#include <cctype>
#include <cstdlib>

namespace {

using drill_bytes::LeReader;
using drill_bytes::LeWriter;

MathParms gDefaults = {
    {kMathAdd, 0},  {0, 0, 0}, {20, 20, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1},
    0,            40,        0,           20,        180,       90,
    0,            180,       MathFlag::horizontal | MathFlag::nocarry,
};

// The run-time's atol on a 32-bit long: optional blanks and sign, then decimal digits up to
// the first other character; no digits give 0. Overflow wraps as the 32-bit arithmetic did.
int32_t AtoL(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = (*s++ == '-');
  // Unsigned, because signed overflow would be undefined: "4294967297" wraps to 1.
  uint32_t v = 0;
  while (*s >= '0' && *s <= '9') v = v * 10u + static_cast<uint32_t>(*s++ - '0');
  // Negated while still unsigned, so "-2147483648" also comes out right.
  return static_cast<int32_t>(neg ? 0u - v : v);
}

// Operand number of a token letter: '1'..'0'+limit gives 0..limit-1, anything else -1.
int OperandIndex(char c, int limit) {
  // The zero that ends a short token lies below '1' and so gives -1 too.
  int k = c - '1';
  return (k >= 0 && k < limit) ? k : -1;
}

// Any other character, the end of the token included, means addition: "O2" alone sets a third
// operand that is added.
int8_t OperatorCode(char c) {
  switch (c) {
    case '*': return kMathMul;
    case '-': return kMathSub;
    case '/': return kMathDiv;
    default: return kMathAdd;
  }
}

// An inherited field of a group takes the objective entry's value unless that one is 0.
int16_t Inherited(int16_t own, const MathParms* objective, int16_t MathParms::*field) {
  // A nonzero objective value wins even over the group's own number: with "P2" in the objective,
  // "P5" in the group gives 2. This happens only when the group has the token; without it the
  // group keeps the value it started with.
  if (objective != nullptr && objective->*field != 0) return objective->*field;
  return own;
}

// Changes the one field the token names. The letters may be in either case, and an unknown letter
// or operand number leaves rec as it was.
void ApplyToken(const char* t, MathParms* rec, const MathParms* objective) {
  char first = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  // The second character is read only if the first is not the terminator.
  char second = t[0] ? static_cast<char>(std::toupper(static_cast<unsigned char>(t[1]))) : '\0';
  int k;
  switch (first) {
    case 'O':
      if ((k = OperandIndex(t[1], 2)) >= 0) rec->Operator[k] = OperatorCode(t[2]);
      break;
    case 'M':
      // The digit after M is the operand number, not part of the value: "M15" sets the minimum of
      // operand 1 to 5, "M215" that of operand 2 to 15. "MA5" sets the minimum answer.
      if (second == 'A') rec->MinAnswer = AtoL(t + 2);
      else if ((k = OperandIndex(t[1], 3)) >= 0) rec->MinOperand[k] = AtoL(t + 2);
      break;
    case 'X':
      if (second == 'A') rec->MaxAnswer = AtoL(t + 2);
      else if ((k = OperandIndex(t[1], 3)) >= 0) rec->MaxOperand[k] = AtoL(t + 2);
      break;
    case 'I':
      if ((k = OperandIndex(t[1], 3)) >= 0)
        rec->Increment[k] = static_cast<int16_t>(AtoL(t + 2));
      break;
    case 'Y':
      // The operand number comes third here, so "YM1-2" sets MinExponent[0] to -2.
      if (second == 'M' && (k = OperandIndex(t[2], 3)) >= 0)
        rec->MinExponent[k] = static_cast<int16_t>(AtoL(t + 3));
      else if (second == 'X' && (k = OperandIndex(t[2], 3)) >= 0)
        rec->MaxExponent[k] = static_cast<int16_t>(AtoL(t + 3));
      break;
    case 'B':
      rec->BlankLoc = static_cast<int8_t>(AtoL(t + 1));
      break;
    case 'P':
      rec->Problems =
          Inherited(static_cast<int16_t>(AtoL(t + 1)), objective, &MathParms::Problems);
      break;
    case 'L':
      rec->TimeLimit =
          Inherited(static_cast<int16_t>(AtoL(t + 1)), objective, &MathParms::TimeLimit);
      break;
    case 'W': {
      int16_t n = static_cast<int16_t>(AtoL(t + 2));
      if (second == 'A') rec->AccMast = Inherited(n, objective, &MathParms::AccMast);
      else if (second == 'P') rec->ProbMast = Inherited(n, objective, &MathParms::ProbMast);
      else if (second == 'T') rec->TimeMast = Inherited(n, objective, &MathParms::TimeMast);
      break;
    }
    case 'F':
      // Any C literal base: decimal, 0x hexadecimal, leading-0 octal.
      rec->Flags = static_cast<uint32_t>(std::strtoll(t + 1, nullptr, 0));
      break;
    default:
      break;
  }
}

}  // namespace

// Reads field by field because the file has no padding, while the struct may have some. The order
// is the file format and must match MathParmsToBytes: 26 bytes of operators and operand ranges, 18
// of increments and exponents, 8 of answer limits, 1 for the blank, 10 for the five 16-bit fields
// and 4 of flags make 67.
int MathParmsFromBytes(const uint8_t* bytes, MathParms* out) {
  if (bytes == nullptr || out == nullptr) return -2;
  LeReader r(bytes);
  MathParms p;
  for (auto& v : p.Operator) v = r.s8();
  for (auto& v : p.MinOperand) v = r.s32();
  for (auto& v : p.MaxOperand) v = r.s32();
  for (auto& v : p.Increment) v = r.s16();
  for (auto& v : p.MinExponent) v = r.s16();
  for (auto& v : p.MaxExponent) v = r.s16();
  p.MinAnswer = r.s32();
  p.MaxAnswer = r.s32();
  p.BlankLoc = r.s8();
  p.Problems = r.s16();
  p.TimeLimit = r.s16();
  p.AccMast = r.s16();
  p.ProbMast = r.s16();
  p.TimeMast = r.s16();
  p.Flags = r.u32();
  *out = p;
  return 0;
}

// The caller provides kMathParmsSize bytes; neither the pointer nor the room is checked.
void MathParmsToBytes(const MathParms& p, uint8_t* bytes) {
  LeWriter w(bytes);
  for (auto v : p.Operator) w.s8(v);
  for (auto v : p.MinOperand) w.s32(v);
  for (auto v : p.MaxOperand) w.s32(v);
  for (auto v : p.Increment) w.s16(v);
  for (auto v : p.MinExponent) w.s16(v);
  for (auto v : p.MaxExponent) w.s16(v);
  w.s32(p.MinAnswer);
  w.s32(p.MaxAnswer);
  w.s8(p.BlankLoc);
  w.s16(p.Problems);
  w.s16(p.TimeLimit);
  w.s16(p.AccMast);
  w.s16(p.ProbMast);
  w.s16(p.TimeMast);
  w.u32(p.Flags);
}

// Refers to the shared record itself, so a later SetMathParmsDefaults shows through it; copy it to
// keep the values.
const MathParms& MathParmsDefaults() { return gDefaults; }

void SetMathParmsDefaults(const MathParms& d) { gDefaults = d; }

// Works from left to right on top of what rec already holds, so a repeated token overrides the
// earlier one.
void ApplyMathParmsTokens(const char* value, MathParms* rec, const MathParms* objective) {
  if (value == nullptr || rec == nullptr) return;
  // Tokens are separated by single spaces; an empty token (two spaces) changes nothing.
  char token[130];
  const char* p = value;
  while (true) {
    int n = 0;
    while (*p != '\0' && *p != ' ') {
      // Characters past the 129th are dropped but still skipped, so the next token starts in the
      // right place.
      if (n < static_cast<int>(sizeof token) - 1) token[n++] = *p;
      ++p;
    }
    token[n] = '\0';
    if (n > 0) ApplyToken(token, rec, objective);
    // Tested after the token is applied, since the last one has no space behind it.
    if (*p == '\0') break;
    ++p;
  }
}
