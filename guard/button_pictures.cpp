// The button made of two picture files.
#include "kit/button.h"
#include "kit/fields.h"

Button::Button(Fields& group, const char* normal, const char* pressed, int x, int y) {
  // Each load leaves its own result in TempFatalError; a failed one also sets FatalError
  // and FatalLine, which the second load leaves alone when it succeeds.
  image = normal;
  altimage = pressed;
  group.add(this);
  // Without its normal picture the button has no size: it can never be clicked and
  // draws nothing.
  hit = Rect(x, y, image.Width(), image.Height());
  image.Plot(x, y);
}
