// Laying out drill problems, pixel by pixel: the line, the column and the long division,
// the answer box each leaves in the ProbDef, and the outline of an operand's box. The
// font is 6 pixels a character, cell height 8 with a descent of 2: box height 6, rows of
// a column 6 apart. Every problem is placed at (10, 20).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drill/problayout.h"
#include "kit/draw.h"
#include "tests/drill_screen/drill_screen_fixture.h"

namespace {

using drilltest::Prob;
using drilltest::Snapshot;

constexpr int kX = 10, kY = 20;
// Horizontal and vertical alignment number their values separately: 4 is right for the first and
// centre for the second.
constexpr int kLeft = 1, kCentre = 4, kRight = 4, kTop = 8, kBaseline = 2;

class LayoutTest : public drilltest::DrillScreen {
 protected:
  // Both corners are included, so equal corners draw a single pixel, as the division bracket
  // needs.
  void Line(int x1, int y1, int x2, int y2) {
    q_setcolor(drilltest::kInk);
    rect(x1, y1, x2, y2);
  }
  // Takes a box as ProbDef holds it, by right edge and vertical centre. Right 16, centre 24 and
  // width 6 give the corners (16, 21) and (10, 27).
  void Outline(int right, int centre, int width) {
    q_setcolor(drilltest::kInk);
    q_rectangle(kOutline, right, centre - 3, right - width, centre + 3);
  }
};

void ExpectRect(const Rectangle& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.w, w);
  EXPECT_EQ(r.h, h);
}

TEST_F(LayoutTest, LineWithTheAnswerBlankPutsTheBoxAfterTheText) {
  ProbDef p = Prob(19, 12, kMathAdd, 7);
  const std::vector<uint8_t> blank_screen = Snapshot();
  const Rectangle measured = LayoutProblem(kX, kY, &p, &font, 0, 1);
  EXPECT_EQ(Snapshot(), blank_screen) << "measuring draws nothing";
  // Nine characters of 6 pixels make 54 and the two-digit box adds 12, hence 66; the drawing call
  // below must return the same rectangle.
  ExpectRect(measured, kX, kY, 66, 8);

  const Rectangle r = LayoutProblem(kX, kY, &p, &font, 1, 1);
  ExpectRect(r, kX, kY, 66, 8);
  EXPECT_EQ(p.x, 76);  // 10 + the width of "12 + 7 = " + two digits
  EXPECT_EQ(p.y, 24);
  EXPECT_EQ(p.Width, 12);
  EXPECT_EQ(p.Height, 6);
  // The text with its trailing blank, and no outline around the answer's box.
  ExpectScreen([&] { Text("12 + 7 = ", kX, kY, kLeft, kTop); });
}

TEST_F(LayoutTest, LineWithAnOperandBlankSplitsTheTextAroundAnOutlinedBox) {
  struct Case {
    int blank;
    int box_x;
    std::vector<std::pair<std::string, int>> texts;
  };
  // The text after the box starts at the box's right edge. For blank 2, "2 + " ends at 10 + 24 =
  // 34, the 6-pixel box reaches 40, and the nine characters left end at 94, which is 10 + 84.
  const Case cases[] = {
      {1, 16, {{" + 3 ` 4 = 14", 16}}},
      {2, 40, {{"2 + ", 10}, {" ` 4 = 14", 40}}},
      {3, 64, {{"2 + 3 ` ", 10}, {" = 14", 64}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("blank " + std::to_string(c.blank));
    drilltest::ClearScreen(0);
    ProbDef p = Prob(14, 2, kMathAdd, 3, kMathMul, 4, c.blank, kProbHorizontal, 1);
    ExpectRect(LayoutProblem(kX, kY, &p, &font, 1, 1), kX, kY, 84, 8);
    EXPECT_EQ(p.x, c.box_x);
    EXPECT_EQ(p.y, 24);
    ExpectScreen([&] {
      for (const auto& t : c.texts) Text(t.first.c_str(), t.second, kY, kLeft, kTop);
      // The outline shares its right column with the text that follows the box, so it is drawn
      // last to stay whole.
      Outline(c.box_x, 24, 6);
    });
  }
}

TEST_F(LayoutTest, ColumnRightAlignsTheNumbersOverARule) {
  ProbDef p = Prob(19, 12, kMathAdd, 7, 0, 0, 0, kProbVertical);
  // Two digits and the two-character operator make 24. The rule lies 4 below the centre of the
  // last row, and the answer's centre 3 below the rule.
  ExpectRect(LayoutProblem(kX, kY, &p, &font, 1, 1), kX, kY, 24, 20);
  EXPECT_EQ(p.x, 34);
  EXPECT_EQ(p.y, 36);
  // Cells are 8 rows high but stand 6 apart, so neighbours overlap and the order of the plots can
  // change the picture.
  ExpectScreen([&] {
    Text("12", 34, 23, kRight, kCentre);
    Text("7", 34, 29, kRight, kCentre);
    Text("+ ", 22, 29, kRight, kCentre);
    Line(10, 33, 34, 33);
  });
}

TEST_F(LayoutTest, ColumnOfThreeOperandsShowsARepeatedOperatorOnce) {
  {
    SCOPED_TRACE("3 + 4 + 5");
    ProbDef p = Prob(12, 3, kMathAdd, 4, kMathAdd, 5, 0, kProbVertical);
    ExpectRect(LayoutProblem(kX, kY, &p, &font, 1, 0), kX, kY, 18, 26);
    EXPECT_EQ(p.x, 28);
    EXPECT_EQ(p.y, 42);
    ExpectScreen([&] {
      Text("3", 28, 23, kRight, kCentre);
      Text("4", 28, 29, kRight, kCentre);
      Text("5", 28, 35, kRight, kCentre);
      // One sign beside the last operand serves for both equal operators; 3 + 4 - 5 below needs a
      // sign on each row.
      Text("+ ", 22, 35, kRight, kCentre);
      Line(10, 39, 28, 39);
    });
  }
  {
    SCOPED_TRACE("3 + 4 - 5");
    drilltest::ClearScreen(0);
    ProbDef p = Prob(2, 3, kMathAdd, 4, kMathSub, 5, 0, kProbVertical);
    LayoutProblem(kX, kY, &p, &font, 1, 0);
    ExpectScreen([&] {
      Text("3", 28, 23, kRight, kCentre);
      Text("4", 28, 29, kRight, kCentre);
      Text("+ ", 22, 29, kRight, kCentre);
      Text("5", 28, 35, kRight, kCentre);
      Text("- ", 22, 35, kRight, kCentre);
      Line(10, 39, 28, 39);
    });
  }
}

TEST_F(LayoutTest, ColumnWithAnOperandBlankPutsTheOperatorLeftOfTheFullWidth) {
  // A five-digit box: with the answer blank the operator stands by the operand...
  ProbDef answer = Prob(3, 1, kMathAdd, 2, 0, 0, 0, kProbVertical, 5);
  // The 30-pixel answer box is wider than operator and operand together, 12 + 6, so it alone sets
  // the width.
  ExpectRect(LayoutProblem(kX, kY, &answer, &font, 1, 1), kX, kY, 30, 20);
  ExpectScreen([&] {
    Text("1", 40, 23, kRight, kCentre);
    Text("2", 40, 29, kRight, kCentre);
    Text("+ ", 34, 29, kRight, kCentre);
    Line(10, 33, 40, 33);
  });
  // ...with an operand blank it stands left of the whole box, which is outlined.
  drilltest::ClearScreen(0);
  ProbDef operand = Prob(3, 1, kMathAdd, 2, 0, 0, 2, kProbVertical, 5);
  // The operator now needs its own 12 pixels beside the 30 of the box, which moves the right edge
  // from 40 to 52.
  ExpectRect(LayoutProblem(kX, kY, &operand, &font, 1, 1), kX, kY, 42, 20);
  EXPECT_EQ(operand.x, 52);
  EXPECT_EQ(operand.y, 29);
  ExpectScreen([&] {
    Text("1", 52, 23, kRight, kCentre);
    Text("+ ", 22, 29, kRight, kCentre);
    Outline(52, 29, 30);
    Line(10, 33, 52, 33);
    Text("3", 52, 36, kRight, kCentre);
  });
}

TEST_F(LayoutTest, LongDivisionPutsTheDividendUnderTheBarAndTheQuotientAbove) {
  struct Case {
    int blank;
    int maxdig;
    int box_x, box_y;
    int width;
  };
  const Case cases[] = {
      {0, 2, 35, 24, 28},
      {1, 3, 35, 32, 34},  // the box is three digits wide: the bar and quotient move on
      {2, 2, 16, 31, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("blank " + std::to_string(c.blank));
    drilltest::ClearScreen(0);
    ProbDef p = Prob(21, 84, kMathDiv, 4, 0, 0, c.blank, kProbVertical, c.maxdig);
    ExpectRect(LayoutProblem(kX, kY, &p, &font, 1, 1), kX, kY, c.width, 16);
    EXPECT_EQ(p.x, c.box_x);
    EXPECT_EQ(p.y, c.box_y);
    // Width of the dividend's place, which starts at x 23: three reserved digits take 18, the text
    // "84" takes 12. The quotient's right edge and the end of the bar follow from it: 41 and 42
    // with 18, 35 and 36 with 12.
    const int wa = c.blank == 1 ? 18 : 12;
    ExpectScreen([&] {
      if (c.blank != 2) Text("4", 16, 34, kRight, kBaseline);
      // The bracket is built from single pixels and one short line, bulging from x 18 at both ends
      // to x 20 over rows 30 to 32.
      Line(18, 34, 18, 34);
      Line(18, 28, 18, 28);
      Line(19, 33, 19, 33);
      Line(19, 29, 19, 29);
      Line(20, 32, 20, 30);
      if (c.blank != 1) Text("84", 35, 34, kRight, kBaseline);
      Line(19, 28, 23 + wa + 1, 28);
      if (c.blank != 0) Text("21", 23 + wa, 27, kRight, kBaseline);
    });
  }
}

TEST_F(LayoutTest, ThreeOperandsStartingWithADivisionAreAColumnNotALongDivision) {
  ProbDef p = Prob(7, 8, kMathDiv, 2, kMathAdd, 3, 0, kProbVertical, 1);
  // The third operand rules out the bracket, and the size is that of 3 + 4 + 5.
  ExpectRect(LayoutProblem(kX, kY, &p, &font, 1, 0), kX, kY, 18, 26);
  EXPECT_EQ(p.x, 28);
  EXPECT_EQ(p.y, 42);
  ExpectScreen([&] {
    Text("8", 28, 23, kRight, kCentre);
    Text("2", 28, 29, kRight, kCentre);
    Text("~ ", 22, 29, kRight, kCentre);
    Text("3", 28, 35, kRight, kCentre);
    Text("+ ", 22, 35, kRight, kCentre);
    Line(10, 39, 28, 39);
  });
}

TEST_F(LayoutTest, AFontThatIsNotLoadedLaysOutNothing) {
  Font empty;
  ProbDef p = Prob(19, 12, kMathAdd, 7);
  const ProbDef before = p;
  // The rectangle keeps the requested position but has no size, and p must stay untouched, its box
  // fields included.
  ExpectRect(LayoutProblem(kX, kY, &p, &empty, 1, 1), kX, kY, 0, 0);
  EXPECT_EQ(p, before);
  ExpectScreen([] {});
}

}  // namespace
