/*
 * Judges the pupil's typed answer against the operand stored in current_objective. An objective
 * handler finds the asked operand, copies the box texts into fixed slots and passes them with the
 * answer flags to the check function of that operand's type; its kAnswer result goes straight back
 * to the caller. The decimal slide is the exception: it compares two operand values and reads no
 * text. The handlers are reached through the engine's type tables, so install_check_answer_fns has
 * to run before an answer is checked.
 */
#include "problembar/checkhandlers.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "objective/fdpdata.h"
#include "objective/fdpregistry.h"
#include "problembar/answerbox.h"
#include "problembar/stringbox.h"

namespace {

// One slot holds 19 characters and the terminator; a longer box text is cut.
constexpr int kSlotSize = 20;
using Texts = char (*)[kSlotSize];

// An open bound: a difference of exactly this much no longer counts as equal.
constexpr long double kTolerance = 0.00001L;

enum : int { kFlagsAny = 0, kFlagsReduce = 1, kFlagsExact = 2 };

// atol of the 16-bit run-time: blanks skipped, a sign, digits up to the first other
// character, kept in 32 bits.
int32_t ReadLong(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  bool negative = false;
  // Takes one sign at most, so "+-5" stops at the second sign and reads as 0.
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  // Unsigned arithmetic makes a long digit string wrap modulo 2^32 without signed overflow:
  // "4294967297" reads as 1.
  uint32_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) v = v * 10u + static_cast<uint32_t>(*s - '0');
  if (negative) v = 0u - v;
  return static_cast<int32_t>(v);
}

// Null without a current objective or for an index outside the operand array; the operand handlers
// turn that into kAnswerWrong.
Operand_t* OperandOf(int16_t oper) {
  if (current_objective == nullptr || oper < 0 || oper >= kMaxOperands) return nullptr;
  return &current_objective->Operands[oper];
}

bool InUse(const AnswerBox_t* boxes, int i) { return boxes != nullptr && boxes[i].in_use; }

// The correct text s against the typed text t.
int CompareTexts(const char* s, const char* t, int flags) {
  // Lets a typed ".5" match a stored "0.5" by dropping the stored leading zero.
  if (s[0] == '0' && t[0] == '.') ++s;
  while (*s != '\0' && *t != '\0' && *s == *t) {
    ++s;
    ++t;
  }
  if (*s == '\0' && *t == '\0') return kAnswerCorrect;
  // Both texts still have characters, so they differ at this one.
  if (*s != '\0' && *t != '\0') return kAnswerNotYet;
  // Exactly one text has ended, and rest is the tail of the longer one: "0.5" against "0.50"
  // leaves "0", which under kFlagsExact gives kAnswerReduce.
  const char* rest = *s != '\0' ? s : t;
  while (*rest == '0') ++rest;
  if (*rest == '\0' && flags == kFlagsExact) return kAnswerReduce;
  return kAnswerNotYet;
}

// A whole number keeps its value in the whole part of the fraction record. Reading stops at the
// first non-digit, and the flags play no part.
int CheckWholeNumber(int16_t oper, AnswerBox_t*, char (*texts)[kSlotSize], int16_t) {
  const Operand_t* op = OperandOf(oper);
  if (op == nullptr) return kAnswerWrong;
  return ReadLong(texts[0]) == op->Info.F.Whole ? kAnswerCorrect : kAnswerNotYet;
}

int CheckFraction(int16_t oper, AnswerBox_t* boxes, char (*texts)[kSlotSize], int16_t flags) {
  const Operand_t* op = OperandOf(oper);
  if (op == nullptr) return kAnswerWrong;
  const FractionOperand_t& f = op->Info.F;
  // Boxes 0, 1 and 2 are whole, numerator and denominator. A part without a box takes its stored
  // value, so only the asked parts can make the answer differ.
  const int32_t whole = InUse(boxes, 0) ? ReadLong(texts[0]) : f.Whole;
  const int32_t numerator = InUse(boxes, 1) ? ReadLong(texts[1]) : f.Numerator;
  const int32_t denominator = InUse(boxes, 2) ? ReadLong(texts[2]) : f.Denominator;

  float value;
  if (denominator == 0) {
    // Without a denominator the answer can only be a plain whole number: a numerator, or a typed
    // "0" as denominator, is sent back before the division below.
    if (numerator != 0 || texts[2][0] != '\0') return kAnswerNotYet;
    value = static_cast<float>(whole);
  } else {
    value = static_cast<float>(static_cast<double>(whole) +
                               static_cast<double>(numerator) / static_cast<double>(denominator));
  }
  if (!values_match(value, f.Value)) return kAnswerNotYet;
  // From here the value is right and only its form is open. For a stored 1/2, a typed 2/4 is
  // correct with kFlagsAny, kAnswerReduce with kFlagsReduce and kAnswerNotYet with kFlagsExact.
  if (flags == kFlagsAny) return kAnswerCorrect;
  if (whole == f.Whole && numerator == f.Numerator && denominator == f.Denominator) return kAnswerCorrect;
  // Accepts a bare "3" for a stored 3 0/1: the denominators differ, but the fraction boxes were
  // left empty.
  if (denominator == 0 && whole == f.Whole && texts[2][0] == '\0') return kAnswerCorrect;
  return flags == kFlagsReduce ? kAnswerReduce : kAnswerNotYet;
}

int CheckDecimal(int16_t oper, AnswerBox_t*, char (*texts)[kSlotSize], int16_t flags) {
  Operand_t* op = OperandOf(oper);
  if (op == nullptr) return kAnswerWrong;
  const double x = std::atof(texts[0]);
  // Equal value is enough unless the exact form is wanted, so "0.50" passes for 0.5; otherwise the
  // texts decide.
  if (values_match(x, op->Info.D.Value) && flags != kFlagsExact) return kAnswerCorrect;
  // One byte longer than the field, so a stored text that fills it is still terminated for
  // CompareTexts.
  char stored[sizeof op->Info.D.ValueStr + 1] = {};
  std::memcpy(stored, op->Info.D.ValueStr, sizeof op->Info.D.ValueStr);
  return CompareTexts(stored, texts[0], flags);
}

int CheckPercent(int16_t oper, AnswerBox_t*, char (*texts)[kSlotSize], int16_t flags) {
  Operand_t* op = OperandOf(oper);
  if (op == nullptr) return kAnswerWrong;
  const double x = std::atof(texts[0]);
  // The typed number is compared with the percentage itself, so 50% is answered by 50 and not by
  // 0.5.
  if (values_match(x, op->Info.P.Percentage) && flags != kFlagsExact) return kAnswerCorrect;
  // Compared without its "%", on a copy so that the drawn text keeps it.
  char stored[sizeof op->Info.P.PercentStr + 1] = {};
  std::memcpy(stored, op->Info.P.PercentStr, sizeof op->Info.P.PercentStr);
  if (char* percent = std::strchr(stored, '%')) *percent = '\0';
  return CompareTexts(stored, texts[0], flags);
}

// The first typed character, after blanks, against the first letter of the expected word.
int CheckFirstLetter(const char* expected, const char* typed) {
  while (*typed != '\0' && std::isspace(static_cast<unsigned char>(*typed))) ++typed;
  // Only one letter counts, in either case: "Y" and "yellow" both pass for "yes". With nothing
  // typed this is the terminator, which matches neither "yes" nor "no".
  const int a = std::tolower(static_cast<unsigned char>(*typed));
  const int b = std::tolower(static_cast<unsigned char>(expected[0]));
  return a == b ? kAnswerCorrect : kAnswerWrong;
}

int CheckYesNo(int16_t oper, AnswerBox_t*, char (*texts)[kSlotSize], int16_t) {
  const Operand_t* op = OperandOf(oper);
  if (op == nullptr) return kAnswerWrong;
  return CheckFirstLetter(op->Info.Q.Answer != 0 ? "yes" : "no", texts[0]);
}

int CheckComparator(int16_t oper, AnswerBox_t*, char (*texts)[kSlotSize], int16_t) {
  const Operand_t* op = OperandOf(oper);
  if (op == nullptr) return kAnswerWrong;
  const int32_t v = op->Info.C.Answer;
  // The answer is -1, 0 or 1 and is shifted by one to index the comparator table; the test keeps
  // the index within 0 to 2.
  if (v < -1 || v > 1) return kAnswerWrong;
  return CheckFirstLetter(comparator_operand_values[v + 1].text, texts[0]);
}

// Objective types 0-11 and 13: the asked operand's handler judges the gathered texts.
int CheckObjectiveAnswer(int16_t answer, AnswerBox_t* boxes) {
  const Objective* obj = current_objective;
  // The answer must lie within both the objective's own count and the fixed array.
  if (obj == nullptr || answer < 0 || answer >= obj->NumAnswers || answer >= kMaxAnswers) return kAnswerWrong;
  const Answer_t& a = obj->AnswerOperand[answer];
  int k = a.OperandNum;
  // A negative number marks an operand asked without boxes and encodes its index as -(k + 1): -1
  // is operand 0, -3 is operand 2.
  if (k < 0) k = -(k + 1);
  if (k >= obj->NumOperands || k >= kMaxOperands) return kAnswerWrong;
  const int type = obj->Operands[k].Type;
  if (type < 0 || type >= kNumOperandTypes) return kAnswerWrong;
  OperandAnswerCheckFn check = OperandTypeNames[type].answer_check_fn;
  if (check == nullptr) return kAnswerWrong;

  // Zeroed first, so an unused box gives an empty text and the last byte of each slot stays a
  // terminator after strncpy.
  char texts[kNumAnswerBoxes][kSlotSize] = {};
  for (int i = 0; i < kNumAnswerBoxes; ++i) {
    if (!InUse(boxes, i) || boxes[i].box == nullptr) continue;
    const char* s = boxes[i].box->GetString();
    if (s != nullptr) std::strncpy(texts[i], s, kSlotSize - 1);
  }
  return check(static_cast<int16_t>(k), boxes, texts,
               static_cast<int16_t>(answer_check_flags(a.Flags.word)));
}

// DecimalSlideMult: the slid value of operand 2 against the product kept in operand 3.
int CheckSlideAnswer(int16_t, AnswerBox_t*) {
  const Objective* obj = current_objective;
  if (obj == nullptr) return kAnswerWrong;
  return values_match(obj->Operands[2].Info.D.Value, obj->Operands[3].Info.D.Value) ? kAnswerCorrect
                                                                                     : kAnswerWrong;
}

}  // namespace

// The form rule sits in bits 2 and 3 of the word: 0x04 gives 1 and 0x08 gives 2.
int answer_check_flags(uint16_t flags_word) { return (flags_word >> 2) & 3; }

// Takes 0.333333 for 1/3 (off by about 0.0000003) but not 0.3333 (off by about 0.00003).
bool values_match(double a, double b) {
  const long double d = static_cast<long double>(a) - static_cast<long double>(b);
  return d > -kTolerance && d < kTolerance;
}

// The two check calls come after their tables have been filled, since they look for missing
// entries.
void install_check_answer_fns() {
  for (int t = 0; t < kNumObjectiveTypes; ++t) {
    set_obj_check_answer_fn(static_cast<ObjectiveType_t>(t),
                            t == DecimalSlideMult ? CheckSlideAnswer : CheckObjectiveAnswer);
  }
  check_obj_check_answer_fns();
  set_oper_check_answer_fn(WholeNumber, CheckWholeNumber);
  set_oper_check_answer_fn(Fraction, CheckFraction);
  set_oper_check_answer_fn(Decimal, CheckDecimal);
  set_oper_check_answer_fn(Percent, CheckPercent);
  set_oper_check_answer_fn(YesNoAnswer, CheckYesNo);
  set_oper_check_answer_fn(Comparator, CheckComparator);
  check_oper_check_answer_fns();
}
