// The button of the games that is drawn by a function of its owner instead of pictures.
#include "kit/button.h"
#include "kit/fields.h"

Button::Button(Fields& group, ButtonDrawFn draw, int x, int y, int w, int h) {
  group.add(this);
  hit = Rect(x, y, w, h);
  image_fn = draw;
}
