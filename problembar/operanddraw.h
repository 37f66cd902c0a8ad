// The operand drawing handlers and the small drawing helpers the layouts share.
#pragma once
#include <cstdint>

#include "objective/fdpdata.h"

class Font;
struct AnswerBox_t;

namespace probdraw {

// The current objective's operand n, or null.
Operand_t* OperandAt(int n);

// Text at (x, y) as its top-left corner, in the font's own settings.
void PlotText(Font* font, const char* text, int x, int y);
// Text that ends at `right`.
void PlotRight(Font* font, const char* text, int right, int y);
// A horizontal line in the drawing colour.
void HLine(int x1, int x2, int y);
// Fills a rectangle in `colour`, keeping the drawing colour.
void FillPlace(int x, int y, int w, int h, int colour);

// Places box i of the bar at (x, y, w, h) for `digits` characters in `font` and draws it.
void UseBox(AnswerBox_t* boxes, int i, int x, int y, int w, int h, int digits, Font* font);

// The handlers of each shown operand type, in the order the registry takes them.
struct OperandHandlers {
  OperandDisplaySizeFn display_size;
  OperandDisplayFn display;
  OperandAnswerSizeFn answer_size;
  OperandAnswerFn answer;
};
extern const OperandHandlers kWholeNumberHandlers;
extern const OperandHandlers kFractionHandlers;
extern const OperandHandlers kDecimalHandlers;
extern const OperandHandlers kPercentHandlers;
extern const OperandHandlers kYesNoHandlers;
extern const OperandHandlers kComparatorHandlers;

// The text of a decimal or percent value with the operand's precision; the index of its
// point (the text's length when it has none).
int DecimalText(float value, int32_t precision, char* text);

}  // namespace probdraw
