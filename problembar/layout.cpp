/*
 * Places the operands of current_objective inside the rectangle given in a LayoutCall. Each layout
 * first works out which operand is asked, then measures the operands through the type table, stops
 * the program if the block is too large, centres it and draws. Measuring and drawing must agree on
 * which operand has boxes, because boxes and plain values can differ in size. While drawing, the
 * asked operand's position and size are written through the call's pointers, so the caller learns
 * where the answer goes.
 */
#include "problembar/layout.h"

#include <algorithm>
#include <cstdio>

#include "kit/draw.h"
#include "kit/font.h"
#include "objective/fdpdata.h"
#include "platform/dos/process.h"
#include "problembar/operanddraw.h"

namespace probdraw {

namespace {

// The geometry of one operand.
struct Place {
  // align is the distance from the left edge to the point where numbers line up; w - align is the
  // part behind it.
  int16_t align = 0, w = 0, h = 0;
};

// Which operand gets the boxes and which one's place is returned.
struct Asked {
  int boxes = -1;  // the operand drawn with answer boxes, or -1
  int place = -1;  // the operand whose place is returned
  AnswerField_t* fields = nullptr;
};

// An operand number of 2 gives boxes and place 2. A negative one, such as -1, gives place 0 and no
// boxes: the operand is drawn as a value but its place is still reported.
Asked AskedOf(const LayoutCall& c) {
  Asked a;
  Objective* obj = current_objective;
  if (obj == nullptr || c.answer < 0 || c.answer >= kMaxAnswers) return a;
  Answer_t& ans = obj->AnswerOperand[c.answer];
  a.fields = ans.AnswerFields;
  if (ans.OperandNum >= 0) {
    a.boxes = a.place = ans.OperandNum;
  } else {
    a.place = -(ans.OperandNum + 1);
  }
  return a;
}

// Clamped, because the layouts use the count to fill arrays of kMaxOperands places.
int OperandCount() {
  const Objective* obj = current_objective;
  return obj == nullptr ? 0 : std::clamp<int>(obj->NumOperands, 0, kMaxOperands);
}

// Null for a missing operand or a type outside the table; such an operand measures zero and draws
// nothing.
const OperandTypeName_t* TypeRow(int i) {
  const Operand_t* op = OperandAt(i);
  if (op == nullptr || op->Type < WholeNumber || op->Type > Comparator) return nullptr;
  return &OperandTypeNames[op->Type];
}

// Chooses between answer and display function by the same test as Draw. Without a function the
// place stays zero.
Place Measure(const LayoutCall& c, const Asked& a, int i) {
  Place p;
  const OperandTypeName_t* row = TypeRow(i);
  if (row == nullptr) return p;
  const auto n = static_cast<int16_t>(i);
  if (i == a.boxes) {
    if (row->answer_size_fn) row->answer_size_fn(n, c.first, c.second, a.fields, &p.align, &p.w, &p.h);
  } else if (row->display_size_fn) {
    row->display_size_fn(n, c.first, c.second, &p.align, &p.w, &p.h);
  }
  return p;
}

void Draw(const LayoutCall& c, const Asked& a, int i, int x, int y, const Place& p) {
  const OperandTypeName_t* row = TypeRow(i);
  const auto n = static_cast<int16_t>(i);
  const auto px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
  if (row != nullptr) {
    if (i == a.boxes) {
      if (row->answer_fn) row->answer_fn(n, c.first, c.second, px, py, p.align, p.w, p.h, a.fields, c.boxes);
    } else if (row->display_fn) {
      row->display_fn(n, c.first, c.second, px, py, p.align, p.w, p.h);
    }
  }
  // Reported even if nothing was drawn for the operand. If the asked index is not among those
  // drawn, the caller's variables keep their old values.
  if (i == a.place) {
    *c.ax = px;
    *c.ay = py;
    *c.aalign = p.align;
    *c.aw = p.w;
    *c.ah = p.h;
  }
}

// The message must be a format with two %d. It is flushed before the exit so that it is not lost
// in the buffer.
[[noreturn]] void TooLarge(const char* message, int value, int limit) {
  std::printf(message, value, limit);
  std::fflush(stdout);
  dos::exit(1);
}

void CheckColumnFits(const LayoutCall& c, int width, int height) {
  if (width > c.w) TooLarge("Error: The width of a problem is greater than allowed width (%d > %d)\n", width, c.w);
  if (height > c.h) {
    TooLarge("Error: The height of a problem is greater than allowed height (%d > %d)\n", height, c.h);
  }
}

}  // namespace

void HorizontalLayout(const LayoutCall& c, const char* const* strings, int count) {
  Font* f = c.first;
  const Asked a = AskedOf(c);
  const int n = OperandCount();
  if (n == 0) return;
  Place p[kMaxOperands];
  // Guards against reading past the given strings; a missing one still leaves its two blanks.
  auto string_at = [&](int i) { return i < count ? strings[i] : ""; };
  const int blank = f->Width(' ');
  int total = 0, height = 0;
  for (int i = 0; i < n; ++i) {
    p[i] = Measure(c, a, i);
    total += p[i].w;
    height = std::max<int>(height, p[i].h);
  }
  // Each gap is a string with a blank on both sides. Three operands of 20 with blanks and strings
  // of 8 need 60 + 2 * 24 = 108.
  for (int i = 0; i < n - 1; ++i) total += 2 * blank + f->Width(string_at(i));
  if (total > c.w) TooLarge("Error: Width of problem is greater than allowed width (%d > %d)\n", total, c.w);
  if (height > c.h) TooLarge("Error: Height of problem is greater than allowed height (%d > %d)\n", height, c.h);

  const int top = c.y + (c.h - height) / 2 + 1;
  const int text_y = c.y + (c.h - f->CellHeight()) / 2;
  int x = c.x + (c.w - total) / 2;
  for (int i = 0; i < n; ++i) {
    // All operands get the height of the tallest, so they share one band; the place reported for
    // the asked one has this height too.
    p[i].h = static_cast<int16_t>(height);
    Draw(c, a, i, x, top, p[i]);
    if (i == n - 1) break;
    const char* s = string_at(i);
    f->Plot(s, x + p[i].w + blank, text_y);
    // Must advance by exactly what was added to total above, or the row is no longer centred.
    x += p[i].w + blank + f->Width(s) + blank;
  }
}

void VerticalLayout(const LayoutCall& c, const char* op, bool decimal) {
  Font* f = c.first;
  const Asked a = AskedOf(c);
  const int n = OperandCount();
  if (n == 0) return;
  Place p[kMaxOperands];
  for (int i = 0; i < n; ++i) p[i] = Measure(c, a, i);

  int column = 0;
  // Widest front plus widest back. With 8-pixel digits and point, "12.5" has 16 + 16 and "3.25"
  // has 8 + 24, so the column is 16 + 24 = 40 and both points stand at 16.
  if (decimal) {
    int front = 0, back = 0;
    for (int i = 0; i < n; ++i) {
      front = std::max<int>(front, p[i].align);
      back = std::max<int>(back, p[i].w - p[i].align);
    }
    column = front + back;
    for (int i = 0; i < n; ++i) {
      p[i].align = static_cast<int16_t>(front);
      p[i].w = static_cast<int16_t>(column);
    }
  } else {
    for (int i = 0; i < n; ++i) column = std::max<int>(column, p[i].w);
    for (int i = 0; i < n; ++i) {
      // Moves the line-up point by the padding on the left: width 20 and align 5 in a column of 50
      // give 35. It needs the old width, so it comes before w is replaced.
      p[i].align = static_cast<int16_t>(p[i].align + column - p[i].w);
      p[i].w = static_cast<int16_t>(column);
    }
  }
  const int blank = f->Width(' ');
  const int op_w = f->Width(op);
  const int block_w = op_w + blank + column;
  int block_h = n + 2;
  for (int i = 0; i < n; ++i) block_h += p[i].h;
  CheckColumnFits(c, block_w, block_h);

  // The right edge of the centred block less the column. With a rectangle of 200, a block of 100
  // and a column of 70 this is 150 - 70 = 80, and the operator starts at 50, level with the rule.
  const int col_x = c.x + (c.w + block_w) / 2 - column;
  int top = c.y + (c.h - block_h) / 2;
  // The last operand is the result and waits until the rule is drawn.
  for (int i = 0; i < n - 1; ++i) {
    Draw(c, a, i, col_x, top, p[i]);
    top += p[i].h + 1;
  }
  // top has already moved past the last term, so subtracting the cell height sets the operator
  // beside that term.
  f->Plot(op, col_x - op_w - blank, top - f->CellHeight());
  const int rule_x = c.x + (c.w - block_w) / 2;
  HLine(rule_x, rule_x + block_w - 1, top + 2);
  top += 4;
  Draw(c, a, n - 1, col_x, top, p[n - 1]);
}

void LongDivisionLayout(const LayoutCall& c) {
  Font* f = c.first;
  const Asked a = AskedOf(c);
  // Operand 0 is the dividend, 1 the divisor and 2 the quotient; with fewer nothing is drawn.
  if (OperandCount() < 3) return;
  Place p[3];
  int r[3];
  const int dot = f->Width('.');
  for (int i = 0; i < 3; ++i) {
    p[i] = Measure(c, a, i);
    r[i] = p[i].w - p[i].align;
    // Leaves the width of the digits behind the point, without the point; it is 0 for a number
    // that has none.
    if (r[i] > 0) r[i] -= dot;
  }
  const int quotient_front = p[0].align + r[1] + r[2] + ((r[0] > 0 || r[2] > 0) ? dot : 0);
  const int total = p[1].w + 5 + std::max<int>(quotient_front, p[0].w);
  // Lines the quotient's point up over the dividend's.
  const int shift = r[1] + p[0].align - p[2].align + ((r[2] == 0 && r[0] != 0) ? dot : 0);
  // Widening align and w together moves the quotient right while it is still drawn from the
  // dividend's left edge.
  p[2].align = static_cast<int16_t>(p[2].align + shift);
  p[2].w = static_cast<int16_t>(p[2].w + shift);
  const int block_h = p[2].h + p[0].h + 3;
  CheckColumnFits(c, total, block_h);

  int x0 = c.x + (c.w - total) / 2;
  // Divisor and dividend are set by their bottom edges, so they stand level even if their heights
  // differ.
  const int bottom = c.y + (c.h + block_h) / 2;
  Draw(c, a, 1, x0, bottom - p[1].h, p[1]);
  x0 += p[1].w + 5;
  Draw(c, a, 0, x0, bottom - p[0].h, p[0]);
  const int quotient_top = c.y + (c.h - block_h) / 2;
  Draw(c, a, 2, x0, quotient_top, p[2]);

  if (a.boxes == 2 && a.place == 2) {
    // The boxes of an asked quotient may reach further left than the quotient's text.
    const int wanted = f->CellWidth() * (a.fields ? a.fields[0].num_answer_digits : 0);
    // Widens to the left only: four digits of 8 against a width of 20 give 12, so ax drops by 12,
    // width and align grow by 12 and the right edge stays.
    const int diff = *c.aw < wanted ? wanted - *c.aw : 0;
    *c.ax = static_cast<int16_t>(*c.ax - diff);
    *c.aalign = static_cast<int16_t>(*c.aalign + diff);
    *c.aw = static_cast<int16_t>(*c.aw + diff);
    if (get_operand_value(OperandAt(0)) == 0.0f) {
      *c.aalign = static_cast<int16_t>(p[0].w + diff - (dot + 1) * r[2]);
    }
  }

  // One line below the quotient. The block height leaves 3 between the two numbers, so the
  // dividend's top, like the ")" below, is at b + 2.
  const int b = quotient_top + p[2].h + 1;
  const int e = f->Width(')');
  HLine(x0 - e - 1, x0 + p[0].w, b);
  // A vertical stroke, as both x values are the same; it joins the line to the top of the ")".
  rect(x0 - e - 1, b, x0 - e - 1, b + 2);
  f->Plot(')', x0 - e, b + 2);
}

}  // namespace probdraw
