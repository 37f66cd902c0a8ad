/*
 * Turns a problem record into screen positions and, when asked, draws it in the same pass.
 * LayoutProblem reads the font's measurements into a Metrics, stores the box size in the record,
 * then hands over to the line, column or long-division routine. These compute the same positions
 * whether or not they draw, so measuring and drawing at one place agree. They leave the answer
 * box's right edge and vertical centre in the record for later drawing into the box.
 */
#include "drill/problayout.h"

#include <algorithm>
#include <cstdio>

#include "kit/draw.h"
#include "kit/qmath.h"

namespace {

constexpr int kFaceBackground = 32;

// What every layout takes from the font, and the answer box size.
struct Metrics {
  int H = 0;   // cell height
  int D = 0;   // descent
  int fg = 0;  // foreground colour
  int BW = 0;  // answer box width
  int BH = 0;  // answer box height
};

// The position a problem asks for; an out-of-range blank (a damaged record) is the answer.
int BlankOf(const ProbDef& p) { return p.Blank >= 0 && p.Blank <= 3 ? p.Blank : 0; }

// A non-zero second operator is what marks a third operand; Number[3] itself is not looked at.
bool ThreeOperands(const ProbDef& p) { return p.Operator[1] != 0; }

// A formatted text and its width in the font.
class Text {
 public:
  template <typename... Args>
  Text(Font* font, const char* format, Args... args) {
    // The longest line has three 32-bit numbers of up to 11 characters plus 9 for operators and
    // spaces, so 42 characters fit.
    std::snprintf(buf_, sizeof buf_, format, args...);
    width_ = font->Width(buf_);
  }
  const char* c_str() const { return buf_; }
  int width() const { return width_; }

 private:
  char buf_[80];
  int width_ = 0;
};

long N(const ProbDef& p, int i) { return static_cast<long>(p.Number[i]); }

void Pixel(int x, int y) { rect(x, y, x, y); }

void Outline(const ProbDef& p, const Metrics& m) {
  q_rectangle(kOutline, p.x, p.y - m.BH / 2, p.x - m.BW, p.y + m.BH / 2);
}

Rectangle Result(int x, int y, int w, int h) {
  Rectangle r;
  r.x = static_cast<int16_t>(x);
  r.y = static_cast<int16_t>(y);
  r.w = static_cast<int16_t>(w);
  r.h = static_cast<int16_t>(h);
  return r;
}

Rectangle LineLayout(int x, int y, ProbDef* p, Font* font, const Metrics& m, bool draw,
                     bool drawbox) {
  font->Set(-1, -1, txLEFT, txTOP, -1, -1, -1);
  const char c1 = OperChar(p->Operator[0]);
  const char c2 = OperChar(p->Operator[1]);
  const bool three = ThreeOperands(*p);
  const int blank = BlankOf(*p);
  int width = 0;
  p->y = static_cast<int16_t>(y + m.H / 2);
  auto plot = [&](const Text& t, int tx) {
    if (draw) font->Plot(t.c_str(), tx, y);
  };
  // The answer box follows the text: at x = 10, with text 60 wide and BW 24, its right edge is 94
  // and the total width 84.
  if (blank == 0) {
    const Text t = three ? Text(font, "%ld %c %ld %c %ld = ", N(*p, 1), c1, N(*p, 2), c2, N(*p, 3))
                         : Text(font, "%ld %c %ld = ", N(*p, 1), c1, N(*p, 2));
    plot(t, x);
    p->x = static_cast<int16_t>(x + t.width() + m.BW);
    width = t.width() + m.BW;
  } else if (blank == 1) {
    p->x = static_cast<int16_t>(x + m.BW);
    const Text t = three ? Text(font, " %c %ld %c %ld = %ld", c1, N(*p, 2), c2, N(*p, 3), N(*p, 0))
                         : Text(font, " %c %ld = %ld", c1, N(*p, 2), N(*p, 0));
    plot(t, x + m.BW);
    width = t.width() + m.BW;
  } else {
    const Text first = blank == 2 ? Text(font, "%ld %c ", N(*p, 1), c1)
                                  : Text(font, "%ld %c %ld %c ", N(*p, 1), c1, N(*p, 2), c2);
    plot(first, x);
    // The text is split around the box, and its second part starts at p->x, so the box must be
    // placed first.
    p->x = static_cast<int16_t>(x + first.width() + m.BW);
    const Text rest = blank == 2 && three ? Text(font, " %c %ld = %ld", c2, N(*p, 3), N(*p, 0))
                                          : Text(font, " = %ld", N(*p, 0));
    plot(rest, p->x);
    width = p->x - x + rest.width();
  }
  if (draw && drawbox && blank != 0) Outline(*p, m);
  return Result(x, y, width, m.H);
}

// Works down the rows by their centre line r, H - D apart. With H = 16, D = 3 and two operands,
// the rows stand at y + 7 and y + 20, the rule at y + 28 and the answer at y + 36. A box 13 high
// there ends at y + 42, matching the returned height.
Rectangle ColumnLayout(int x, int y, ProbDef* p, Font* font, const Metrics& m, bool draw,
                       bool drawbox) {
  font->Set(-1, -1, txRIGHT, txMIDDLE, -1, -1, -1);
  const bool three = ThreeOperands(*p);
  const int blank = BlankOf(*p);
  const int operands = three ? 3 : 2;
  int ow = 0;
  for (int i = 1; i <= operands; ++i) ow = std::max(ow, Text(font, "%ld", N(*p, i)).width());
  int cw = std::max({ow, Text(font, "%ld", N(*p, 0)).width(), m.BW});
  // An operand's box may be wider than the printed operands, so the operator is pushed out past
  // the whole column. With operands 24 wide, an answer 32 wide, BW 24 and an operator of 16, cw
  // ends as 48 instead of 40.
  if (blank != 0) ow = cw;
  const int s = Text(font, "%c ", OperChar(p->Operator[0])).width();
  cw = std::max(cw, s + ow);

  const int height = three ? 4 * m.H - 3 * m.D : 3 * m.H - 2 * m.D;
  const int right = x + cw;
  p->x = static_cast<int16_t>(right);
  int r = y + m.H / 2 - 1;
  for (int row = 1; row <= operands; ++row) {
    if (blank == row) {
      p->y = static_cast<int16_t>(r);
    } else if (draw) {
      font->Plot(Text(font, "%ld", N(*p, row)).c_str(), right, r);
    }
    // The first operator stands on the second row unless both operators of a
    // three-operand problem are the same; then the one on the third row serves for both.
    const bool op_row2 = row == 2 && !(three && p->Operator[0] == p->Operator[1]);
    if (draw && (op_row2 || row == 3)) {
      const int op = row == 2 ? p->Operator[0] : p->Operator[1];
      // The trailing space in the text keeps the sign off the operand, as the text ends exactly at
      // right - ow.
      font->Plot(Text(font, "%c ", OperChar(static_cast<int8_t>(op))).c_str(), right - ow, r);
    }
    if (draw && drawbox && blank == row) Outline(*p, m);
    r += m.H - m.D;
  }
  // After the loop r is already one row below the last operand, so the rule goes back up a third
  // of a cell.
  r -= m.H / 3;
  if (draw) {
    q_setcolor(m.fg);
    rect(x, r, right, r);
  }
  r += 2 * m.H / 3 - 2;
  if (blank == 0) {
    p->y = static_cast<int16_t>(r);
  } else if (draw) {
    font->Plot(Text(font, "%ld", N(*p, 0)).c_str(), right, r);
  }
  return Result(x, y, cw, height);
}

// Everything is measured from yb, the baseline shared by divisor and dividend. With H = 16 and D =
// 3, yb is y + 29, the rule y + 16, the quotient's baseline y + 14 and the centre of a quotient
// box y + 8.
Rectangle LongDivision(int x, int y, ProbDef* p, Font* font, const Metrics& m, bool draw) {
  font->Set(-1, -1, txRIGHT, txBASELINE, -1, -1, -1);
  const int H = m.H, D = m.D;
  const int blank = BlankOf(*p);
  const Text divisor(font, "%ld", N(*p, 2));
  const int xd = x + divisor.width();
  const int yb = y + 2 * H - D;
  if (blank == 2) {
    p->x = static_cast<int16_t>(xd);
    p->y = static_cast<int16_t>(yb + D / 2 - H / 2);
  } else if (draw) {
    font->Plot(divisor.c_str(), xd, yb);
  }
  if (draw) {
    // The pixels step right from both ends towards the vertical line, which gives the bracket its
    // curve.
    Pixel(xd + 2, yb);
    Pixel(xd + 2, yb - H + D);
    Pixel(xd + 3, yb - 1);
    Pixel(xd + 3, yb - H + D + 1);
    rect(xd + 4, yb - 2, xd + 4, yb - H + D + 2);
  }
  const int xq = xd + 7;
  const Text dividend(font, "%ld", N(*p, 1));
  int wa = dividend.width();
  if (blank == 1) {
    p->x = static_cast<int16_t>(xq + dividend.width());
    p->y = static_cast<int16_t>(yb - H / 2 + D);
    wa = m.BW;
  } else if (draw) {
    font->Plot(dividend.c_str(), xq + wa, yb);
  }
  if (draw) rect(xq - 4, yb - H + D, xq + wa + 1, yb - H + D);
  if (blank == 0) {
    p->x = static_cast<int16_t>(xq + wa);
    p->y = static_cast<int16_t>(yb - 3 * H / 2 + D);
  } else if (draw) {
    font->Plot(Text(font, "%ld", N(*p, 0)).c_str(), xq + wa, yb - H + 1);
  }
  return Result(x, y, xq + wa - x + 3, 2 * H);
}

}  // namespace

Rectangle LayoutProblem(int x, int y, ProbDef* p, Font* font, int draw, int drawbox) {
  if (p == nullptr || font == nullptr || font->Valid != kFontLoaded) return Result(x, y, 0, 0);
  font->Set(-1, -1, -1, -1, kFaceBackground, -1, -1);
  Metrics m;
  font->GetCell(nullptr, &m.H);
  m.D = font->txhdr.txdescent;
  font->GetColor(&m.fg, nullptr);
  const int w0 = font->Width("0");
  q_setcolor(m.fg);
  m.BH = m.H - m.D;
  // The box has room for MaxDig digits as wide as a 0: three digits of 8 pixels make 24.
  m.BW = p->MaxDig * w0;
  // The size is stored on measuring runs too, so an entry can use the box without the problem
  // having been drawn.
  p->Height = static_cast<int16_t>(m.BH);
  p->Width = static_cast<int16_t>(m.BW);

  if ((p->Orientation & kProbVertical) == 0) {
    return LineLayout(x, y, p, font, m, draw != 0, drawbox != 0);
  }
  // Only a two-number division has a long-division form; a three-operand problem that
  // starts with a division is written in a column like the others.
  if (p->Operator[0] == kMathDiv && !ThreeOperands(*p)) {
    return LongDivision(x, y, p, font, m, draw != 0);
  }
  return ColumnLayout(x, y, p, font, m, draw != 0, drawbox != 0);
}
