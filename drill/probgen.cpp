// The arithmetic problem generator: plain problems, fact families and the two kinds of pairs.
#include "drill/probgen.h"

#include <algorithm>

#include "platform/dos/crt.h"

namespace {

constexpr int kTries = 500;
constexpr int kMaxGroups = 127;  // the group index of a problem is a signed byte

bool Fits32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

bool IsOperator(int8_t op) {
  return op == kMathAdd || op == kMathSub || op == kMathMul || op == kMathDiv;
}

uint32_t LowFlags(const MathParms& g) { return g.Flags & 0xFFFFu; }

bool OneValueServesBoth(const MathParms& g) {
  return (LowFlags(g) & (MathFlag::doubles | MathFlag::double_plus_1)) != 0;
}

int Operands(const MathParms& g) { return g.Operator[1] != 0 ? 3 : 2; }

// A group the generator can work from without reading past its tables: known operators
// and a blank that names a number of the problem. Ranges upside down are not refused;
// their draws follow RandomBelow with a negative or zero n.
bool GroupIsValid(const MathParms& g) {
  if (!IsOperator(g.Operator[0])) return false;
  if (g.Operator[1] != 0 && !IsOperator(g.Operator[1])) return false;
  return g.BlankLoc >= -1 && g.BlankLoc <= Operands(g);
}

// Increment^e cut to a whole number, as the floating-point power gives it; false when the
// power does not fit a signed 32-bit number.
bool Power(int32_t base, int32_t e, int64_t* out) {
  if (base == 1) { *out = 1; return true; }
  if (base == -1) { *out = (e % 2 != 0) ? -1 : 1; return true; }
  if (base == 0) {
    if (e < 0) return false;  // 0 to a negative power is infinite
    *out = (e == 0) ? 1 : 0;
    return true;
  }
  if (e < 0) { *out = 0; return true; }  // |1 / base^n| < 1 cuts to 0
  int64_t p = 1;
  for (int32_t i = 0; i < e; ++i) {
    p *= base;
    if (!Fits32(p)) return false;
  }
  *out = p;
  return true;
}

// One value of operand position k: the exponent is drawn before the multiplier, the
// exponent in 16-bit arithmetic and the multiplier's span in 32-bit arithmetic, as the
// ranges may lie either way round. A power, multiplier or value that does not fit a
// signed 32-bit number gives false.
bool DrawPosition(const MathParms& g, int k, int32_t* value) {
  const auto span16 = static_cast<int16_t>(g.MaxExponent[k] - g.MinExponent[k] + 1);
  const auto e = static_cast<int16_t>(g.MinExponent[k] + RandomBelow(span16));
  const auto span32 = static_cast<int32_t>(static_cast<uint32_t>(
      static_cast<int64_t>(g.MaxOperand[k]) - g.MinOperand[k] + 1));
  const int64_t r = static_cast<int64_t>(g.MinOperand[k]) + RandomBelow(span32);
  int64_t p = 0;
  if (!Power(g.Increment[k], e, &p) || !Fits32(r)) return false;
  int64_t v = p * r;
  if (!Fits32(v)) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Subtraction without a negative difference; division exact and never by 0.
bool DifferenceAndDivisionHold(int8_t op, int32_t a, int32_t b) {
  if (op == kMathSub) return b <= a;
  if (op == kMathDiv) return b != 0 && static_cast<int64_t>(a) % b == 0;
  return true;
}

// Member `step` (1..3) of the fact family whose member before it is s (answer, operand 1,
// operand 2) with operator op. False for an operator with no family.
bool DeriveMember(int step, int8_t op, const int32_t s[3], int8_t* newOp, int32_t n[3]) {
  if (!IsOperator(op)) return false;
  if (step == 2) {
    static constexpr int8_t kInverse[9] = {0, kMathSub, kMathAdd, 0, kMathDiv, 0, 0, 0, kMathMul};
    *newOp = kInverse[op];
    n[0] = s[1], n[1] = s[0], n[2] = s[2];
  } else if (op == kMathAdd || op == kMathMul) {
    *newOp = op;
    n[0] = s[0], n[1] = s[2], n[2] = s[1];
  } else {
    *newOp = op;
    n[0] = s[2], n[1] = s[1], n[2] = s[0];
  }
  return true;
}

// One plain problem by up to 500 tries. The first problem of a double-plus-one pair is
// drawn again until its partner keeps the rules too, so that a valid group never ends
// the drill on the partner.
int GenerateOperands(const MathParms& g, ProbDef* out, bool double_plus_one) {
  int code = kGenNoProblem;
  const bool three = Operands(g) == 3;
  for (int tries = 0; tries < kTries; ++tries) {
    out->Operator[0] = g.Operator[0];
    out->Operator[1] = g.Operator[1];
    int32_t a = 0, b = 0, c = 0;
    bool fits = DrawPosition(g, 0, &a);
    if (OneValueServesBoth(g)) b = a;
    else fits = DrawPosition(g, 1, &b) && fits;
    if (three) fits = DrawPosition(g, 2, &c) && fits;
    out->Number[1] = a;
    out->Number[2] = b;
    out->Number[3] = c;
    if (!fits) {
      code = kGenOverflow;
      continue;
    }
    int32_t answer = 0;
    code = three ? CheckThreeOperands(g, g.Operator[0], g.Operator[1], a, b, c, &answer)
                 : CheckTwoOperands(g, g.Operator[0], a, b, &answer);
    out->Number[0] = answer;
    if (code < 0) continue;
    if (double_plus_one) {
      int32_t next = 0;
      if (a == INT32_MAX || CheckTwoOperands(g, g.Operator[0], a + 1, b, &next) < 0) {
        code = kGenNoProblem;
        continue;
      }
    }
    return code;
  }
  return code;
}

// Characters of the decimal text of v, a minus sign included.
int16_t TextLength(int32_t v) {
  int64_t x = v;
  int16_t n = 1;
  if (x < 0) {
    ++n;
    x = -x;
  }
  for (; x >= 10; x /= 10) ++n;
  return n;
}

// The digits the pupil may type: as many as the group allows at the blank, and never fewer
// than the number there has (a family member or a scaled operand can exceed the group's).
int16_t MaxDigits(const MathParms& g, const ProbDef& p) {
  int32_t limit = p.Blank == 0 ? g.MaxAnswer : g.MaxOperand[p.Blank - 1];
  return std::max(TextLength(limit), TextLength(p.Number[p.Blank]));
}

}  // namespace

int32_t RandomBelow(int32_t n) {
  if (n == 0) return 0;
  if (n >= 32767) {
    const int32_t r = (dos::rand() << 15) + dos::rand();  // at most 2^30 - 1
    return r % n;
  }
  // A negative n keeps the sign of the remainder that of rand(): 0 .. |n| - 1.
  return dos::rand() % n;
}

int ApplyOperator(int8_t op, int32_t a, int32_t b, int32_t* result) {
  int64_t v;
  switch (op) {
    case kMathAdd: v = static_cast<int64_t>(a) + b; break;
    case kMathSub: v = static_cast<int64_t>(a) - b; break;
    case kMathMul: v = static_cast<int64_t>(a) * b; break;
    case kMathDiv:
      if (b == 0) return kGenOk;
      v = static_cast<int64_t>(a) / b;
      break;
    default: return kGenOk;
  }
  // Kept to 32 bits as the sum or product of two longs is; the code tells it did not fit.
  *result = static_cast<int32_t>(static_cast<uint32_t>(v));
  return Fits32(v) ? kGenOk : kGenOverflow;
}

int NoRegrouping(const MathParms& g, int8_t op, int32_t a, int32_t b, int32_t* result) {
  if (!DifferenceAndDivisionHold(op, a, b)) return kGenNoProblem;
  if (LowFlags(g) & MathFlag::nocarry) {
    auto digitOk = [](int64_t d) { return d >= 0 && d <= 9; };
    switch (op) {
      case kMathAdd:
      case kMathSub:
        for (int64_t x = a, y = b; x != 0 && y != 0; x /= 10, y /= 10) {
          int64_t d = op == kMathAdd ? x % 10 + y % 10 : x % 10 - y % 10;
          if (!digitOk(d)) return kGenNoProblem;
        }
        break;
      case kMathMul:
      case kMathDiv: {
        // Every partial product of a digit of the multiplier (b) and of the other factor
        // (a, or the quotient of a division) must be a single digit.
        int64_t other = op == kMathMul ? a : static_cast<int64_t>(a) / b;
        for (int64_t y = b; y != 0; y /= 10)
          for (int64_t x = other; x != 0; x /= 10)
            if (!digitOk((y % 10) * (x % 10))) return kGenNoProblem;
        break;
      }
      default:
        break;
    }
  }
  return ApplyOperator(op, a, b, result);
}

int CheckTwoOperands(const MathParms& g, int8_t op, int32_t a, int32_t b, int32_t* answer) {
  if (!DifferenceAndDivisionHold(op, a, b)) return kGenNoProblem;
  int32_t ignored = 0;
  if ((LowFlags(g) & MathFlag::nocarry) && NoRegrouping(g, op, a, b, &ignored) < 0) return kGenNoProblem;
  // The answer range is tested before an overflow is reported: a sum or product that
  // does not fit comes back as its low 32 bits and usually fails the range already.
  const int code = ApplyOperator(op, a, b, answer);
  if (*answer < g.MinAnswer || *answer > g.MaxAnswer) return kGenNoProblem;
  return code;
}

int CheckThreeOperands(const MathParms& g, int8_t op1, int8_t op2, int32_t a, int32_t b,
                       int32_t c, int32_t* answer) {
  // The rules of each operation are NoRegrouping's; an operation of the two that fails
  // them, or overflows in them, refuses the problem. Only an overflow of the operation
  // that binds first is reported as such, before any rule.
  int32_t t = 0, checked = 0;
  const bool secondFirst = (op2 == kMathMul || op2 == kMathDiv) && (op1 == kMathAdd || op1 == kMathSub);
  int code;
  if (secondFirst) {
    if ((code = ApplyOperator(op2, b, c, &t)) != kGenOk) return code;
    if (NoRegrouping(g, op2, b, c, &checked) < 0 || NoRegrouping(g, op1, a, t, &checked) < 0)
      return kGenNoProblem;
    code = ApplyOperator(op1, a, t, answer);
  } else {
    ApplyOperator(op1, a, b, &t);
    if (NoRegrouping(g, op1, a, b, &checked) < 0 || NoRegrouping(g, op2, t, c, &checked) < 0)
      return kGenNoProblem;
    code = ApplyOperator(op2, t, c, answer);
  }
  if (*answer < g.MinAnswer || *answer > g.MaxAnswer) return kGenNoProblem;
  return code;
}

void ProblemGenerator::Save(const ProbDef& p) {
  savedOp_ = p.Operator[0];
  std::copy(p.Number, p.Number + 3, saved_);
}

void ProblemGenerator::Advance(int count) {
  step_ = 0;
  if (++index_ >= count) index_ = 0;
}

int ProblemGenerator::Family(const MathParms& g, ProbDef* out, int count) {
  if (Operands(g) == 3) return kGenFamilyThree;
  if (step_ == 0) {
    // A first problem that failed begins no family: its numbers may break the rules.
    int code = GenerateOperands(g, out, false);
    if (code == kGenOk) {
      Save(*out);
      step_ = 1;
      SkipDivisionsByZero(count);
    }
    return code;
  }
  int8_t op = 0;
  int32_t n[3];
  if (!DeriveMember(step_, savedOp_, saved_, &op, n)) {
    int code = step_ == 2 ? kGenFamilyThirdOp : kGenFamilyOp;
    step_ = 0;
    return code;
  }
  out->Operator[0] = op;
  out->Operator[1] = 0;
  std::copy(n, n + 3, out->Number);
  out->Number[3] = 0;
  Save(*out);
  if (++step_ == 4) Advance(count);
  else SkipDivisionsByZero(count);
  return kGenOk;
}

// A family begun with a factor 0 (0 x 5 = 0, 0 / 5 = 0) would ask 0 / 0 in a later member.
// Such a member is never asked: it is derived and saved, so that the members after it
// still come from it, and the family goes on with the next one (or ends).
void ProblemGenerator::SkipDivisionsByZero(int count) {
  while (step_ != 0) {
    int8_t op = 0;
    int32_t n[3];
    if (!DeriveMember(step_, savedOp_, saved_, &op, n) || op != kMathDiv || n[2] != 0) return;
    savedOp_ = op;
    std::copy(n, n + 3, saved_);
    if (++step_ == 4) Advance(count);
  }
}

int ProblemGenerator::DoublePlusOne(const MathParms& g, ProbDef* out, int count) {
  if (Operands(g) == 3) return kGenDoublePlusThree;
  if (step_ == 0) {
    int code = GenerateOperands(g, out, true);
    if (code == kGenOk) {
      Save(*out);
      step_ = 1;
    }
    return code;
  }
  out->Operator[0] = savedOp_;
  out->Operator[1] = 0;
  out->Number[3] = 0;
  int code;
  if (saved_[1] == INT32_MAX) {
    code = kGenOverflow;
  } else {
    int32_t a = saved_[1] + 1, answer = 0;
    code = CheckTwoOperands(g, savedOp_, a, saved_[2], &answer);
    out->Number[0] = answer;
    out->Number[1] = a;
    out->Number[2] = saved_[2];
  }
  Advance(count);
  return code;
}

int ProblemGenerator::Commutative(const MathParms& g, ProbDef* out, int count) {
  if (Operands(g) == 3) return kGenCommutativeThree;
  if (step_ == 0) {
    int code = GenerateOperands(g, out, false);
    if (code == kGenOk) {
      Save(*out);
      step_ = 1;
    }
    return code;
  }
  out->Operator[0] = savedOp_;
  out->Operator[1] = 0;
  out->Number[0] = saved_[0];
  out->Number[3] = 0;
  int code = kGenOk;
  if (savedOp_ == kMathAdd || savedOp_ == kMathMul) {
    out->Number[1] = saved_[2];
    out->Number[2] = saved_[1];
  } else {
    out->Number[1] = saved_[1];
    out->Number[2] = saved_[2];
    code = kGenNotCommutative;
  }
  Advance(count);
  return code;
}

int ProblemGenerator::Generate(const MathParms* groups, int count, ProbDef* out) {
  if (groups == nullptr || out == nullptr || count < 1 || count > kMaxGroups)
    return kGenBadCall;
  if (!seeded_) {
    dos::srand(static_cast<unsigned>(dos::time(nullptr)));
    seeded_ = true;
    step_ = 0;
  }
  if (index_ < 0 || index_ >= count) index_ = 0;
  const MathParms& g = groups[index_];
  if (!GroupIsValid(g)) return kGenBadGroup;
  out->MathParm = static_cast<int8_t>(index_);

  uint32_t flags = LowFlags(g);
  if ((flags & MathFlag::random) == MathFlag::random)
    out->Orientation = (dos::rand() * 2 / 32768 == 1) ? kProbHorizontal : kProbVertical;
  else
    out->Orientation = (flags & MathFlag::horizontal) ? kProbHorizontal : kProbVertical;

  if (g.BlankLoc != -1)
    out->Blank = g.BlankLoc;
  else
    out->Blank = static_cast<int8_t>(static_cast<int32_t>(dos::rand()) * (Operands(g) + 1) / 32768);

  int code;
  if (flags & MathFlag::fact_families) {
    code = Family(g, out, count);
  } else if (flags & MathFlag::double_plus_1) {
    code = DoublePlusOne(g, out, count);
  } else if (flags & MathFlag::commutative) {
    code = Commutative(g, out, count);
  } else {
    code = GenerateOperands(g, out, false);
    Advance(count);
  }
  out->MaxDig = MaxDigits(g, *out);
  return code;
}

int GenerateProblem(const MathParms* groups, int count, ProbDef* out) {
  static ProblemGenerator generator;
  return generator.Generate(groups, count, out);
}
