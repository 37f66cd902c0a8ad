// Drawing problems: each layout and operand type in the bar's problem rectangles, with
// the places of the operands, the answer boxes and the returned answer place checked
// pixel by pixel (every glyph of the test fonts is a solid block).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "kit/draw.h"
#include "problembar/checkhandlers.h"
#include "problembar/drawhandlers.h"
#include "tests/problembar/bar_fixture.h"

namespace {

using namespace bartest;

// These layout bits share the answer's flags word with the form bits, so a test can ask for kRow |
// 4.
constexpr uint16_t kRow = 1, kColumn = 2;

struct Rect5 {
  int x, y, w, h;
};
constexpr Rect5 kRowArea = {1, 147, 213, 23};     // the bar's horizontal problem rectangle
constexpr Rect5 kColumnArea = {1, 147, 67, 53};   // its vertical one

// What a display handler returns about the answer's place. `align` is the distance from x to the
// line on which operands line up: the right edge of a whole number, the point of a decimal, the
// "%" of a percentage without decimals.
struct AnswerPlace {
  int16_t x = 0, y = 0, align = 0, w = 0, h = 0;
  bool operator==(const AnswerPlace&) const = default;
};

// The test framework prints a place through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& os, const AnswerPlace& p) {
  return os << "(" << p.x << ", " << p.y << ", " << p.align << ", " << p.w << ", " << p.h << ")";
}

class DrawTest : public Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    MakeBoxes();
    // Both tables are filled because the slide tests draw and then judge in the same test.
    install_drawing_fns();
    install_check_answer_fns();
  }

  // Draws answer 0 of the current objective in `area` with the bar's boxes.
  AnswerPlace Draw(const Rect5& area) {
    // Cleared first, so a box found in use afterwards was put there by this drawing.
    for (AnswerBox_t& b : boxes) b.in_use = 0;
    AnswerPlace p;
    ObjectiveTemplates[current_objective->Type].display_fn(
        0, first.get(), second.get(), static_cast<int16_t>(area.x), static_cast<int16_t>(area.y),
        static_cast<int16_t>(area.w), static_cast<int16_t>(area.h), boxes, &p.x, &p.y, &p.align, &p.w, &p.h);
    return p;
  }

  // Box i is in the problem at (x, y, w, h), framed and empty.
  void ExpectBox(int i, int x, int y, int w, int h) {
    SCOPED_TRACE(testing::Message() << "box " << i);
    // Stops here when the box is not in use, as its place and pixels would mean nothing.
    ASSERT_TRUE(boxes[i].in_use);
    const Rect& r = boxes[i].box->hit;
    EXPECT_EQ(r.r.x, x);
    EXPECT_EQ(r.r.y, y);
    EXPECT_EQ(r.r.w, w);
    EXPECT_EQ(r.r.h, h);
    EXPECT_EQ(Pixel(x, y), kLightEdge);
    EXPECT_EQ(Pixel(x + w - 1, y + h - 1), kDarkEdge);
    EXPECT_EQ(Pixel(x + 1, y + 1), kInterior);
    // The full count shows that nothing was drawn over the inside: an 18 x 9 box has 16 * 7 = 112
    // pixels within its frame.
    EXPECT_EQ(CountColour(x, y, w, h, kInterior), (w - 2) * (h - 2));
  }

  // A block of ink of a text: n characters of the first font at (x, y).
  static int Ink(int x, int y, int n) { return CountColour(x, y, n * kFirstW, kFirstH, kInk); }
  // Counts the ink of the whole area, so a stray or missing stroke shows even where no single
  // place is checked.
  static int AllInk(const Rect5& a) { return CountColour(a.x, a.y, a.w, a.h, kInk); }
};

// The ink of one character in the first font, 35 pixels.
constexpr int kChar = kFirstW * kFirstH;

TEST_F(DrawTest, AdditionInARow) {
  Objective* obj = NewObjective(Addition, 3);
  SetWhole(obj->Operands[0], 12);
  SetWhole(obj->Operands[1], 7);
  SetWhole(obj->Operands[2], 19);
  SetAnswerOf(obj, 0, 2, kRow, {{Whole, 3, 0}});
  // 12, a blank, "+", a blank, 7, a blank, "=", a blank, a box of 3 cells + 3: 63 wide.
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{121, 155, 18, 18, 9}));
  // The row is centred: (213 - 63) / 2 = 75, plus the area's left edge 1, gives x 76. Nine cells
  // of 5 pixels come before the box, so it stands at 76 + 45 = 121.
  EXPECT_EQ(Ink(76, 156, 2), 2 * kChar);
  EXPECT_EQ(Ink(91, 155, 1), kChar);   // "+"
  EXPECT_EQ(Ink(101, 156, 1), kChar);  // 7
  EXPECT_EQ(Ink(111, 155, 1), kChar);  // "="
  // The two digits of 12, the "+", the 7 and the "=". The answer itself must not show.
  EXPECT_EQ(AllInk(kRowArea), 5 * kChar);
  ExpectBox(0, 121, 155, 18, 9);
  EXPECT_FALSE(boxes[1].in_use || boxes[2].in_use);
  EXPECT_EQ(boxes[0].box->CurrentLength(), 3);
  EXPECT_EQ(boxes[0].box->GetFont(), first.get());
  EXPECT_EQ(boxes[0].box->InteriorColor(), kInterior);  // the bar's colours stay

  // The correct answer afterwards, in the same place.
  ClearScreen();
  // Takes the place that Draw returned. 19 is 10 pixels wide and ends at the place's right edge,
  // 121 + 18 = 139, so it starts at 129.
  draw_answer_operand(0, first.get(), second.get(), 121, 155, 18, 18, 9);
  EXPECT_EQ(Ink(129, 156, 2), 2 * kChar);
  EXPECT_EQ(AllInk(kRowArea), 2 * kChar);
}

TEST_F(DrawTest, AdditionInAColumn) {
  Objective* obj = NewObjective(Addition, 3);
  SetWhole(obj->Operands[0], 12);
  SetWhole(obj->Operands[1], 7);
  SetWhole(obj->Operands[2], 19);
  SetAnswerOf(obj, 0, 2, kColumn, {{Whole, 3, 0}});
  EXPECT_EQ(Draw(kColumnArea), (AnswerPlace{30, 179, 18, 18, 9}));
  // The box ends at 30 + 18 = 48, so 12 starts at 38 and 7 at 43.
  EXPECT_EQ(Ink(38, 159, 2), 2 * kChar);             // right-aligned over the box
  EXPECT_EQ(Ink(43, 167, 1), kChar);
  EXPECT_EQ(Ink(20, 168, 1), kChar);                 // "+" beside the last addend
  // The rule runs from the "+" at x 20 to the box's right edge at 48, which makes 28 pixels.
  EXPECT_EQ(CountColour(20, 177, 28, 1, kInk), 28);  // the rule
  EXPECT_EQ(AllInk(kColumnArea), 4 * kChar + 28);
  ExpectBox(0, 30, 179, 18, 9);
}

TEST_F(DrawTest, DecimalColumnLinesThePointsUp) {
  Objective* obj = NewObjective(Addition, 3);
  SetDecimal(obj->Operands[0], 2.5f, 1);
  SetDecimal(obj->Operands[1], 13.25f, 2);
  SetDecimal(obj->Operands[2], 15.75f, 2);
  SetAnswerOf(obj, 0, 2, kColumn, {{Value, 5, 0}});
  // The place starts at 27 and its align is 10, so the points stand at x 37. 13.25 has two digits
  // before the point and starts at 27; 2.5 has one and starts at 32.
  EXPECT_EQ(Draw(kColumnArea), (AnswerPlace{27, 179, 10, 25, 9}));
  EXPECT_EQ(Ink(32, 159, 3), 3 * kChar);  // 2.5 with its point at x 37
  // The cell before 2.5, above the 1 of 13.25, must stay empty.
  EXPECT_EQ(Ink(27, 159, 1), 0);
  EXPECT_EQ(Ink(27, 167, 5), 5 * kChar);  // 13.25 with its point at x 37
  ExpectBox(0, 27, 179, 25, 9);
  // Drawing also stores the answer's text, although only a box is shown. The exact check compares
  // against this text later.
  EXPECT_STREQ(obj->Operands[2].Info.D.ValueStr, "15.75");
}

TEST_F(DrawTest, FractionAnswerBoxesOverAndUnderTheBar) {
  Objective* obj = NewObjective(Addition, 3);
  SetFraction(obj->Operands[0], 0, 1, 5);
  SetFraction(obj->Operands[1], 0, 2, 5);
  SetFraction(obj->Operands[2], 0, 3, 5);
  SetAnswerOf(obj, 0, 2, kRow | 4, {{None, 0, 0}, {Numerator, 2, 0}, {Denominator, 2, 0}});
  // The place is 17 rows high: a box of 7 from y 151, the bar at 159 and a box of 7 from 161 to
  // 167.
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{123, 151, 0, 10, 17}));
  // 1/5: numerator and denominator in the small font, centred over a 4-pixel bar.
  EXPECT_EQ(CountColour(83, 151, kSecondW, kSecondH, kInk), kSecondW * kSecondH);
  EXPECT_EQ(CountColour(83, 159, 4, 1, kInk), 4);
  EXPECT_EQ(CountColour(83, 163, kSecondW, kSecondH, kInk), kSecondW * kSecondH);
  EXPECT_FALSE(boxes[0].in_use);
  ExpectBox(1, 125, 151, 8, 7);
  ExpectBox(2, 125, 161, 8, 7);
  EXPECT_EQ(boxes[1].box->GetFont(), second.get());
  EXPECT_EQ(CountColour(125, 159, 8, 1, kInk), 8);  // the answer's bar between the boxes
  // Each fraction shown has two small glyphs of 20 pixels and a bar of 4, so both make 88. The "+"
  // and "=" add 70 and the answer's bar 8.
  EXPECT_EQ(AllInk(kRowArea), 2 * (2 * kSecondW * kSecondH + 4) + 2 * kChar + 8);
}

TEST_F(DrawTest, FractionWithOnlyTheNumeratorAsked) {
  Objective* obj = NewObjective(Reciprocal, 2);
  SetFraction(obj->Operands[0], 0, 2, 3);
  SetFraction(obj->Operands[1], 1, 1, 2);
  SetAnswerOf(obj, 0, 1, kRow, {{None, 0, 0}, {Numerator, 2, 0}, {None, 0, 0}});
  // The align of 5 is the width of the whole number 1, which stands before the fraction.
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{143, 151, 5, 15, 17}));
  EXPECT_EQ(Ink(143, 157, 1), kChar);  // the whole number
  ExpectBox(1, 150, 151, 8, 7);
  EXPECT_FALSE(boxes[0].in_use || boxes[2].in_use);
  EXPECT_EQ(CountColour(150, 159, 8, 1, kInk), 8);
  // The denominator is 4 wide and is centred under the 8-pixel bar: 150 + (8 - 4) / 2 = 152.
  EXPECT_EQ(CountColour(152, 163, kSecondW, kSecondH, kInk), kSecondW * kSecondH);  // the denominator
  // The text has 14 characters, but its two blanks leave no ink, so 12 are counted.
  EXPECT_EQ(Ink(68, 155, 14), 12 * kChar);  // " Reciprocal is"
}

TEST_F(DrawTest, PercentTextsAndAnswerBox) {
  Objective* obj = NewObjective(OfMultiplication, 3);
  SetPercent(obj->Operands[0], 50.0f, 0);
  SetWhole(obj->Operands[1], 20);
  SetWhole(obj->Operands[2], 10);
  SetAnswerOf(obj, 0, 0, kRow, {{Percentage, 3, 0}});
  // The place holds more than the box: 17 pixels of box, a gap of 1 and 5 for the "%" make 23. The
  // align of 18 is where the sign begins.
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{68, 155, 18, 23, 9}));
  ExpectBox(0, 68, 155, 17, 9);
  EXPECT_EQ(Ink(86, 156, 1), kChar);  // "%" behind the box
  EXPECT_STREQ(obj->Operands[0].Info.P.PercentStr, "50%");

  const struct {
    float value;
    int precision;
    const char* text;
  } shown[] = {{25.0f, 0, "25%"}, {12.5f, 1, "12.5%"}, {7.25f, 2, "7.25%"}};
  for (const auto& s : shown) {
    SetPercent(obj->Operands[0], s.value, s.precision);
    int16_t align = 0, w = 0, h = 0;
    // Asking for the size is enough to store the text; nothing has to be drawn.
    OperandTypeNames[Percent].display_size_fn(0, first.get(), second.get(), &align, &w, &h);
    EXPECT_STREQ(obj->Operands[0].Info.P.PercentStr, s.text);
    EXPECT_EQ(w, 5 * static_cast<int>(std::strlen(s.text)));
    // What follows the align is the part from the point on, or from the "%" when there are no
    // decimals. For "12.5%" the width is 25 and the align 10, which leaves 15 for ".5%".
    EXPECT_EQ(w - align, 5 * static_cast<int>(std::strlen(std::strchr(s.text, s.precision ? '.' : '%'))));
  }
}

TEST_F(DrawTest, YesNoAndComparatorGetOneBoxOverTheirPlace) {
  Objective* q = NewObjective(Question, 2);
  SetWhole(q->Operands[0], 12);
  SetAnswer(q->Operands[1], YesNoAnswer, 1);
  SetAnswerOf(q, 0, 1, kRow, {{Answer, 1, 0}});
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{119, 155, 6, 6, 9}));
  ExpectBox(0, 119, 155, 6, 9);
  // Cleared so that the ink counted next belongs to the answer alone and not to the box or the
  // question.
  ClearScreen();
  // "Yes" takes three cells, so the place is given as 15 wide here and not as the 6 of the
  // one-letter box.
  draw_answer_operand(0, first.get(), second.get(), 119, 155, 15, 15, 9);
  EXPECT_EQ(Ink(119, 156, 3), 3 * kChar);  // "Yes"

  // A new objective becomes the current one, so the next Draw shows the comparison and no longer
  // the question.
  Objective* c = NewObjective(Compare, 3);
  SetDecimal(c->Operands[0], 0.5f, 1);
  SetAnswer(c->Operands[1], Comparator, 1);
  SetDecimal(c->Operands[2], 0.25f, 2);
  // The answer is the middle operand, so the box must leave room for 0.25 on its right.
  SetAnswerOf(c, 0, 1, kRow, {{Answer, 1, 0}});
  ClearScreen();
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{102, 155, 6, 6, 9}));
  ExpectBox(0, 102, 155, 6, 9);
  EXPECT_EQ(Ink(72, 156, 3), 3 * kChar);  // 0.5
  EXPECT_EQ(Ink(123, 156, 4), 4 * kChar);  // 0.25
}

TEST_F(DrawTest, LongDivision) {
  Objective* obj = NewObjective(Division, 3);
  SetWhole(obj->Operands[0], 84);
  SetWhole(obj->Operands[1], 4);
  SetWhole(obj->Operands[2], 21);
  SetAnswerOf(obj, 0, 2, kColumn, {{Whole, 2, 0}});
  // The quotient's box stands straight over the dividend: both start at x 107 and are 10 wide.
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{107, 149, 10, 10, 9}));
  EXPECT_EQ(Ink(97, 161, 1), kChar);                  // the divisor
  EXPECT_EQ(Ink(102, 161, 1), kChar);                 // ")"
  EXPECT_EQ(Ink(107, 161, 2), 2 * kChar);             // the dividend
  EXPECT_EQ(CountColour(101, 159, 17, 1, kInk), 17);  // the bracket line
  // The stroke is three pixels high, but its top pixel is part of the line and its bottom one
  // falls on the divisor's glyph at y 161. Only one pixel is new, which is the 1 added to the
  // total.
  EXPECT_EQ(CountColour(101, 159, 1, 3, kInk), 3);
  // The bracket's down-stroke touches the divisor's last column (the test glyphs have no
  // blank columns).
  EXPECT_EQ(AllInk(kRowArea), 4 * kChar + 17 + 1);
  ExpectBox(0, 107, 149, 10, 9);
}

TEST_F(DrawTest, SequenceAsksARandomMember) {
  Objective* obj = NewObjective(Sequence, 5);
  for (int i = 0; i < 5; ++i) SetWhole(obj->Operands[i], 2 * (i + 1));
  // Operand 0 is only a starting value, because drawing a sequence picks the member to ask and
  // writes its number here.
  SetAnswerOf(obj, 0, 0, kRow, {{Whole, 2, 0}});
  std::set<int> asked;
  for (int i = 0; i < 40; ++i) {
    ClearScreen();
    const AnswerPlace p = Draw(kRowArea);
    // Read after Draw, since each drawing may choose another member.
    const int k = obj->AnswerOperand[0].OperandNum;
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 5);
    asked.insert(k);
    // Two digits of 5 pixels and 3 more make a box of 13, even where the hidden member has one
    // digit.
    EXPECT_EQ(p.w, 13);
    ExpectBox(0, p.x, p.y, 13, 9);
    // Four members shown as values (10 has two digits) and four commas.
    EXPECT_EQ(AllInk(kRowArea), (4 + 4 + (k == 4 ? 0 : 1)) * kChar) << k;
  }
  // Forty draws that spread over five members are practically certain to name more than two.
  EXPECT_GT(asked.size(), 2u);
}

TEST_F(DrawTest, OperandsBeyondTheStringsGetBlanks) {
  Objective* obj = NewObjective(Reciprocal, 3);
  for (int i = 0; i < 3; ++i) SetWhole(obj->Operands[i], i + 1);
  SetAnswerOf(obj, 0, -1, kRow, {{None, 0, 0}});  // shown only, operand 0's place returned
  EXPECT_EQ(Draw(kRowArea), (AnswerPlace{55, 156, 5, 5, 7}));
  // The second and third operands start 15 pixels apart: one digit of 5 and two blank cells where
  // this objective type has no text of its own.
  EXPECT_EQ(Ink(140, 156, 1), kChar);
  EXPECT_EQ(Ink(155, 156, 1), kChar);
  EXPECT_FALSE(boxes[0].in_use);
}

TEST_F(DrawTest, ProblemsTooLargeEndTheProgram) {
  Objective* obj = NewObjective(Addition, 3);
  SetWhole(obj->Operands[0], 123456789);
  SetWhole(obj->Operands[1], 123456789);
  SetWhole(obj->Operands[2], 0);
  // The widths add up to 218: two numbers of 9 digits make 90, " + " and " = " make 30, and the
  // box takes 19 * 5 + 3 = 98.
  SetAnswerOf(obj, 0, 2, kRow, {{Whole, 19, 0}});
  // The message goes to stdout, while the exit check matches stderr, so the child process joins
  // the two before drawing.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Draw(kRowArea);
      },
      testing::ExitedWithCode(1), "Error: Width of problem is greater than allowed width \\(218 > 213\\)");
  // With one-digit numbers the width fits, so the column in the low row area is refused for its
  // height alone.
  SetWhole(obj->Operands[0], 1);
  SetWhole(obj->Operands[1], 1);
  SetAnswerOf(obj, 0, 2, kColumn, {{Whole, 1, 0}});
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Draw(kRowArea);
      },
      testing::ExitedWithCode(1), "Error: The height of a problem is greater than allowed height \\(28 > 23\\)");
}

class SlideTest : public DrawTest {
 protected:
  // 1.5 * 100 = 150.0 in a column, the point of 150.0 at its place (`true_start`) or at a
  // random one.
  AnswerPlace Start(bool true_start) {
    // The objective is made once per test; a repeated Start refills the same slot.
    if (obj == nullptr) obj = NewObjective(DecimalSlideMult, 3);
    SetDecimal(obj->Operands[0], 1.5f, 1);
    SetDecimal(obj->Operands[1], 100.0f, 0);
    // Must be set again on each start, because drawing and sliding change the value and precision
    // of operand 2.
    SetDecimal(obj->Operands[2], 150.0f, 1);
    SetAnswerOf(obj, 0, true_start ? -3 : 3, kColumn, {{Value, 5, 0}});
    return Draw(kColumnArea);
  }
  int Check() { return ObjectiveTemplates[DecimalSlideMult].check_answer_fn(0, boxes); }
  // The left edge of the caret.
  static int CaretX() {
    // Looks along one row through the caret for its colour, 14, and gives -1 when no caret is
    // drawn.
    for (int x = 0; x < 320; ++x) {
      if (Pixel(x, 190) == 14) return x;
    }
    return -1;
  }
  void Slide(const AnswerPlace& p, int direction) {
    slide_decimal_point(direction, first.get(), second.get(), p.x, p.y, p.w, p.h);
  }

  Objective* obj = nullptr;
};

TEST_F(SlideTest, CaretFollowsThePointAndStopsAtTheEnds) {
  const AnswerPlace p = Start(true);
  EXPECT_EQ(p, (AnswerPlace{25, 180, 17, 30, 15}));
  // The negative number stays as it was after drawing, while the product is kept in operand 3.
  EXPECT_EQ(obj->AnswerOperand[0].OperandNum, -3);
  EXPECT_EQ(obj->AnswerOperand[0].AnswerFields[0].num_answer_digits, 5);
  // The test never sets operand 3: drawing copies the correct product there before the point can
  // move.
  EXPECT_FLOAT_EQ(obj->Operands[3].Info.D.Value, 150.0f);
  EXPECT_EQ(Ink(37, 160, 3), 3 * kChar);  // 1.5 and 100 right-aligned
  EXPECT_EQ(Ink(37, 168, 3), 3 * kChar);
  EXPECT_EQ(Ink(28, 180, 5), 5 * kChar);  // 150.0
  // The point of 150.0 is the fourth character, at 28 + 3 * 5 = 43, and the caret starts one pixel
  // to its left.
  EXPECT_EQ(CaretX(), 42);
  EXPECT_EQ(Check(), 0);

  // The steps build on each other, so their order matters. Going right from 150.0 gives 1500. with
  // precision 0, and a second step right changes nothing. Going left ends at .1500 with precision
  // 4. Each move shifts the caret by one cell, and only precision 1 is right.
  const struct {
    int direction;
    int precision;
    int caret;
    int result;
  } steps[] = {{+1, 0, 47, 1}, {+1, 0, 47, 1}, {-1, 1, 42, 0}, {-1, 2, 37, 1},
               {-1, 3, 32, 1}, {-1, 4, 27, 1}, {-1, 4, 27, 1}, {+1, 3, 32, 1}};
  for (const auto& s : steps) {
    Slide(p, s.direction);
    EXPECT_EQ(obj->Operands[2].Info.D.Precision, s.precision);
    EXPECT_EQ(CaretX(), s.caret) << s.precision;
    EXPECT_EQ(Ink(28, 180, 5), 5 * kChar) << s.precision;  // always five characters
    EXPECT_EQ(Check(), s.result) << s.precision;
  }
}

TEST_F(SlideTest, RandomStartKeepsTheCorrectValue) {
  std::set<int> starts;
  for (int i = 0; i < 30; ++i) {
    ClearScreen();
    Start(false);
    EXPECT_EQ(obj->AnswerOperand[0].OperandNum, 3);
    EXPECT_FLOAT_EQ(obj->Operands[3].Info.D.Value, 150.0f);
    const int n = obj->Operands[2].Info.D.Precision;
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 5);
    starts.insert(n);
    float shown = obj->Operands[2].Info.D.Value;
    // Undoes the shift to get the product back. With n = 3 the value shown is 1.500, and two
    // multiplications by 10 give 150. With n = 0 it is 1500, and the second loop divides once.
    for (int k = 1; k < n; ++k) shown *= 10.0f;
    for (int k = n; k < 1; ++k) shown /= 10.0f;
    EXPECT_NEAR(shown, 150.0f, 0.001f);
    // 150.0 has one decimal, so only a start with precision 1 is already right.
    EXPECT_EQ(Check(), n == 1 ? 0 : 1);
  }
  // The start must really vary: thirty draws over five places should give more than two of them.
  EXPECT_GT(starts.size(), 2u);
}

}  // namespace
