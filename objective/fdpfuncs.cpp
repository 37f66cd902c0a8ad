// The functions of expression nodes: references, constants, arithmetic, comparisons and
// the random generators, and the table that numbers them for compiled objectives.
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "objective/fdpcode.h"
#include "objective/fdperror.h"
#include "platform/dos/crt.h"

namespace {
constexpr const char* kModule = "fdpcode";
using R = ExpressionResult_t;
using A = Argument_t;

// Keeps the low 32 bits of v, so integer results wrap: 2147483647 + 1 comes in as 2147483648 and
// goes out as -2147483648.
R int_result(int64_t v) {
  R r;
  r.i = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  return r;
}
R float_result(double v) {
  R r;
  r.f = static_cast<float>(v);
  return r;
}
R zero() { return int_result(0); }

int32_t I(A a) { return eval_argument(a).i; }
float F(A a) { return eval_argument(a).f; }
// Gives a further argument of a function that has more than two: `list` links to a chain of list
// nodes and k counts along it from 0. For RangeExclude, k = 0 is max and k = 1 the excluded value.
int32_t list_i(A list, int k) { return eval_operand(linked_expression(list), k).i; }

// 32-bit wrap-around arithmetic.
int32_t wrap(int64_t v) { return int_result(v).i; }

// A random index 0..w-1 for a count w: (w * rand()) / 32768 in 32 bits.
int32_t draw(int32_t w) { return (w * dos::rand()) / 32768; }
// The count the range functions pass to draw: the low 16 bits of max - min + 1.
int32_t range_count(int32_t min, int32_t max) {
  return static_cast<int16_t>(static_cast<uint16_t>(wrap(int64_t{max} - min + 1)));
}

// Remainder truncated toward zero, without the fault of INT_MIN % -1.
int32_t rem(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

// Euclid's algorithm, where t ends as the last nonzero remainder: for 12 and 18 it is 12, then 6,
// and the result is 6. A zero argument gives 1, so 0 counts as relatively prime to every number.
// Remainders keep their sign, so the result can be negative: 4 and -6 give -2.
int32_t gcd(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 1;
  int32_t t;
  do {
    t = a;
    a = rem(b, t);
    b = t;
  } while (a != 0);
  return t;
}
bool relatively_prime(int32_t a, int32_t b) { return gcd(a, b) == 1; }

// A float rounded to a long; nullopt-like false when it does not fit.
bool to_long(double v, int32_t* out) {
  // The cast below is defined only for values that fit, so NaN, the infinities and 2147483648.0
  // are turned away here and *out stays untouched.
  if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// The 4-byte value number k of the values list that starts at the slot `list` links to.
uint8_t* list_value(A list, int32_t k) {
  int first = linked_slot(list);
  int end = kExpressionPoolSize;
  // The list is a run of neighbouring slots without a stored length. Stopping at the end of the
  // evaluated objective keeps the count from running on into a values list of the objective behind
  // it.
  if (evaluated_objective) {
    end = evaluated_objective->StartExpressionNum + evaluated_objective->NumExpressions;
    if (end > kExpressionPoolSize) end = kExpressionPoolSize;
  }
  int slots = 0;
  while (first >= 0 && first + slots < end && is_values_list_slot(first + slots)) ++slots;
  if (slots == 0) {
    fdp_error_message("Values list expected.", kModule, __LINE__, kFdpError);
    return nullptr;
  }
  // k counts 4-byte values across slot borders, not slots.
  if (k < 0 || k >= slots * kExpressionSize / 4) {
    fdp_error_format(kModule, __LINE__, kFdpError, "Values list index %ld out of range.",
                     static_cast<long>(k));
    return nullptr;
  }
  return reinterpret_cast<uint8_t*>(&expression_data_list[first]) + 4 * k;
}
// Copies the four bytes unchanged, so the same function serves integers and floats and the caller
// picks r.i or r.f. A null p comes from resolve_address or list_value, which have already reported
// the cause, and reads as 0.
R read4(const uint8_t* p) {
  R r;
  if (!p) return zero();
  std::memcpy(&r, p, 4);
  return r;
}

// Not fatal: evaluation goes on with 0 as the result, as it does after a division by zero.
R overflow() {
  fdp_error_message("Arithmetic overflow.", kModule, __LINE__, kFdpError);
  return zero();
}
R division_by_zero() {
  fdp_error_message("Division by zero.", kModule, __LINE__, kFdpError);
  return zero();
}

R NoOp(A, A) { return zero(); }
// Gives a reference to a place in an operand, not the value there. Both arguments are literals
// stored in the node, so they are read directly and not evaluated. resolve_address later takes n
// from bits 8 to 15 and the byte offset o from bits 0 to 7.
R OprndRef(A n, A o) {
  R r;
  r.v = operand_address(n.value.i, o.value.i);
  // Numbers beyond one byte would alias another field; make them name nothing instead.
  if (n.value.i < 0 || n.value.i > 0xFF || o.value.i < 0 || o.value.i > 0xFF) r.v = kAddressOperand | 0xFFFF;
  return r;
}
R OprndValueI(A n, A o) { return read4(resolve_address(OprndRef(n, o).v)); }
R OprndValueF(A n, A o) { return read4(resolve_address(OprndRef(n, o).v)); }
R TempRef(A k, A) {
  R r;
  r.v = (k.value.i < 0 || k.value.i > 0xFF) ? (kAddressTemporary | 0xFF) : temporary_address(k.value.i);
  return r;
}
R TempValueI(A k, A u) { return read4(resolve_address(TempRef(k, u).v)); }
R TempValueF(A k, A u) { return read4(resolve_address(TempRef(k, u).v)); }
R ConstantValueI(A a, A) { return a.value; }
R ConstantValueF(A a, A) {
  R r;
  r.f = a.value.f;
  return r;
}
// List nodes only carry further arguments and are read through list_i. Evaluating one as an
// expression means that a link points to the wrong node, hence the fatal report here and in
// OprndListEnd.
R OprndListCont(A, A) {
  fdp_error_message("OprndListCont called.", kModule, __LINE__, kFdpFatal);
  return zero();
}
R OprndListEnd(A, A) {
  fdp_error_message("OprndListEnd called.", kModule, __LINE__, kFdpFatal);
  return zero();
}
// Rounds down, not toward zero: 2.7 gives 2 and -2.5 gives -3.
R CoerceFloatToInt(A e, A) {
  int32_t v;
  if (!to_long(std::floor(static_cast<double>(F(e))), &v)) return overflow();
  return int_result(v);
}
R CoerceIntToFloat(A e, A) { return float_result(static_cast<float>(I(e))); }
R AddI(A a, A b) { int32_t x = I(a); return int_result(int64_t{x} + I(b)); }
// The sum is formed in double and rounded to float once, at the end; SubF, MulF and DivF do the
// same.
R AddF(A a, A b) { double x = F(a); return float_result(x + F(b)); }
R SubI(A a, A b) { int32_t x = I(a); return int_result(int64_t{x} - I(b)); }
R SubF(A a, A b) { double x = F(a); return float_result(x - F(b)); }
// Multiplies unsigned, where wrap-around is defined, and gets the same low 32 bits as a signed
// product: 65536 * 65536 gives 0.
R MulI(A a, A b) {
  uint32_t x = static_cast<uint32_t>(I(a));
  return int_result(x * static_cast<uint32_t>(I(b)));
}
R MulF(A a, A b) { double x = F(a); return float_result(x * F(b)); }
// The divisor is evaluated first, unlike the left-to-right order of AddI. The order matters when
// both sides draw random numbers, because it decides which side takes the earlier one. The
// quotient is cut toward zero: -7 / 2 gives -3.
R DivI(A a, A b) {
  int32_t y = I(b), x = I(a);
  if (y == 0) return division_by_zero();
  // 32-bit division wraps: INT_MIN / -1 is INT_MIN again (taken in 64 bits, where it fits).
  return int_result(int64_t{x} / y);
}
R ModI(A a, A b) {
  int32_t y = I(b), x = I(a);
  if (y == 0) return division_by_zero();
  return int_result(rem(x, y));
}
R DivF(A a, A b) {
  double x = F(a), y = F(b);
  if (y == 0) return division_by_zero();
  return float_result(x / y);
}
// The power passes through float before it is rounded, so large results are exact only to float
// precision: 3 to the 17th is 129140163 but gives 129140160. A negative exponent rounds a
// fraction: 2 to the -1 is 0.5 and gives 1. Zero to a negative power is infinite and ends in
// overflow.
R PowerI(A a, A b) {
  double x = I(a);
  double p = static_cast<float>(std::pow(x, static_cast<double>(I(b))));
  int32_t v;
  if (!to_long(std::round(p), &v)) return overflow();
  return int_result(v);
}
R PowerF(A a, A b) { double x = F(a); return float_result(std::pow(x, static_cast<double>(F(b)))); }
R MinI(A a, A b) { int32_t x = I(a), y = I(b); return int_result(x > y ? y : x); }
R MinF(A a, A b) { float x = F(a), y = F(b); return float_result(x > y ? y : x); }
R MaxI(A a, A b) { int32_t x = I(a), y = I(b); return int_result(x > y ? x : y); }
R MaxF(A a, A b) { float x = F(a), y = F(b); return float_result(x > y ? x : y); }
R CompareI(A a, A b) { int32_t x = I(a), y = I(b); return int_result(x < y ? -1 : (x == y ? 0 : 1)); }
R CompareF(A a, A b) {
  float x = F(a), y = F(b);
  // Written as a negation so that a NaN on either side gives -1; with x < y it would fall through
  // and give 1.
  if (!(x >= y)) return int_result(-1);
  return int_result(x == y ? 0 : 1);
}
// Both ends can come up. For 3..7 the count is 5, and rand() = 16384 draws 5 * 16384 / 32768 = 2,
// so the result is 5. When min is not below max, the result is max and no random number is used
// up.
R Range(A a, A b) {
  int32_t min = I(a), max = I(b);
  if (min < max) return int_result(int64_t{min} + draw(range_count(min, max)));
  return int_result(max);
}
R RangeExclude(A a, A list) {
  int32_t min = I(a), max = list_i(list, 0), x = list_i(list, 1);
  // Draws one of the n - 1 other values by starting just past x and wrapping round. For 1..5
  // without 3, r is 0..3, the offsets (2 + 1 + r) % 5 are 3, 4, 0, 1, and the results are 4, 5, 1,
  // 2.
  if (min <= x && x <= max && min != max) {
    int64_t n = int64_t{max} - min + 1;
    int32_t r = draw(static_cast<int16_t>(static_cast<uint16_t>(wrap(n - 1))));
    return int_result(min + ((int64_t{x} - min) + 1 + r) % n);
  }
  // From here on there is nothing to exclude, or min is the sole candidate; that one is returned
  // even if it equals x.
  if (min == max) return int_result(min);
  if (min > max) return int_result(max);
  return int_result(int64_t{min} + draw(range_count(min, max)));
}
// The first candidate of min..max accepted by `ok`, walking up from a random start.
template <typename Ok>
R range_search(int32_t min, int32_t max, Ok ok) {
  // A single candidate is returned without asking `ok`.
  if (min == max) return int_result(min);
  if (min > max) return int_result(max);
  int32_t w = range_count(min, max);
  int64_t c = int64_t{min} + draw(w);
  // Moves up by one and wraps from max to min, so each of the w candidates is tried at most once:
  // for 4..9 with a start of 8 the order is 8, 9, 4, 5, 6, 7. When none is accepted the result is
  // min, so callers cannot count on `ok` holding for it.
  for (int32_t tries = 0; tries < w; ++tries) {
    if (ok(wrap(c))) return int_result(c);
    c = ((c + 1 - min) % w) + min;
  }
  return int_result(min);
}
// For 6..9 with m = 6 and a start of 8, the candidates 8, 9 and 6 share a factor with 6 and are
// passed over, and 7 is the result.
R RangeRelativelyPrime(A a, A list) {
  int32_t min = I(a), max = list_i(list, 0), m = list_i(list, 1);
  return range_search(min, max, [m](int32_t c) { return relatively_prime(c, m); });
}
R RangeRelativelyPrime2(A a, A list) {
  int32_t min = I(a), max = list_i(list, 0), m1 = list_i(list, 1), m2 = list_i(list, 2);
  return range_search(min, max, [m1, m2](int32_t c) {
    return relatively_prime(c, m1) && relatively_prime(c, m2);
  });
}
R IsEqualI(A a, A b) { int32_t x = I(a); return int_result(x == I(b) ? 1 : 0); }
R GreatestCommonDenominator(A a, A b) { int32_t y = I(b), x = I(a); return int_result(gcd(x, y)); }
// Divides before it multiplies, which keeps the product small: for 4 and 6, g is 2, q is 2 and the
// result is 12. A g of -1 has its own branch because INT_MIN / -1 does not fit in 32 bits. With a
// zero argument g is 1 and the result 0.
R LeastCommonMultiple(A a, A b) {
  int32_t y = I(b), x = I(a);
  int32_t g = gcd(x, y);
  int32_t q = g == -1 ? wrap(-int64_t{x}) : x / g;
  return int_result(static_cast<int32_t>(static_cast<uint32_t>(y) * static_cast<uint32_t>(q)));
}
// The first argument is not used; the fraction is the next two. 3/4 gives 1 and 6/8 gives 0.
R LowestTermsFraction(A, A list) {
  int32_t n = list_i(list, 0), d = list_i(list, 1);
  return int_result(relatively_prime(n, d) ? 1 : 0);
}
R ProperFraction(A, A list) {
  int32_t n = list_i(list, 0), d = list_i(list, 1);
  return int_result(n < d ? 1 : 0);
}
// One instance per table entry, so that every entry has its own address.
template <int Index>
R ChooseValueFromList(A c, A list) {
  // The count says how many leading values may be drawn; list_value still checks the index against
  // the real list. With a count of 4, rand() = 20000 gives 80000 / 32768 = 2, the third value.
  int32_t count = static_cast<int16_t>(static_cast<uint16_t>(I(c)));
  return read4(list_value(list, (count * dos::rand()) / 32768));
}
// Both instances return the raw four bytes, and the table row says whether they are an integer or
// a float. Their separate addresses let get_function_index tell the two rows apart.
template <int Index>
R GetValueFromList(A i, A list) {
  // The index starts at 0; one outside the list is reported by list_value and reads as 0.
  return read4(list_value(list, static_cast<int16_t>(static_cast<uint16_t>(I(i)))));
}

constexpr int16_t N = kArgNone, In = kArgInteger, Fl = kArgFloat;

}  // namespace

// A row's position is the function number held in Expression nodes and in compiled objectives, so
// moving a row changes what existing files mean, and the kFn constants must agree with it. The
// argument count includes those passed in a list chain: RangeExclude has 3, one linked directly
// and two through the list.
const FunctionName_t function_names[num_functions] = {
    {"NoOp", NoOp, 0, {}, N},
    {"OprndRef", OprndRef, 2, {}, N},
    {"OprndValueI", OprndValueI, 2, {}, N},
    {"OprndValueF", OprndValueF, 2, {}, N},
    {"TempRef", TempRef, 2, {}, N},
    {"TempValueI", TempValueI, 2, {}, N},
    {"TempValueF", TempValueF, 2, {}, N},
    {"ConstantValueI", ConstantValueI, 1, {}, N},
    {"ConstantValueF", ConstantValueF, 1, {}, N},
    {"OprndListCont", OprndListCont, 2, {}, N},
    {"OprndListEnd", OprndListEnd, 2, {}, N},
    {"CoerceFloatToInt", CoerceFloatToInt, 1, {}, N},
    {"CoerceIntToFloat", CoerceIntToFloat, 1, {}, N},
    {"AddI", AddI, 2, {In, In}, In},
    {"AddF", AddF, 2, {Fl, Fl}, Fl},
    {"SubI", SubI, 2, {In, In}, In},
    {"SubF", SubF, 2, {Fl, Fl}, Fl},
    {"MulI", MulI, 2, {In, In}, In},
    {"MulF", MulF, 2, {Fl, Fl}, Fl},
    {"DivI", DivI, 2, {In, In}, In},
    {"ModI", ModI, 2, {In, In}, In},
    {"DivF", DivF, 2, {Fl, Fl}, Fl},
    {"PowerI", PowerI, 2, {In, In}, In},
    {"PowerF", PowerF, 2, {Fl, Fl}, Fl},
    {"MinI", MinI, 2, {In, In}, In},
    {"MinF", MinF, 2, {Fl, Fl}, Fl},
    {"MaxI", MaxI, 2, {In, In}, In},
    {"MaxF", MaxF, 2, {Fl, Fl}, Fl},
    {"CompareI", CompareI, 2, {In, In}, In},
    {"CompareF", CompareF, 2, {Fl, Fl}, In},
    {"Range", Range, 2, {In, In}, In},
    {"RangeExclude", RangeExclude, 3, {In, In, In}, In},
    {"RangeRelativelyPrime", RangeRelativelyPrime, 3, {In, In, In}, In},
    {"RangeRelativelyPrime2", RangeRelativelyPrime2, 4, {In, In, In, In}, In},
    {"IsEqualI", IsEqualI, 2, {In, In}, In},
    {"GreatestCommonDenominator", GreatestCommonDenominator, 2, {In, In}, In},
    {"LeastCommonMultiple", LeastCommonMultiple, 2, {In, In}, In},
    {"LowestTermsFraction", LowestTermsFraction, 3, {In, In, In}, In},
    {"ProperFraction", ProperFraction, 3, {In, In, In}, In},
    {"ChooseValueFromListI", ChooseValueFromList<39>, 2, {In, N}, In},
    {"ChooseValueFromListF", ChooseValueFromList<40>, 2, {In, N}, Fl},
    {"GetValueFromListI", GetValueFromList<41>, 2, {In, N}, In},
    {"GetValueFromListF", GetValueFromList<42>, 2, {In, N}, Fl},
};

// The top byte of the address selects the operands of the evaluated objective or the temporaries.
// Callers read four bytes, so an operand offset must leave room for all four. An operand reference
// with no objective under evaluation ends in the report and null, like any other bad address.
uint8_t* resolve_address(uint32_t address) {
  uint32_t tag = address & 0xFF000000u;
  if (tag == kAddressOperand && evaluated_objective) {
    int n = (address >> 8) & 0xFF, o = address & 0xFF;
    if (n < kMaxOperands && o + 4 <= kOperandSize) {
      return reinterpret_cast<uint8_t*>(&evaluated_objective->Operands[n]) + o;
    }
  } else if (tag == kAddressTemporary) {
    uint32_t k = address & 0xFFFFFFu;
    if (k < kNumTemporaries) return reinterpret_cast<uint8_t*>(&temporary_variables[k]);
  }
  fdp_error_format(kModule, __LINE__, kFdpError, "Invalid reference(%08lx).",
                   static_cast<unsigned long>(address));
  return nullptr;
}

// Ignores case. The -1 is reached only if the fatal report returns, and must not be used as a
// table index.
int get_function_index(const char* name) {
  for (int i = 0; i < num_functions; ++i) {
    if (strcasecmp(function_names[i].name, name) == 0) return i;
  }
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Invalid function name(%s) in get_function_index.",
                   name);
  return -1;
}

// Finds the row by address, so two rows sharing one function would both give the first row's
// number.
int get_function_index(ExpressionFn fn) {
  for (int i = 0; i < num_functions; ++i) {
    if (function_names[i].fn == fn) return i;
  }
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Invalid function name(%lx) in get_function_index.",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(fn)));
  return -1;
}
