#include "problembar/slide.h"

#include <cmath>
#include <cstring>

#include "kit/font.h"
#include "objective/fdpdata.h"
#include "platform/dos/crt.h"
#include "problembar/drawhandlers.h"
#include "problembar/numbertext.h"
#include "problembar/operanddraw.h"

namespace probdraw {

// The shown value with its point at position n, scaled from the product kept for judging.
// Scaling the kept value each time (instead of multiplying the shown one by 10 step by
// step in single precision) brings the point home to exactly the kept value, so a pupil
// who slides it back is judged right.
float SlidValue(const DecimalOperand_t& kept, int n) {
  const int precision = static_cast<int16_t>(kept.Precision & 0xFFFF);
  return static_cast<float>(static_cast<double>(kept.Value) * std::pow(10.0, precision - n));
}

namespace {

constexpr int kShown = 2;    // the operand the pupil slides
constexpr int kCorrect = 3;  // where the correct value is kept
constexpr int kCaretColour = 14;
constexpr int kTextSize = 32;

int BackgroundOf(Font* f) {
  int fg = 0, bg = 0;
  f->GetColor(&fg, &bg);
  return bg;
}

// The text of the shown value with `length` characters (the point counted).
void SlidText(const DecimalOperand_t& d, int length, char* text) {
  const int precision = static_cast<int16_t>(d.Precision & 0xFFFF);
  decimal_to_string(d.Value, precision, text);
  if (precision == 0) std::strcat(text, ".");
  if (length - precision == 1 && text[0] == '0') std::memmove(text, text + 1, std::strlen(text));
  const char* point = std::strchr(text, '.');
  int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
  while (decimals < precision && std::strlen(text) + 1 < kTextSize) {
    std::strcat(text, "0");
    ++decimals;
  }
  const int len = static_cast<int>(std::strlen(text));
  if (len < length && length < kTextSize) {
    const int pad = length - len;
    std::memmove(text + pad, text, static_cast<size_t>(len) + 1);
    std::memset(text, '0', static_cast<size_t>(pad));
  }
}

// Draws the shown value and its caret in the (widened) place.
void DrawSlid(Font* f, const DecimalOperand_t& d, int length, int x, int y, int w, int h) {
  char text[kTextSize];
  SlidText(d, length, text);
  int fg = 0, bg = 0;
  f->GetColor(&fg, &bg);
  const int caret = f->Width('^');
  PlotRight(f, text, x + w - caret / 2, y + h / 2 - f->CellHeight());
  const char* point = std::strchr(text, '.');
  const int tail = f->Width(point ? point : "");
  f->Plot('^', x + w - tail + f->Width('.') / 2 - caret, y + h / 2 + 1, kCaretColour);
  f->Set(fg, bg, -1, -1, -1, -1, -1);
}

int SlideLength() {
  return current_objective ? current_objective->AnswerOperand[0].AnswerFields[0].num_answer_digits : 0;
}

}  // namespace

void DrawSlideProblem(const LayoutCall& c, const char* op) {
  Objective* obj = current_objective;
  Font* f = c.first;
  Answer_t& a = obj->AnswerOperand[0];
  const int16_t old = a.OperandNum;
  a.OperandNum = -(kShown + 1);
  a.AnswerFields[0].num_answer_digits++;
  const LayoutCall column{0, c.first, c.second, c.x, c.y, c.w, c.h, c.boxes, c.ax, c.ay, c.aalign, c.aw, c.ah};
  VerticalLayout(column, op, false);
  a.AnswerFields[0].num_answer_digits--;
  a.OperandNum = old < 0 ? old : static_cast<int16_t>(kCorrect);

  DecimalOperand_t& p = obj->Operands[kShown].Info.D;
  char text[kNumberTextSize];
  const int point = DecimalText(p.Value, p.Precision, text);
  const int len = static_cast<int>(std::strlen(text));
  const int length = len + (point >= len ? 1 : 0);
  a.AnswerFields[0].num_answer_digits = static_cast<int16_t>(length);
  const int precision = length - point - 1;
  p.Precision = precision;
  obj->Operands[kCorrect] = obj->Operands[kShown];

  const int start = old < 0 ? precision : static_cast<int>(static_cast<int32_t>(length) * dos::rand() / 32768);
  p.Value = SlidValue(obj->Operands[kCorrect].Info.D, start);
  p.Precision = start;

  FillPlace(*c.ax, *c.ay, *c.aw, *c.ah, BackgroundOf(f));
  const int caret = f->Width('^');
  *c.ax = static_cast<int16_t>(*c.ax - caret / 2);
  *c.aalign = static_cast<int16_t>(*c.aalign + caret / 2);
  *c.aw = static_cast<int16_t>(*c.aw + caret);
  *c.ah = static_cast<int16_t>(*c.ah + f->CellHeight() + 1);
  DrawSlid(f, p, length, *c.ax, *c.ay, *c.aw, *c.ah);
}

}  // namespace probdraw

int slide_decimal_point(int direction, Font* first, Font*, int16_t x, int16_t y, int16_t w,
                        int16_t h) {
  Objective* obj = current_objective;
  if (obj == nullptr || first == nullptr) return 0;
  DecimalOperand_t& p = obj->Operands[probdraw::kShown].Info.D;
  const int length = probdraw::SlideLength();
  const int n = static_cast<int16_t>(p.Precision & 0xFFFF) - direction;
  if (n < 0 || n >= length) return 0;
  p.Value = probdraw::SlidValue(obj->Operands[probdraw::kCorrect].Info.D, n);
  p.Precision = n;
  probdraw::FillPlace(x, y, w, h, probdraw::BackgroundOf(first));
  probdraw::DrawSlid(first, p, length, x, y, w, h);
  return 0;
}
