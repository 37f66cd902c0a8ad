/*
 * Measures and draws one operand of the current objective, as its value or with answer boxes,
 * through a table of four functions per operand type. The size functions report width, height and
 * an align offset from the place's left edge; the draw functions take these back, so operands
 * given a common align line up in a column. Whole numbers and words align on their right edge,
 * decimals and percents on the point, fractions on the end of the whole part. The display
 * functions format the value again when they draw, so they need no earlier size call.
 */
#include "problembar/operanddraw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/draw.h"
#include "kit/font.h"
#include "problembar/answerbox.h"
#include "problembar/numbertext.h"
#include "problembar/stringbox.h"

namespace probdraw {

// Yields null without a current objective or for an index out of range. The handlers that look up
// an operand then return 0 at once, and the size functions among them leave their output
// parameters as the caller had them.
Operand_t* OperandAt(int n) {
  if (current_objective == nullptr || n < 0 || n >= kMaxOperands) return nullptr;
  return &current_objective->Operands[n];
}

void PlotText(Font* font, const char* text, int x, int y) {
  if (font != nullptr) font->Plot(text, x, y);
}

// The edge is exclusive: a text 12 pixels wide with `right` at 50 starts at 38 and its last column
// is 49.
void PlotRight(Font* font, const char* text, int right, int y) {
  if (font != nullptr) font->Plot(text, right - font->Width(text), y);
}

// A rectangle whose two corners share one row, so it is one pixel high and both end columns are
// drawn.
void HLine(int x1, int x2, int y) { rect(x1, y, x2, y); }

void FillPlace(int x, int y, int w, int h, int colour) {
  // The corners given to rect are inclusive, x to x + w - 1, so an empty size would turn into a
  // rectangle reaching backwards from x.
  if (w <= 0 || h <= 0) return;
  const int saved = q_getcolor();
  q_setcolor(colour);
  rect(x, y, x + w - 1, y + h - 1);
  q_setcolor(saved);
}

// Does nothing when the bar has no box for this index. The in_use mark set here is what the bar
// later goes by when it adds boxes to its input group and takes them out again, so a box placed in
// another way would get no input.
void UseBox(AnswerBox_t* boxes, int i, int x, int y, int w, int h, int digits, Font* font) {
  if (boxes == nullptr || boxes[i].box == nullptr) return;
  boxes[i].in_use = 1;
  // The five -1 arguments stand where the bar's constructor passes its font, cursor, interior and
  // edge colours.
  boxes[i].box->Reset(x, y, w, h, digits, nullptr, font, -1, -1, -1, -1, -1);
  boxes[i].box->DisplayBox();
}

int DecimalText(float value, int32_t precision, char* text) {
  // Just the low 16 bits of the precision count, taken as signed: 0xFFFF becomes -1, which keeps
  // the printed text uncut. `text` must hold kNumberTextSize bytes.
  return decimal_to_string(value, static_cast<int16_t>(precision & 0xFFFF), text);
}

namespace {

// Room for the longest 32-bit number, "-2147483648" with 11 characters, and its terminator.
constexpr int kLongText = 12;

int CellW(Font* f) { return f ? f->CellWidth() : 0; }
int CellH(Font* f) { return f ? f->CellHeight() : 0; }
int TextW(Font* f, const char* t) { return f ? f->Width(t) : 0; }

// The number of characters asked for in entry i; without entries it is 0, which makes the box as
// narrow as its fixed margin.
int Digits(const AnswerField_t* fields, int i) { return fields ? fields[i].num_answer_digits : 0; }

void LongText(int32_t v, char* text) { std::snprintf(text, kLongText, "%ld", static_cast<long>(v)); }

// Keeps a number's text in one of the operand's short text fields (cut to fit).
void Keep(char (&field)[6], const char* text) {
  // The field holds five characters and a terminator, so "123456" is kept as "12345". The drawing
  // uses the caller's full text, not this copy, so the cut does not show on the screen.
  size_t n = std::strlen(text);
  if (n > sizeof field - 1) n = sizeof field - 1;
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// --- Whole numbers ---------------------------------------------------------------------

int WholeDisplaySize(int16_t oper, Font* f, Font*, int16_t* align, int16_t* w, int16_t* h) {
  const Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  char t[kLongText];
  LongText(op->Info.F.Whole, t);
  *align = *w = static_cast<int16_t>(TextW(f, t));
  *h = static_cast<int16_t>(CellH(f));
  return 0;
}

// The number ends at x + align, not at x + w, so a layout can pass a wider align than the measured
// one to line up the units of several numbers. Spare height is split evenly above and below.
int WholeDisplay(int16_t oper, Font* f, Font*, int16_t x, int16_t y, int16_t align, int16_t,
                 int16_t h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  char t[kLongText];
  LongText(op->Info.F.Whole, t);
  Keep(op->Info.F.WholeStr, t);
  PlotRight(f, t, x + align, y + (h - CellH(f)) / 2);
  return 0;
}

// Three digits in a font with cells 6 wide need 3 * 6 + 3 = 21 pixels. The operand itself is not
// looked at, so the size does not depend on the value.
int WholeAnswerSize(int16_t, Font* f, Font*, AnswerField_t* fields, int16_t* align, int16_t* w,
                    int16_t* h) {
  *align = *w = static_cast<int16_t>(CellW(f) * Digits(fields, 0) + 3);
  *h = static_cast<int16_t>(CellH(f) + 2);
  return 0;
}

int WholeAnswer(int16_t, Font* f, Font*, int16_t x, int16_t y, int16_t, int16_t w, int16_t h,
                AnswerField_t* fields, AnswerBox_t* boxes) {
  // The box takes the whole measured place, so align has no part in it.
  UseBox(boxes, 0, x, y, w, h, Digits(fields, 0), f);
  return 0;
}

// --- Fractions -------------------------------------------------------------------------

// Which answer entry asks for each part of a fraction (whole, numerator, denominator): an
// entry named after a part asks for that part; any other entry in use asks for the part of
// its index, as the entries are laid out by part.
struct FractionParts {
  // Indexed 0 whole, 1 numerator, 2 denominator; a null entry means that the part is shown rather
  // than asked. The pointers lead into the caller's entries and are valid as long as those are.
  const AnswerField_t* part[3] = {nullptr, nullptr, nullptr};
  bool asked(int i) const { return part[i] != nullptr; }
  int digits(int i) const { return part[i] ? part[i]->num_answer_digits : 0; }
};

// Named entries claim their parts in a first pass, so an entry placed by index cannot take a part
// that a later entry names. With Numerator in entry 0, part 1 points at entry 0. Of two entries
// with the same name the first wins.
FractionParts PartsOf(const AnswerField_t* fields) {
  FractionParts p;
  if (fields == nullptr) return p;
  for (int i = 0; i < kMaxAnswerFields; ++i) {
    const int named = fields[i].name == Whole ? 0 : fields[i].name == Numerator ? 1
                    : fields[i].name == Denominator ? 2 : -1;
    if (named >= 0 && p.part[named] == nullptr) p.part[named] = &fields[i];
  }
  // The index serves as the part number here, so kMaxAnswerFields must not exceed the three parts.
  // Entries named None are not in use and are passed over.
  for (int i = 0; i < kMaxAnswerFields; ++i) {
    const AnswerFieldName_t n = fields[i].name;
    if (n != None && n != Whole && n != Numerator && n != Denominator && p.part[i] == nullptr) {
      p.part[i] = &fields[i];
    }
  }
  return p;
}

struct FractionTexts {
  char whole[kLongText], numerator[kLongText], denominator[kLongText];
};

// Also refreshes the operand's own short text fields, so even measuring a fraction writes to the
// operand. The returned texts are the full ones.
FractionTexts TextsOf(Operand_t* op) {
  FractionTexts t;
  FractionOperand_t& fr = op->Info.F;
  LongText(fr.Whole, t.whole);
  LongText(fr.Numerator, t.numerator);
  LongText(fr.Denominator, t.denominator);
  Keep(fr.WholeStr, t.whole);
  Keep(fr.NumeratorStr, t.numerator);
  Keep(fr.DenominatorStr, t.denominator);
  return t;
}

int FractionDisplaySize(int16_t oper, Font* f, Font* g, int16_t* align, int16_t* w, int16_t* h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const FractionOperand_t& fr = op->Info.F;
  const FractionTexts t = TextsOf(op);
  *h = static_cast<int16_t>(std::max(2 * CellH(g) + 3, CellH(f)));
  // A zero whole part is left out beside a fraction, so 0 3/4 shows as 3/4, but it is kept when
  // the numerator is 0 as well, since otherwise nothing would be shown.
  const int whole = (fr.Whole != 0 || fr.Numerator == 0) ? TextW(f, t.whole) : 0;
  int width = whole;
  if (fr.Numerator != 0) width += std::max(TextW(f, t.numerator), TextW(f, t.denominator)) + 1;
  *align = static_cast<int16_t>(whole);
  *w = static_cast<int16_t>(width);
  return 0;
}

// `p` is the align offset: the whole part ends at x + p, and the fraction is centred in the
// remaining w - p pixels. The numerator sits at the top of the place, the denominator at its
// bottom and the bar at half height.
int FractionDisplay(int16_t oper, Font* f, Font* g, int16_t x, int16_t y, int16_t p, int16_t w,
                    int16_t h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const FractionOperand_t& fr = op->Info.F;
  const FractionTexts t = TextsOf(op);
  const int whole_y = y + (h - CellH(f)) / 2 + 1;
  if (fr.Numerator == 0) {
    const int tw = TextW(f, t.whole);
    // A number without a fraction is centred in the fraction's room when it fits there: with x 0,
    // w 40, p 10 and a text 10 wide it ends at 40 - 10 = 30 and covers 20 to 29. If it does not
    // fit, it ends at the right edge of the place.
    PlotRight(f, t.whole, (w - p < tw) ? x + w : x + w - (w - p - tw) / 2, whole_y);
    return 0;
  }
  if (fr.Whole != 0) PlotRight(f, t.whole, x + p, whole_y);
  const int nw = TextW(g, t.numerator), dw = TextW(g, t.denominator);
  PlotText(g, t.numerator, x + p + (w - p - nw) / 2 + 1, y);
  // `k` is the free margin on each side of the wider number, so the bar is as long as that number.
  // With x 0, p 10, w 30 and widths 6 and 12, k is 4 and the bar runs from 15 to 26, 12 pixels.
  const int k = (w - p - std::max(nw, dw)) / 2;
  HLine(x + p + k + 1, x + w - k, y + h / 2);
  PlotText(g, t.denominator, x + p + (w - p - dw) / 2 + 1, y + h - CellH(g));
  return 0;
}

// Asked parts are sized by their digit count and shown parts by their text, so one operand can mix
// boxes and printed numbers. A shown part that is zero adds no width.
int FractionAnswerSize(int16_t oper, Font* f, Font* g, AnswerField_t* fields, int16_t* align,
                       int16_t* w, int16_t* h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const FractionOperand_t& fr = op->Info.F;
  const FractionTexts t = TextsOf(op);
  const FractionParts parts = PartsOf(fields);
  const int whole = parts.asked(0) ? CellW(f) * parts.digits(0) + 3
                                   : (fr.Whole != 0 ? TextW(f, t.whole) : 0);
  const int numerator = parts.asked(1) ? CellW(g) * parts.digits(1)
                                       : (fr.Numerator != 0 ? TextW(f, t.numerator) : 0);
  const int denominator = parts.asked(2) ? CellW(g) * parts.digits(2)
                                         : (fr.Numerator != 0 ? TextW(f, t.denominator) : 0);
  // Two rows and 3 pixels for the bar when there is a fraction, else none; then at least one row
  // of the first font, plus 4. Cells 7 high in both fonts give 2 * 7 + 3 + 4 = 21.
  int height = (numerator != 0 || denominator != 0) ? 2 * CellH(g) + 3 : 0;
  height = std::max(height, CellH(f)) + 4;
  *align = static_cast<int16_t>(whole);
  *w = static_cast<int16_t>(whole + std::max(numerator, denominator) + 2);
  *h = static_cast<int16_t>(height);
  return 0;
}

int FractionAnswer(int16_t oper, Font* f, Font* g, int16_t x, int16_t y, int16_t p, int16_t w,
                   int16_t h, AnswerField_t* fields, AnswerBox_t* boxes) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const FractionOperand_t& fr = op->Info.F;
  const FractionTexts t = TextsOf(op);
  // The middle of the fraction's room, on which the numerator and denominator boxes are centred.
  const int m = x + p + (w - p) / 2;
  const FractionParts parts = PartsOf(fields);
  // The box number is the part number, 0 to 2, whichever entry asked for the part. Code that reads
  // the boxes has to use the same numbering.
  if (parts.asked(0)) {
    UseBox(boxes, 0, x, y + h / 2 - CellH(f) / 2, p, CellH(f) + 2, parts.digits(0), f);
  } else if (fr.Whole != 0 || fr.Numerator == 0) {
    PlotRight(f, t.whole, x + p, y + (h - CellH(f)) / 2 + 1);
  }
  if (parts.asked(1)) {
    const int bw = CellW(g) * parts.digits(1);
    UseBox(boxes, 1, m - bw / 2 + 1, y, bw, CellH(g) + 2, parts.digits(1), g);
  } else if (fr.Numerator != 0) {
    PlotText(g, t.numerator, x + p + (w - p - TextW(g, t.numerator)) / 2 + 1, y);
  }
  // The bar is also drawn for an asked numerator whose correct value is 0, so the box does not
  // stand alone.
  if (parts.asked(1) || fr.Numerator != 0) HLine(x + p + 2, x + w - 1, y + h / 2);
  if (parts.asked(2)) {
    const int bw = CellW(g) * parts.digits(2);
    UseBox(boxes, 2, m - bw / 2 + 1, y + h - CellH(g) - 2, bw, CellH(g) + 2, parts.digits(2), g);
  } else if (fr.Numerator != 0) {
    PlotText(g, t.denominator, x + p + (w - p - TextW(g, t.denominator)) / 2 + 1, y + h - CellH(g));
  }
  return 0;
}

// --- Decimals --------------------------------------------------------------------------

// Fills the operand's text fields; the width of the text from its point on.
int DecimalFields(DecimalOperand_t& d, Font* f) {
  // DecimalPtr holds an index into the text, not an address. 12.5 with precision 2 gives "12.50",
  // point index 2, length 5 and a tail of 3 characters; with precision 0 the index equals the
  // length and the tail is empty.
  const int pos = DecimalText(d.Value, d.Precision, d.ValueStr);
  d.DecimalPtr = static_cast<uint32_t>(pos);
  d.ValueStrLen = static_cast<int16_t>(std::strlen(d.ValueStr));
  d.ValueStrWidth = static_cast<int16_t>(TextW(f, d.ValueStr));
  d.ValueStrHeight = static_cast<int16_t>(CellH(f));
  d.DecimalPtrWidth = static_cast<int16_t>(TextW(f, d.ValueStr + pos));
  d.DecimalPtrLen = static_cast<int16_t>(d.ValueStrLen - pos);
  return d.DecimalPtrWidth;
}

// The align is the width in front of the point: a text 27 pixels wide with a tail of 15 gives 12.
int DecimalDisplaySize(int16_t oper, Font* f, Font*, int16_t* align, int16_t* w, int16_t* h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const int tail = DecimalFields(op->Info.D, f);
  *w = op->Info.D.ValueStrWidth;
  *align = static_cast<int16_t>(*w - tail);
  *h = static_cast<int16_t>(CellH(f));
  return 0;
}

int DecimalDisplay(int16_t oper, Font* f, Font*, int16_t x, int16_t y, int16_t p, int16_t,
                   int16_t h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  DecimalOperand_t& d = op->Info.D;
  const int tail = DecimalFields(d, f);
  // Puts the point at x + p by starting the text as far to the left as its part before the point
  // is wide.
  PlotText(f, d.ValueStr, x + p - (d.ValueStrWidth - tail), y + (h - CellH(f)) / 2);
  return 0;
}

// The width comes from the digits asked for, but the align uses the tail of the correct value, so
// a box in a column is placed by where that value's point would be.
int DecimalAnswerSize(int16_t oper, Font* f, Font*, AnswerField_t* fields, int16_t* align,
                      int16_t* w, int16_t* h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const int tail = DecimalFields(op->Info.D, f);
  *w = static_cast<int16_t>(CellW(f) * Digits(fields, 0));
  *align = static_cast<int16_t>(*w - tail);
  *h = static_cast<int16_t>(CellH(f) + 2);
  return 0;
}

int DecimalAnswer(int16_t, Font* f, Font*, int16_t x, int16_t y, int16_t, int16_t w, int16_t h,
                  AnswerField_t* fields, AnswerBox_t* boxes) {
  // The width is worked out again from the digits and the box is set against the right edge, so a
  // wider place leaves its spare room on the left. In a place 20 high with cells 7 high, the box
  // is 9 high and starts 5 down.
  const int bw = CellW(f) * Digits(fields, 0);
  UseBox(boxes, 0, x + w - bw, y + (h - CellH(f) - 2) / 2, bw, CellH(f) + 2, Digits(fields, 0), f);
  return 0;
}

// --- Percents --------------------------------------------------------------------------

// Fills the operand's text fields, "%" after the decimals (in place of the point when
// there are none); the width of the text from its point on.
int PercentFields(PercentOperand_t& pc, Font* f) {
  // The text is written anew on each call, so the sign added below does not pile up when measuring
  // and drawing both come here.
  const int pos = DecimalText(pc.Percentage, pc.Precision, pc.PercentStr);
  const size_t len = std::strlen(pc.PercentStr);
  // The sign needs room for itself and the terminator; a text that fills the buffer goes without
  // it. 12.5 with precision 1 becomes "12.5%" with the tail ".5%", and 50 with precision 0 becomes
  // "50%" with the tail "%".
  if (len + 1 < sizeof pc.PercentStr) {
    pc.PercentStr[len] = '%';
    pc.PercentStr[len + 1] = '\0';
  }
  pc.DecimalPtr = static_cast<uint32_t>(pos);
  pc.PercentStrLen = static_cast<int16_t>(std::strlen(pc.PercentStr));
  pc.PercentStrWidth = static_cast<int16_t>(TextW(f, pc.PercentStr));
  pc.PercentStrHeight = static_cast<int16_t>(CellH(f));
  pc.DecimalPtrWidth = static_cast<int16_t>(TextW(f, pc.PercentStr + pos));
  pc.DecimalPtrLen = static_cast<int16_t>(pc.PercentStrLen - pos);
  return pc.DecimalPtrWidth;
}

int PercentDisplaySize(int16_t oper, Font* f, Font*, int16_t* align, int16_t* w, int16_t* h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const int tail = PercentFields(op->Info.P, f);
  *w = op->Info.P.PercentStrWidth;
  *align = static_cast<int16_t>(*w - tail);
  *h = static_cast<int16_t>(CellH(f));
  return 0;
}

int PercentDisplay(int16_t oper, Font* f, Font*, int16_t x, int16_t y, int16_t p, int16_t,
                   int16_t h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  PercentOperand_t& pc = op->Info.P;
  const int tail = PercentFields(pc, f);
  PlotText(f, pc.PercentStr, x + p - (pc.PercentStrWidth - tail), y + (h - CellH(f)) / 2);
  return 0;
}

// Room for the digits, the printed sign and 3 pixels. Three digits in cells 6 wide and a sign 5
// wide give 18 + 5 + 3 = 26.
int PercentAnswerSize(int16_t oper, Font* f, Font*, AnswerField_t* fields, int16_t* align,
                      int16_t* w, int16_t* h) {
  Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  const int tail = PercentFields(op->Info.P, f);
  *w = static_cast<int16_t>(CellW(f) * Digits(fields, 0) + TextW(f, "%") + 3);
  *align = static_cast<int16_t>(*w - tail);
  *h = static_cast<int16_t>(CellH(f) + 2);
  return 0;
}

int PercentAnswer(int16_t, Font* f, Font*, int16_t x, int16_t y, int16_t, int16_t w, int16_t h,
                  AnswerField_t* fields, AnswerBox_t* boxes) {
  // The sign stays outside the box, with one free column between them: in a place 26 wide with a
  // sign 5 wide, the box takes columns 0 to 19 and the sign starts at 21.
  const int pw = TextW(f, "%");
  UseBox(boxes, 0, x, y, w - pw - 1, h, Digits(fields, 0), f);
  PlotText(f, "%", x + w - pw, y + (h - CellH(f)) / 2);
  return 0;
}

// --- Yes/no and comparators ------------------------------------------------------------

const char* ComparatorText(int32_t v) {
  // Values -1, 0 and 1 select table entries 0, 1 and 2; anything else gives an empty text instead
  // of reading outside the table.
  return (v >= -1 && v <= 1) ? comparator_operand_values[v + 1].text : "";
}

// Measures a fixed word in place of the operand's answer, so the place has the same size whatever
// the answer is.
int WordDisplaySize(Font* f, const char* widest, int16_t* align, int16_t* w, int16_t* h) {
  *align = *w = static_cast<int16_t>(TextW(f, widest));
  *h = static_cast<int16_t>(CellH(f));
  return 0;
}

int YesNoDisplaySize(int16_t, Font* f, Font*, int16_t* align, int16_t* w, int16_t* h) {
  return WordDisplaySize(f, "Yes", align, w, h);
}

int ComparatorDisplaySize(int16_t, Font* f, Font*, int16_t* align, int16_t* w, int16_t* h) {
  return WordDisplaySize(f, ">", align, w, h);
}

// Any non-zero answer reads as "Yes". The shorter "No" ends at the same edge.
int YesNoDisplay(int16_t oper, Font* f, Font*, int16_t x, int16_t y, int16_t p, int16_t, int16_t h) {
  const Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  PlotRight(f, op->Info.Q.Answer != 0 ? "Yes" : "No", x + p, y + (h - CellH(f)) / 2);
  return 0;
}

int ComparatorDisplay(int16_t oper, Font* f, Font*, int16_t x, int16_t y, int16_t p, int16_t,
                      int16_t h) {
  const Operand_t* op = OperandAt(oper);
  if (op == nullptr) return 0;
  PlotRight(f, ComparatorText(op->Info.C.Answer), x + p, y + (h - CellH(f)) / 2);
  return 0;
}

// Serves both yes/no and comparator operands, whose boxes differ just in the digit count of entry
// 0.
int WordAnswerSize(int16_t, Font* f, Font*, AnswerField_t* fields, int16_t* align, int16_t* w,
                   int16_t* h) {
  *align = *w = static_cast<int16_t>(CellW(f) * Digits(fields, 0) + 1);
  *h = static_cast<int16_t>(CellH(f) + 2);
  return 0;
}

int WordAnswer(int16_t, Font* f, Font*, int16_t x, int16_t y, int16_t, int16_t w, int16_t h,
               AnswerField_t* fields, AnswerBox_t* boxes) {
  UseBox(boxes, 0, x, y, w, h, Digits(fields, 0), f);
  return 0;
}

}  // namespace

// The members are filled by position, so each table must keep the order of OperandHandlers. The
// extern declarations in the header give these constants external linkage; a namespace-level const
// would otherwise be local to this file.
const OperandHandlers kWholeNumberHandlers = {WholeDisplaySize, WholeDisplay, WholeAnswerSize, WholeAnswer};
const OperandHandlers kFractionHandlers = {FractionDisplaySize, FractionDisplay, FractionAnswerSize,
                                           FractionAnswer};
const OperandHandlers kDecimalHandlers = {DecimalDisplaySize, DecimalDisplay, DecimalAnswerSize,
                                          DecimalAnswer};
const OperandHandlers kPercentHandlers = {PercentDisplaySize, PercentDisplay, PercentAnswerSize,
                                          PercentAnswer};
const OperandHandlers kYesNoHandlers = {YesNoDisplaySize, YesNoDisplay, WordAnswerSize, WordAnswer};
const OperandHandlers kComparatorHandlers = {ComparatorDisplaySize, ComparatorDisplay, WordAnswerSize,
                                             WordAnswer};

}  // namespace probdraw
