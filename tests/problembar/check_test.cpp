// Judging the pupil's answers: each operand type through the handler registered for the
// objective type, with the texts typed into the bar's answer boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "problembar/checkhandlers.h"
#include "problembar/numbertext.h"
#include "tests/problembar/bar_fixture.h"

namespace {

using namespace bartest;

// The low bit is the row layout; the rest picks how strictly the form is judged. Nothing more
// accepts an equal value, 4 asks for the reduced form and 8 for the stored form.
constexpr uint16_t kAny = 1, kReduce = 1 | 4, kExact = 1 | 8;

// Judges typed answers through the handler table, as the bar would. A result of 0 is right and 2
// is wrong. 4 means that the value is right but the form is not, as with 6/8 for 3/4 when it must
// be reduced. Yes/no, comparator and slide answers give 1 when wrong.
class CheckTest : public Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    MakeBoxes();
    // Judge calls through ObjectiveTemplates, so the handlers must be registered first.
    install_check_answer_fns();
  }

  // Types `texts` into the boxes (an entry of null leaves that box out of the problem)
  // and judges answer 0 of the current objective.
  int Judge(std::vector<const char*> texts) {
    // Goes over all the boxes, not just the texts given, so that no text or in_use mark from the
    // case before is judged again.
    for (int i = 0; i < kNumAnswerBoxes; ++i) {
      const char* t = i < static_cast<int>(texts.size()) ? texts[i] : nullptr;
      boxes[i].in_use = t != nullptr;
      box_store[i]->Reset(0, 0, 0, 0, 19, t, nullptr, -1, -1, -1, -1, -1);
    }
    return ObjectiveTemplates[current_objective->Type].check_answer_fn(0, boxes);
  }

  // An addition objective whose answer 0 asks operand 1 with the flags and fields given.
  Operand_t& Asked(uint16_t flags, std::initializer_list<AnswerField_t> fields = {{Whole, 5, 0}}) {
    // The set-up leaves no current objective, so the first call makes one and later calls refill
    // it. The returned operand still holds old data; the caller must set it before judging.
    Objective* obj = current_objective ? current_objective : NewObjective(Addition, 3);
    SetWhole(obj->Operands[0], 1);
    SetAnswerOf(obj, 0, 1, flags, fields);
    return obj->Operands[1];
  }

  struct TextCase {
    const char* typed;
    int result;
  };
  // Each text typed into box 0 alone.
  void ExpectAll(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) EXPECT_EQ(Judge({c.typed}), c.result) << '"' << c.typed << '"';
  }
};

TEST_F(CheckTest, WholeNumberReadsTheLeadingNumber) {
  SetWhole(Asked(kAny), 12);
  ExpectAll({{"12", 0}, {"12abc", 0}, {"  12", 0}, {"13", 2}, {"", 2}, {"abc", 2}, {"-12", 2}});
  SetWhole(current_objective->Operands[1], 0);
  // Text without a number reads as 0, so an empty box is right when the answer is 0, though it was
  // wrong for 12.
  ExpectAll({{"", 0}, {"0", 0}, {"x", 0}, {"1", 2}});
}

TEST_F(CheckTest, FractionByAnswerForm) {
  // None in the first place keeps the numerator in box 1 and the denominator in box 2, which is
  // why the texts below begin with a null.
  const std::initializer_list<AnswerField_t> parts = {{None, 0, 0}, {Numerator, 2, 0}, {Denominator, 2, 0}};
  struct Case {
    uint16_t flags;
    const char* numerator;
    const char* denominator;
    int result;
  };
  // The answer is 3/4. 6/8 has the same value and is accepted, sent back with 4 or refused,
  // depending on the form asked. A denominator of 0 or none at all is simply wrong.
  const Case cases[] = {
      {kAny, "3", "4", 0},    {kAny, "6", "8", 0},    {kAny, "3", "5", 2},
      {kReduce, "3", "4", 0}, {kReduce, "6", "8", 4}, {kReduce, "5", "8", 2},
      {kExact, "3", "4", 0},  {kExact, "6", "8", 2},
      {kAny, "3", "0", 2},    {kAny, "3", "", 2},     {kAny, "", "", 2},
  };
  for (const Case& c : cases) {
    SetFraction(Asked(c.flags, parts), 0, 3, 4);
    EXPECT_EQ(Judge({nullptr, c.numerator, c.denominator}), c.result)
        << c.flags << ": " << c.numerator << "/" << c.denominator;
  }
}

TEST_F(CheckTest, FractionWholePartAskedAlone) {
  // Only the whole part of 1 1/2 is asked, so the typed 1 is compared with that part and not with
  // 1.5.
  SetFraction(Asked(kReduce, {{Whole, 2, 0}}), 1, 1, 2);
  EXPECT_EQ(Judge({"1"}), 0);
  EXPECT_EQ(Judge({"2"}), 2);
  // A whole number typed where the fraction's value is whole: no denominator to read.
  SetFraction(Asked(kReduce, {{Whole, 2, 0}, {Numerator, 2, 0}, {Denominator, 2, 0}}), 2, 0, 1);
  EXPECT_EQ(Judge({"2", "", ""}), 0);
  // A typed denominator of 0 is wrong even beside the right whole number, unlike the empty boxes
  // before it.
  EXPECT_EQ(Judge({"2", "0", "0"}), 2);
  // 1 4/4 equals 2 but is not reduced.
  EXPECT_EQ(Judge({"1", "4", "4"}), 4);
}

// The stored text is what the drawing handlers make of the value.
void StoreDecimalText(Operand_t& op) { decimal_to_string(op.Info.D.Value, op.Info.D.Precision, op.Info.D.ValueStr); }

TEST_F(CheckTest, DecimalByValueOrByText) {
  SetDecimal(Asked(kAny), 0.5f, 1);
  StoreDecimalText(current_objective->Operands[1]);
  ExpectAll({{".5", 0}, {"0.50", 0}, {"0.5", 0}, {"0.6", 2}, {"", 2}});

  SetDecimal(Asked(kExact), 0.5f, 1);
  StoreDecimalText(current_objective->Operands[1]);
  // The exact form compares texts. The zero before the point may be left out, and extra zeros at
  // the end give 4. "00.5" matches neither way and is wrong, although its value is 0.5.
  ExpectAll({{"0.5", 0}, {".5", 0}, {"0.50", 4}, {"0.500", 4}, {"0.6", 2}, {"00.5", 2}});

  SetDecimal(Asked(kExact), 2.25f, 2);
  StoreDecimalText(current_objective->Operands[1]);
  ExpectAll({{"2.25", 0}, {"2.250", 4}, {"2.2", 2}, {"2.205", 2}});
}

TEST_F(CheckTest, PercentComparesWithoutItsSign) {
  Operand_t& op = Asked(kExact);
  SetPercent(op, 12.5f, 1);
  // The text is filled in by hand because nothing has been drawn in this test.
  std::strcpy(op.Info.P.PercentStr, "12.5%");
  // The sign stands outside the answer box, so a typed "%" makes the text differ.
  ExpectAll({{"12.5", 0}, {"12.50", 4}, {"12.6", 2}, {"12.5%", 2}});
  // The stored text must still carry its sign after judging.
  EXPECT_STREQ(op.Info.P.PercentStr, "12.5%");

  Operand_t& whole = Asked(kAny);
  SetPercent(whole, 25.0f, 0);
  std::strcpy(whole.Info.P.PercentStr, "25%");
  ExpectAll({{"25", 0}, {"25.0", 0}, {"24", 2}});
}

TEST_F(CheckTest, YesNoAndComparatorJudgeTheFirstLetterAtOnce) {
  SetAnswer(Asked(kAny), YesNoAnswer, 1);
  // Leading blanks are skipped and the case does not matter. Only the first letter decides, so
  // "yup" is a yes.
  ExpectAll({{"Y", 0}, {" yes", 0}, {"yup", 0}, {"no", 1}, {"", 1}});
  SetAnswer(current_objective->Operands[1], YesNoAnswer, 0);
  ExpectAll({{"N", 0}, {"nope", 0}, {"yes", 1}});

  // -1 stands for "<" and 0 for "=".
  SetAnswer(current_objective->Operands[1], Comparator, -1);
  ExpectAll({{"<", 0}, {" <", 0}, {">", 1}, {"=", 1}});
  SetAnswer(current_objective->Operands[1], Comparator, 0);
  ExpectAll({{"=", 0}, {"<", 1}});
  // A comparator value outside -1..1 matches nothing.
  SetAnswer(current_objective->Operands[1], Comparator, 7);
  ExpectAll({{">", 1}, {"", 1}});
}

TEST_F(CheckTest, OnlyBoxesInUseAreRead) {
  SetWhole(Asked(kAny), 12);
  // Box 0 holds 12 from an earlier problem but is not part of this one.
  box_store[0]->Reset(0, 0, 0, 0, 19, "12", nullptr, -1, -1, -1, -1, -1);
  boxes[0].in_use = 0;
  // Calls the handler directly, because Judge would overwrite box 0. The expected 2 shows that its
  // 12 was not read.
  EXPECT_EQ(ObjectiveTemplates[Addition].check_answer_fn(0, boxes), 2);
}

TEST_F(CheckTest, SlideComparesTheSlidValueWithTheKeptProduct) {
  Objective* obj = NewObjective(DecimalSlideMult, 3);
  // The answer points at operand 3, which keeps the product, while operand 2 holds the value as
  // shown. No box is filled: the two values are compared, with a small tolerance. 1.500004 is
  // 0.000004 away and passes; 1.50002 is 0.00002 away and fails.
  SetAnswerOf(obj, 0, 3, 2, {{Value, 5, 0}});
  SetDecimal(obj->Operands[3], 1.5f, 1);
  const struct {
    float shown;
    int result;
  } cases[] = {{1.5f, 0}, {1.500004f, 0}, {1.499996f, 0}, {1.50002f, 1}, {15.0f, 1}, {0.15f, 1}};
  for (const auto& c : cases) {
    SetDecimal(obj->Operands[2], c.shown, 1);
    EXPECT_EQ(ObjectiveTemplates[DecimalSlideMult].check_answer_fn(0, boxes), c.result) << c.shown;
  }
}

// The limit lies at 0.00001: a difference of 0.0000099 matches and 0.0000101 does not, above or
// below.
TEST(CheckTolerance, BothBoundsExcluded) {
  EXPECT_TRUE(values_match(1.0, 1.0));
  EXPECT_TRUE(values_match(1.0, 1.0 + 0.0000099));
  EXPECT_FALSE(values_match(1.0, 1.0 + 0.0000101));
  EXPECT_FALSE(values_match(1.0, 1.0 - 0.0000101));
}

// The two layout bits drop out and the form bits move down by two: 2 | 4 is 6, and 6 >> 2 = 1; 1 |
// 8 is 9, and 9 >> 2 = 2.
TEST(CheckFlags, TakenFromTheFormBits) {
  EXPECT_EQ(answer_check_flags(1), 0);
  EXPECT_EQ(answer_check_flags(2 | 4), 1);
  EXPECT_EQ(answer_check_flags(1 | 8), 2);
}

}  // namespace
