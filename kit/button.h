// Button: a ready-made field, an invisible hot area, a bevelled labelled button, a pair
// of pictures or a drawing function, that follows the mouse while it is held.
#pragma once

#include "kit/field.h"
#include "kit/tempbuffer.h"

class Fields;
class Font;

// Draws a button: pressed 1 or 0, and its hit rectangle.
using ButtonDrawFn = void (*)(int pressed, int x, int y, int w, int h);

class Button : public Field {
 public:
  // An invisible button over (x, y, w, h), added to the group; draws nothing.
  Button(Fields& group, int x, int y, int w, int h);
  // A drawn button: a bevelled box with the label centred in `font` and the corner text
  // (may be empty) in the small font; both looks are grabbed and the normal one is left
  // on the screen. The label font keeps the colours and alignment set here.
  Button(Fields& group, int x, int y, int w, int h, const char* label, Font& font,
         const char* corner);
  // A button made of two picture files (normal, pressed) drawn at (x, y), its size that
  // of the normal picture. A picture that does not load is reported in the kit's error
  // globals (see the definition for what the button does without it).
  Button(Fields& group, const char* normal, const char* pressed, int x, int y);
  // Defined with the game services: a button drawn by a function, no pictures.
  Button(Fields& group, ButtonDrawFn draw, int x, int y, int w, int h);

  void deactivate() override {}
  // Shows the pressed look and follows the mouse until a button is released: 1 when it
  // was released over the button (accepted), else 0. The normal look is back in any case.
  int ClickWork(int x, int y) override;
  int Key(int) override { return 0; }

  TempBuffer image;     // the normal look
  TempBuffer altimage;  // the pressed look
  ButtonDrawFn image_fn = nullptr;

 private:
  // Draws the pressed (1) or normal (0) look.
  void DrawLook(int pressed);
};
