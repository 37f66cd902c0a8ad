// The button made of two picture files.
#include "kit/button.h"
#include "kit/fatal.h"
#include "kit/fields.h"

Button::Button(Fields& group, const char* normal, const char* pressed, int x, int y) {
  image = normal;
  // The error of the first picture stays reported even when the second one loads.
  const int16_t error = TempFatalError;
  altimage = pressed;
  if (error < 0) TempFatalError = error;
  group.add(this);
  // A button whose normal picture is missing takes the size and look of its pressed
  // picture, so that the way on it offers stays on the screen; with neither picture it
  // has no size and draws nothing.
  TempBuffer& shown = image.Width() * image.Height() != 0 ? image : altimage;
  hit = Rect(x, y, shown.Width(), shown.Height());
  shown.Plot(x, y);
}
