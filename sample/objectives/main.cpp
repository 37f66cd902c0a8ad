// Writes the sample tree's compiled objectives into DATA: the board game's default
// objective "fdp18_07.obj" and one objective each of several other objective types.
#include <unistd.h>

#include <cstdio>

#include "kit/program.h"
#include "objective/fdpbuild.h"
#include "objective/fdpfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

// Single bits, so that an answer can combine a layout with reduction by OR.
constexpr uint16_t kHorizontal = 1, kVertical = 2, kReduce = 4;

// Sets operand n's "value" to numerator / denominator of its own fields.
void SetFractionValue(ObjectiveBuilder& b, int n) {
  // The ints passed between builder calls are handles to expressions, not the numbers themselves,
  // which is why even a float division comes back as an int. Both fields are converted first, so
  // that 3 / 4 gives 0.75 and not 0. The callers set numer and denom before they call this.
  b.Set(n, "value", b.Call("DivF", b.Call("CoerceIntToFloat", b.OperandValue(n, "numer")),
                           b.Call("CoerceIntToFloat", b.OperandValue(n, "denom"))));
}

// Sets operand n's "value" to its own whole number.
void SetWholeValue(ObjectiveBuilder& b, int n) {
  b.Set(n, "value", b.Call("CoerceIntToFloat", b.OperandValue(n, "whole")));
}

// A decimal of whole 0..9, tenths and hundredths 0..9 into operand n.
void SetRandomDecimal(ObjectiveBuilder& b, int n) {
  b.Set(n, "whole", b.Call("Range", b.ConstI(0), b.ConstI(9)));
  b.Set(n, "tenths", b.Call("Range", b.ConstI(0), b.ConstI(9)));
  b.Set(n, "hundredths", b.Call("Range", b.ConstI(0), b.ConstI(9)));
  b.Set(n, "precision", b.ConstI(2));
  // The digits are joined as a whole number and divided once, so only that last step rounds: 3, 4
  // and 7 give 300 + (40 + 7) = 347 and then 3.47.
  int hundredths = b.Call("AddI", b.Call("MulI", b.OperandValue(n, "whole"), b.ConstI(100)),
                          b.Call("AddI", b.Call("MulI", b.OperandValue(n, "tenths"), b.ConstI(10)),
                                 b.OperandValue(n, "hundredths")));
  b.Set(n, "value", b.Call("DivF", b.Call("CoerceIntToFloat", hundredths), b.ConstF(100.0f)));
}

// Two-digit whole-number addition, across or down.
Objective* WholeAddition() {
  ObjectiveBuilder b("04_01", Addition, 10, 20, 80);
  b.Describe("Add two-digit whole numbers.", "add2dig.txt", "add2dig.pcx");
  for (int i = 0; i < 3; ++i) b.AddOperand(WholeNumber);
  // Both layouts ask for operand 2, the sum. It runs from 10 + 10 = 20 to 99 + 99 = 198, so three
  // digits are enough.
  b.AddAnswer(2, kVertical, {{Whole, 3, 0}});
  b.AddAnswer(2, kHorizontal, {{Whole, 3, 0}});
  for (int n = 0; n < 2; ++n) b.Set(n, "whole", b.Call("Range", b.ConstI(10), b.ConstI(99)));
  b.Set(2, "whole", b.Call("AddI", b.OperandValue(0, "whole"), b.OperandValue(1, "whole")));
  // This comes after the sum is set, because the value of each operand is taken from its whole
  // field.
  for (int n = 0; n < 3; ++n) SetWholeValue(b, n);
  // Builder errors are looked at once, here at the end; main takes a null result as a failure and
  // stops.
  return b.ok() ? b.objective() : nullptr;
}

// Fractions with like denominators; the sum in lowest terms.
Objective* LikeFractionAddition() {
  ObjectiveBuilder b("18_07", Addition, 10, 30, 80);
  b.Describe("Add fractions with like denominators and reduce the sum.", "addfrac.txt",
             "addfrac.pcx");
  for (int i = 0; i < 3; ++i) b.AddOperand(Fraction);
  b.AddAnswer(2, kHorizontal | kReduce, {{None, 0, 0}, {Numerator, 2, 0}, {Denominator, 2, 0}});
  // The denominator is drawn once and kept in temporary 0. A separate draw for each fraction could
  // give unlike denominators.
  b.AssignI(b.TempRef(0), b.Call("Range", b.ConstI(3), b.ConstI(12)));
  int d = b.TempValueI(0);
  b.Set(0, "denom", d);
  b.Set(1, "denom", b.TempValueI(0));
  // Stopping at the denominator less 2 leaves the second numerator at least two choices, and its
  // own limit keeps the sum from passing one whole. With denominator 8 and a first numerator of 5,
  // the second is 1 to 3 and the sum 6/8 to 8/8.
  b.Set(0, "numer", b.Call("Range", b.ConstI(1), b.Call("SubI", b.TempValueI(0), b.ConstI(2))));
  b.Set(1, "numer", b.Call("Range", b.ConstI(1),
                           b.Call("SubI", b.TempValueI(0), b.OperandValue(0, "numer"))));
  b.AssignI(b.TempRef(1), b.Call("AddI", b.OperandValue(0, "numer"), b.OperandValue(1, "numer")));
  // The unreduced sum and the divisor are kept in temporaries because the two divisions below
  // share them: 6/8 has divisor 2 and becomes 3/4, while 8/8 has divisor 8 and becomes 1/1.
  b.AssignI(b.TempRef(2), b.Call("GreatestCommonDenominator", b.TempValueI(1), b.TempValueI(0)));
  b.Set(2, "numer", b.Call("DivI", b.TempValueI(1), b.TempValueI(2)));
  b.Set(2, "denom", b.Call("DivI", b.TempValueI(0), b.TempValueI(2)));
  for (int n = 0; n < 3; ++n) {
    b.Set(n, "whole", b.ConstI(0));
    SetFractionValue(b, n);
  }
  return b.ok() ? b.objective() : nullptr;
}

// Least common denominator of two unit-free fractions in lowest terms.
Objective* CommonDenominator() {
  ObjectiveBuilder b("07_02", LeastCommonDenom, 8, 40, 75);
  b.Describe("Find the least common denominator of two fractions.", "lcd.txt", "lcd.pcx");
  b.AddOperand(Fraction);
  b.AddOperand(Fraction);
  b.AddOperand(WholeNumber);
  b.AddAnswer(2, kHorizontal, {{Whole, 3, 0}});
  b.Set(0, "denom", b.Call("Range", b.ConstI(2), b.ConstI(12)));
  // The first denominator is left out of the draw, so the two fractions never have the same one;
  // operand 0 must therefore be set first.
  b.Set(1, "denom", b.Call3("RangeExclude", b.ConstI(2), b.ConstI(12), b.OperandValue(0, "denom")));
  // The numerator stays below the denominator, so the fraction is proper. The range always holds a
  // usable number, since 1 shares no factor with anything; for denominator 2 it is the only one.
  b.Set(0, "numer", b.Call3("RangeRelativelyPrime", b.ConstI(1),
                            b.Call("SubI", b.OperandValue(0, "denom"), b.ConstI(1)),
                            b.OperandValue(0, "denom")));
  // This draw also takes operand 0's numerator, so it has to follow the line that sets it.
  b.Set(1, "numer", b.Call4("RangeRelativelyPrime2", b.ConstI(1),
                            b.Call("SubI", b.OperandValue(1, "denom"), b.ConstI(1)),
                            b.OperandValue(1, "denom"), b.OperandValue(0, "numer")));
  // Denominators 4 and 6 give 12. The largest result is 132, from 11 and 12, which fits the three
  // digits of the answer.
  b.Set(2, "whole", b.Call("LeastCommonMultiple", b.OperandValue(0, "denom"),
                           b.OperandValue(1, "denom")));
  for (int n = 0; n < 2; ++n) {
    b.Set(n, "whole", b.ConstI(0));
    SetFractionValue(b, n);
  }
  SetWholeValue(b, 2);
  return b.ok() ? b.objective() : nullptr;
}

// Compare two decimals; the selector in operand 4 rearranges the three decimals.
Objective* CompareDecimals() {
  ObjectiveBuilder b("09_03", Compare, 12, 15, 85);
  b.Describe("Compare two decimals with <, = or >.", "compdec.txt", "compdec.pcx");
  b.AddOperand(Decimal);
  b.AddOperand(Comparator);
  b.AddOperand(Decimal);
  b.AddOperand(Decimal);
  b.AddOperand(WholeNumber);
  b.AddAnswer(1, kHorizontal, {{Answer, 1, 0}});
  SetRandomDecimal(b, 0);
  SetRandomDecimal(b, 2);
  // This third decimal takes no part in the comparison, which reads operands 0 and 2 only.
  SetRandomDecimal(b, 3);
  // The comparison reads the value fields, so both decimals must be complete before it.
  b.Set(1, "comparator", b.Call("CompareF", b.OperandValue(0, "value"), b.OperandValue(2, "value")));
  // The selector has six values, 0 to 5, as many as there are orders of three things.
  b.Set(4, "whole", b.Call("Range", b.ConstI(0), b.ConstI(5)));
  return b.ok() ? b.objective() : nullptr;
}

// Equivalent fractions: n/d = nk/dk, with k from a list; the numerator nk is asked.
Objective* EquivalentFractions() {
  ObjectiveBuilder b("10_02", Equivalence, 10, 30, 80);
  b.Describe("Complete the equivalent fraction.", "equiv.txt", "equiv.pcx");
  b.AddOperand(Fraction);
  b.AddOperand(Fraction);
  b.AddOperand(WholeNumber);
  b.AddOperand(WholeNumber);
  b.AddAnswer(1, kHorizontal, {{Numerator, 2, 0}});
  int list = b.ValuesI({2, 3, 4, 5, 6, 7, 8});
  // The count given here must match the length of the list above. A factor of 1 is not in it, so
  // the second fraction always differs in form from the first.
  b.Set(2, "whole", b.Call("ChooseValueFromListI", b.ConstI(7), list));
  b.Set(0, "denom", b.Call("Range", b.ConstI(2), b.ConstI(9)));
  b.Set(0, "numer", b.Call3("RangeRelativelyPrime", b.ConstI(1),
                            b.Call("SubI", b.OperandValue(0, "denom"), b.ConstI(1)),
                            b.OperandValue(0, "denom")));
  // The same factor goes into both parts: 3/4 with 5 becomes 15/20. The largest case is 8/9 with
  // 8, which gives 64/72, so the asked numerator fits two digits.
  b.Set(1, "numer", b.Call("MulI", b.OperandValue(0, "numer"), b.OperandValue(2, "whole")));
  b.Set(1, "denom", b.Call("MulI", b.OperandValue(0, "denom"), b.OperandValue(2, "whole")));
  for (int n = 0; n < 2; ++n) {
    b.Set(n, "whole", b.ConstI(0));
    SetFractionValue(b, n);
  }
  SetWholeValue(b, 2);
  b.Set(3, "whole", b.Call("Range", b.ConstI(0), b.ConstI(5)));
  return b.ok() ? b.objective() : nullptr;
}

// Multiply a decimal by 10, 100 or 1000 by sliding its decimal point.
Objective* DecimalSlide() {
  ObjectiveBuilder b("12_01", DecimalSlideMult, 10, 25, 80);
  b.Describe("Multiply a decimal by 10, 100 or 1000.", "slide.txt", "slide.pcx");
  for (int i = 0; i < 4; ++i) b.AddOperand(Decimal);
  // Four operands are added and filled, but the objective is set to count three; operand 3 gets
  // the same product as operand 2.
  b.objective()->NumOperands = 3;
  b.AddAnswer(2, kVertical, {{Value, 6, 0}});
  b.Set(0, "whole", b.Call("Range", b.ConstI(1), b.ConstI(99)));
  b.Set(0, "tenths", b.Call("Range", b.ConstI(0), b.ConstI(9)));
  b.Set(0, "precision", b.ConstI(1));
  // Whole and tenths are joined as floats: 47 and 3 give 47 + 3 / 10 = 47.3.
  b.Set(0, "value", b.Call("AddF", b.Call("CoerceIntToFloat", b.OperandValue(0, "whole")),
                           b.Call("DivF", b.Call("CoerceIntToFloat", b.OperandValue(0, "tenths")),
                                  b.ConstF(10.0f))));
  int powers = b.ValuesF({10.0f, 100.0f, 1000.0f});
  // Here the value is drawn first and the whole number derived from it, so the two agree. The
  // count 3 must match the list of powers.
  b.Set(1, "value", b.Call("ChooseValueFromListF", b.ConstI(3), powers));
  b.Set(1, "whole", b.Call("CoerceFloatToInt", b.OperandValue(1, "value")));
  b.Set(1, "precision", b.ConstI(0));
  // With 47.3 and 100 the product is 4730; the largest is 99.9 * 1000 = 99900.
  b.Set(2, "value", b.Call("MulF", b.OperandValue(0, "value"), b.OperandValue(1, "value")));
  b.Set(2, "precision", b.ConstI(1));
  b.Set(3, "value", b.Call("MulF", b.OperandValue(0, "value"), b.OperandValue(1, "value")));
  return b.ok() ? b.objective() : nullptr;
}

// Yes or no: is a number divisible by 3?
Objective* DivisibleByThree() {
  ObjectiveBuilder b("13_01", Question, 10, 15, 90);
  b.Describe("Is the number divisible by 3?", "div3.txt", "div3.pcx");
  b.AddOperand(WholeNumber);
  b.AddOperand(YesNoAnswer);
  b.AddAnswer(1, kHorizontal, {{Answer, 1, 0}});
  b.Set(0, "whole", b.Call("Range", b.ConstI(10), b.ConstI(99)));
  SetWholeValue(b, 0);
  // The remainder is compared with 0, so the field holds a truth value: 51 leaves 0 and gives yes,
  // 52 leaves 1 and gives no.
  b.Set(1, "YesNo", b.Call("IsEqualI", b.Call("ModI", b.OperandValue(0, "whole"), b.ConstI(3)),
                           b.ConstI(0)));
  return b.ok() ? b.objective() : nullptr;
}

using Maker = Objective* (*)();
// main builds and writes the objectives in this order; a maker that is not listed here is never
// run.
constexpr Maker kMakers[] = {WholeAddition, LikeFractionAddition, CommonDenominator,
                             CompareDecimals, EquivalentFractions, DecimalSlide, DivisibleByThree};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argc > 0 ? argv[0] : "sample_objectives");
    return 1;
  }
  unsigned attr = 0;
  // The folder is made only when its attributes cannot be read, so a DATA folder from an earlier
  // run is used as it is.
  if (dos::get_attributes("DATA", &attr) != dos::kOk && dos::make_dir("DATA") != dos::kOk) {
    std::fprintf(stderr, "Error: cannot make DATA\n");
    return 1;
  }
  // write_objective is given no path, so the current folder has to be DATA before the loop.
  if (::chdir("DATA") != 0) return 1;
  for (Maker make : kMakers) {
    // The data is cleared before each maker, and the finished objective is checked and written
    // before the next turn clears it again. The tests run in order, null first, so a failed build
    // is neither verified nor written. A failure ends the run and leaves the files already written
    // in place.
    clear_objective_data();
    Objective* obj = make();
    if (!obj || !verify_objective(obj) || write_objective(obj) != 0) {
      std::fprintf(stderr, "Error: cannot write an objective\n");
      return 1;
    }
  }
  return 0;
}
