/*
 * Connects the engine's type tables to the code that draws problems. For an objective type, the
 * handler looks up its layout shape and separator strings, bundles its arguments into a LayoutCall
 * and hands over to the row, column, long division or slide layout. Those layouts measure and draw
 * each operand through the operand functions registered here, so both tables must be filled before
 * a problem is drawn. After judging, draw_answer_operand draws the asked operand again, this time
 * as a plain value.
 */
#include "problembar/drawhandlers.h"

#include "objective/fdpdata.h"
#include "objective/fdpregistry.h"
#include "platform/dos/crt.h"
#include "problembar/layout.h"
#include "problembar/operanddraw.h"
#include "problembar/slide.h"

namespace {

using probdraw::LayoutCall;

// How an objective type lays its problems out.
enum class Shape {
  kRowOrDecimalColumn,  // a row, or a column with the points lined up
  kRowOrRightColumn,    // a row, or a column with the right edges lined up
  kRow,
  kRowOrLongDivision,
  kSequence,            // a row that asks a random member
  kSlide,
};

// The strings stand between the operands of a row. Entries beyond count are null and must not be
// read; a column or the slide takes strings[0] alone.
struct TypeLayout {
  Shape shape;
  const char* strings[5];
  int count;
};

// Indexed by the objective type's number, so the order of the rows must follow that enumeration.
const TypeLayout kLayouts[kNumObjectiveTypes] = {
    {Shape::kRowOrDecimalColumn, {"+", "="}, 2},           // Addition
    {Shape::kRowOrDecimalColumn, {"+", "+", "="}, 3},      // ThreeOperAddition
    {Shape::kRowOrDecimalColumn, {"-", "="}, 2},           // Subtraction
    {Shape::kRowOrRightColumn, {"*", "="}, 2},             // Multiplication
    {Shape::kRow, {"of", "="}, 2},                         // OfMultiplication
    {Shape::kRowOrLongDivision, {"~", "="}, 2},            // Division
    {Shape::kRow, {"to", "="}, 2},                         // ToDivision
    {Shape::kRow, {"and", "  LCD ="}, 2},                  // LeastCommonDenom
    {Shape::kRow, {" Reciprocal is"}, 1},                  // Reciprocal
    {Shape::kRow, {" ", " "}, 2},                          // Compare
    {Shape::kRow, {"=", "=", "="}, 3},                     // Equivalence
    {Shape::kSequence, {",", ",", ",", ",", ","}, 5},      // Sequence
    {Shape::kSlide, {"*", "="}, 2},                        // DecimalSlideMult
    {Shape::kRow, {"  "}, 1},                              // Question
};

// The handler signature carries no objective type, so each type gets its own instance with the
// table index built in.
template <int Type>
int DrawObjective(int16_t answer, Font* first, Font* second, int16_t x, int16_t y, int16_t w,
                  int16_t h, AnswerBox_t* boxes, int16_t* ax, int16_t* ay, int16_t* aalign,
                  int16_t* aw, int16_t* ah) {
  Objective* obj = current_objective;
  if (obj == nullptr || answer < 0 || answer >= kMaxAnswers) return 0;
  const LayoutCall c{answer, first, second, x, y, w, h, boxes, ax, ay, aalign, aw, ah};
  const TypeLayout& l = kLayouts[Type];
  Answer_t& a = obj->AnswerOperand[answer];
  // Orientation 1 is a row; other values give the column or the long division where the shape has
  // one.
  const bool row = a.Flags.Orientation() == 1;
  switch (l.shape) {
    case Shape::kRowOrDecimalColumn:
    case Shape::kRowOrRightColumn:
      if (row) {
        probdraw::HorizontalLayout(c, l.strings, l.count);
      } else {
        // A column shows one operator and a rule in place of "=", so three-term addition also
        // passes just its first "+".
        probdraw::VerticalLayout(c, l.strings[0], l.shape == Shape::kRowOrDecimalColumn);
      }
      break;
    case Shape::kRowOrLongDivision:
      if (row) {
        probdraw::HorizontalLayout(c, l.strings, l.count);
      } else {
        probdraw::LongDivisionLayout(c);
      }
      break;
    case Shape::kSequence:
      // The pick is written into the answer record, so the check handler later judges the same
      // operand that was drawn with boxes. Each further drawing picks again. A negative number,
      // which asks for no boxes, is left as it is.
      if (a.OperandNum >= 0) {
        // Scaled in 32 bits, as the product outgrows 16: with 6 operands a random 20000 gives
        // 120000 / 32768 = 3.
        a.OperandNum = static_cast<int16_t>(static_cast<int32_t>(obj->NumOperands) * dos::rand() / 32768);
      }
      probdraw::HorizontalLayout(c, l.strings, l.count);
      break;
    case Shape::kRow:
      probdraw::HorizontalLayout(c, l.strings, l.count);
      break;
    case Shape::kSlide:
      probdraw::DrawSlideProblem(c, l.strings[0]);
      break;
  }
  return 0;
}

// Entry t must be the instance for type t, because install_drawing_fns registers them by position.
constexpr ObjectiveDisplayFn kHandlers[] = {
    DrawObjective<0>, DrawObjective<1>, DrawObjective<2>,  DrawObjective<3>,  DrawObjective<4>,
    DrawObjective<5>, DrawObjective<6>, DrawObjective<7>,  DrawObjective<8>,  DrawObjective<9>,
    DrawObjective<10>, DrawObjective<11>, DrawObjective<12>, DrawObjective<13>};
// Stops the build when an objective type is added without a handler here.
static_assert(sizeof kHandlers / sizeof kHandlers[0] == kNumObjectiveTypes);

void SetOperand(OperandType_t type, const probdraw::OperandHandlers& h) {
  set_operand_drawing_fns(type, h.display_size, h.display, h.answer_size, h.answer);
}

}  // namespace

// Fills each table completely before the check that looks for gaps in it.
void install_drawing_fns() {
  for (int t = 0; t < kNumObjectiveTypes; ++t) {
    set_objective_drawing_fn(static_cast<ObjectiveType_t>(t), kHandlers[t]);
  }
  check_objective_drawing_fns();
  SetOperand(WholeNumber, probdraw::kWholeNumberHandlers);
  SetOperand(Fraction, probdraw::kFractionHandlers);
  SetOperand(Decimal, probdraw::kDecimalHandlers);
  SetOperand(Percent, probdraw::kPercentHandlers);
  SetOperand(YesNoAnswer, probdraw::kYesNoHandlers);
  SetOperand(Comparator, probdraw::kComparatorHandlers);
  check_operand_drawing_fns();
}

// Uses the display function and not the answer function, so the correct value appears without
// boxes. The place should be the one the layout returned for this answer, or the value will not
// line up with the problem.
int draw_answer_operand(int16_t answer, Font* first, Font* second, int16_t x, int16_t y,
                        int16_t align, int16_t w, int16_t h) {
  const Objective* obj = current_objective;
  if (obj == nullptr || answer < 0 || answer >= kMaxAnswers) return 0;
  int k = obj->AnswerOperand[answer].OperandNum;
  // Decodes an operand asked without boxes: -1 becomes 0, -2 becomes 1.
  if (k < 0) k = -(k + 1);
  const Operand_t* op = probdraw::OperandAt(k);
  // Keeps the type within the operand table before it is used as an index.
  if (op == nullptr || op->Type < WholeNumber || op->Type > Comparator) return 0;
  OperandDisplayFn display = OperandTypeNames[op->Type].display_fn;
  if (display != nullptr) display(static_cast<int16_t>(k), first, second, x, y, align, w, h);
  return 0;
}
