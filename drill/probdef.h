// One generated drill problem: its numbers and operators, the blank the pupil fills in,
// its orientation and where its answer box lies once laid out.
#pragma once
#include <cstdint>

// Size of a ProbDef in files (the card game's game file stores it byte for byte).
constexpr int kProbDefSize = 31;

// Orientation values (the horizontal and vertical bits of MathParms::Flags).
constexpr uint8_t kProbHorizontal = 64;
constexpr uint8_t kProbVertical = 128;

struct ProbDef {
  int16_t x = -1;          // right edge of the answer box after layout, -1 before
  int16_t y = -1;          // vertical centre of the answer box after layout, -1 before
  int16_t Width = -1;      // answer box width
  int16_t Height = -1;     // answer box height
  int32_t Number[4] = {};  // [0] the answer, [1..3] the operands
  int8_t Operator[2] = {}; // operator codes; [1] is 0 for two operands
  int8_t Blank = 0;        // 0 the answer, 1..3 that operand
  uint8_t Orientation = 0; // kProbHorizontal or kProbVertical
  int8_t MathParm = 0;     // index of the parameter group it came from
  int16_t MaxDig = 0;      // digits the pupil may type

  bool operator==(const ProbDef&) const = default;
};

// Decodes a 31-byte little-endian record. Returns 0, or -2 when either pointer is null.
int ProbDefFromBytes(const uint8_t* bytes, ProbDef* out);
// Encodes p as the 31-byte little-endian record at bytes.
void ProbDefToBytes(const ProbDef& p, uint8_t* bytes);
