// Problem parameters of the drill problems: the 67-byte MathParms record, its byte codec,
// and the parameter groups of an objective read from the pupil's record file.
#pragma once
#include <cstdint>
#include <vector>

// Size of a MathParms record in files (the first part of a sequence database record).
constexpr int kMathParmsSize = 67;

// Generation switches in MathParms::Flags; the generator and the drill test the low 16 bits.
namespace MathFlag {
enum : uint32_t {
  nocarry = 1,         // no carry or borrow in any column, single-digit partial products
  commutative = 2,     // problems come in pairs a op b, b op a
  debug = 4,           // mastery drill: no records written, no program started on exit
  doubles = 8,         // operand 2 equals operand 1
  fact_families = 16,  // groups of four related problems
  group = 32,          // carried, tested by nothing
  horizontal = 64,     // problem written on one line
  vertical = 128,      // problem written in a column (division as long division)
  random = 192,        // both orientation bits: orientation chosen per problem
  double_plus_1 = 256, // pairs a op a, then (a + 1) op a
};
}  // namespace MathFlag

// Operator codes of MathParms::Operator and ProbDef::Operator.
enum : int8_t { kMathAdd = 1, kMathSub = 2, kMathMul = 4, kMathDiv = 8 };

// One problem-parameter group. Operand k is Increment[k]^e x r, e drawn from
// MinExponent[k]..MaxExponent[k] and r from MinOperand[k]..MaxOperand[k].
struct MathParms {
  int8_t Operator[2];      // joins operands 1 and 2; joins operand 3 (0: two operands)
  int32_t MinOperand[3];
  int32_t MaxOperand[3];
  int16_t Increment[3];
  int16_t MinExponent[3];
  int16_t MaxExponent[3];
  int32_t MinAnswer;
  int32_t MaxAnswer;
  int8_t BlankLoc;         // -1 random per problem, 0 the answer, 1..3 that operand
  int16_t Problems;        // problems of one try
  int16_t TimeLimit;       // BIOS ticks allowed per problem
  int16_t AccMast;         // accuracy standard, percent
  int16_t ProbMast;        // problem-count standard (carried only)
  int16_t TimeMast;        // speed standard, BIOS ticks per problem
  uint32_t Flags;          // MathFlag bits

  bool operator==(const MathParms&) const = default;
};

// Decodes a 67-byte little-endian record. Returns 0, or -2 when either pointer is null.
int MathParmsFromBytes(const uint8_t* bytes, MathParms* out);
// Encodes p as the 67-byte little-endian record at bytes.
void MathParmsToBytes(const MathParms& p, uint8_t* bytes);

// The record every group read by ReadMathParms starts from (initially the built-in one).
const MathParms& MathParmsDefaults();
// Replaces the defaults record by a copy of d.
void SetMathParmsDefaults(const MathParms& d);

// Applies the parameter tokens of one record-file value to rec. objective is the objective
// entry's record when rec is one of its groups (for the inherited tokens P, L, WA, WP, WT),
// null when rec is the objective entry itself.
void ApplyMathParmsTokens(const char* value, MathParms* rec, const MathParms* objective);

// Reads the parameter groups of the current objective (mastered 0: CURRENTOBJ, "CGROUP%d")
// or of the mastered objective (mastered 1: MASTEROBJ, "MGROUP%d") from the pupil's record
// file into *out and returns their number (at least 1). With groups present the objective
// entry's own record is left out. Ends the program (code 255) when memory runs out.
int ReadMathParms(std::vector<MathParms>* out, int mastered);
