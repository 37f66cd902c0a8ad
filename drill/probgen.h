// The arithmetic problem generator: whole-number problems of two or three operands drawn
// from parameter groups, rotating through the groups, with fact families and pairs.
#pragma once
#include <cstdint>

#include "drill/aparms.h"
#include "drill/probdef.h"

// Results of GenerateProblem.
enum : int {
  kGenOk = 0,
  kGenNoProblem = -1,         // no problem met the rules in 500 tries (or a pair's partner broke one)
  kGenBadCall = -2,           // count below 1, no group table or no ProbDef
  kGenBadGroup = -3,          // an operator other than 1, 2, 4, 8, or a blank outside the problem
  kGenFamilyThree = -4,       // fact families with three operands
  kGenFamilyThirdOp = -5,     // third member of a family with an unknown operator
  kGenFamilyOp = -6,          // second or fourth member of a family with an unknown operator
  kGenDoublePlusThree = -7,   // double_plus_1 with three operands
  kGenCommutativeThree = -8,  // commutative with three operands
  kGenNotCommutative = -9,    // second of a commutative pair with - or /: the first repeated
  kGenOverflow = -10,         // a number did not fit a signed 32-bit value
};

// The generator's state; a program uses one (GenerateProblem's) for all its callers, so a
// fact family or pair is always finished from the group that began it.
class ProblemGenerator {
 public:
  // seed_on_first_call: seed dos::rand from the time of day on the first Generate.
  explicit ProblemGenerator(bool seed_on_first_call = true) : seeded_(!seed_on_first_call) {}

  // Fills out (all but x, y, Width and Height) from groups[0..count-1]; returns a kGen code.
  int Generate(const MathParms* groups, int count, ProbDef* out);

 private:
  int Family(const MathParms& g, ProbDef* out, int count);
  int DoublePlusOne(const MathParms& g, ProbDef* out, int count);
  int Commutative(const MathParms& g, ProbDef* out, int count);
  void Save(const ProbDef& p);
  void SkipDivisionsByZero(int count);
  void Advance(int count);

  int index_ = 0;
  int step_ = 0;
  int8_t savedOp_ = 0;
  int32_t saved_[3] = {};
  bool seeded_;
};

// The program's generator (ProblemGenerator with seeding on the first call).
int GenerateProblem(const MathParms* groups, int count, ProbDef* out);

// The steps of the generator, each an arithmetic rule of the drill problems.

// rand() mod n (signed remainder), or ((rand() << 15) + rand()) mod n for n of 32767 or
// more; 0 when n is 0. A negative n thus gives 0 .. |n| - 1.
int32_t RandomBelow(int32_t n);
// *result = a op b; 0, or kGenOverflow when the result does not fit (*result then holds
// its low 32 bits). Division by 0 and unknown operators leave *result unchanged.
int ApplyOperator(int8_t op, int32_t a, int32_t b, int32_t* result);
// The difference and exact-division rules, then (with nocarry) the no-regrouping rule of
// every column; -1 when one fails, else ApplyOperator's code with *result set.
int NoRegrouping(const MathParms& g, int8_t op, int32_t a, int32_t b, int32_t* result);
// All rules of a two-operand problem, then the answer range (-1), then ApplyOperator's code.
int CheckTwoOperands(const MathParms& g, int8_t op, int32_t a, int32_t b, int32_t* answer);
// The same for a op1 b op2 c, with x and / binding before + and -: an overflow of the
// operation that binds first is its code at once, any other failing operation gives -1.
int CheckThreeOperands(const MathParms& g, int8_t op1, int8_t op2, int32_t a, int32_t b,
                       int32_t c, int32_t* answer);
