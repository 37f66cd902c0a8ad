#include "kit/button.h"

#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"

namespace {

// Bevel colours: the lit edge of a raised button, the face, the shaded edge.
constexpr int kLight = 26;
constexpr int kFace = 24;
constexpr int kShade = 22;
constexpr int kLabelColour = 15;
constexpr int kCornerColour = 27;

constexpr int kAlignLeft = 1;
constexpr int kAlignCentre = 2;
constexpr int kAlignTop = 8;
constexpr int kFaceFilled = 32;

// Any button released ends the tracking of a press.
constexpr int kReleaseBits = EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP;

// Fills a box; a part that has no size (a button under 4 pixels across) is left out
// rather than drawn with its corners swapped.
void FillBox(int colour, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  q_setcolor(colour);
  q_rectwh(1, x, y, w, h);
}

// The two-pixel bevel: `topleft` on the two top rows and left columns, `bottomright` on
// the two right columns and bottom rows (drawn second, so it owns the two corners it
// shares), and the face inside.
void Bevel(int x, int y, int w, int h, int topleft, int bottomright) {
  FillBox(topleft, x, y, w, 1);
  FillBox(topleft, x + 1, y + 1, w - 2, 1);
  FillBox(topleft, x, y, 1, h);
  FillBox(topleft, x + 1, y + 1, 1, h - 2);
  FillBox(bottomright, x + w - 1, y, 1, h);
  FillBox(bottomright, x + w - 2, y + 1, 1, h - 2);
  FillBox(bottomright, x, y + h - 1, w, 1);
  FillBox(bottomright, x + 1, y + h - 2, w - 2, 1);
  FillBox(kFace, x + 2, y + 2, w - 4, h - 4);
}

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

}  // namespace

Button::Button(Fields& group, int x, int y, int w, int h) {
  group.add(this);
  hit = Rect(x, y, w, h);
}

Button::Button(Fields& group, int x, int y, int w, int h, const char* label, Font& font,
               const char* corner) {
  group.add(this);
  hit = Rect(x, y, w, h);

  // The small font for the corner text; when it does not load the corner text is left
  // out and the button is drawn without it.
  Font small;
  const bool with_corner = HasText(corner);
  if (with_corner) small = FindFont("Bit5x4.gft");
  const bool corner_font = with_corner && small.Valid == kFontLoaded;

  // Pressed look: shaded at the top and left, the text one pixel down and right.
  Bevel(x, y, w, h, kShade, kLight);
  if (corner_font) {
    small.Plot(corner, x + 3, y + 3, kCornerColour, kFace, kAlignLeft, kAlignTop, kFaceFilled);
  }
  font.Set(kLabelColour, kFace, kAlignCentre, kAlignTop, kFaceFilled, -1, -1);
  const int cell = font.CellHeight();
  if (label != nullptr) font.Plot(label, x + w / 2 + 1, y + (h - cell) / 2 + 1);
  altimage.Get(x, y, w, h);

  // Normal look, left on the screen.
  Bevel(x, y, w, h, kLight, kShade);
  if (corner_font) {
    small.Plot(corner, x + 2, y + 2, kCornerColour, kFace, kAlignLeft, kAlignTop, kFaceFilled);
  }
  if (label != nullptr) font.Plot(label, x + w / 2, y + (h - cell) / 2);
  image.Get(x, y, w, h);
}

void Button::DrawLook(int pressed) {
  // A drawing function serves only a button without pictures.
  if (image_fn != nullptr && image.Width() * image.Height() == 0) {
    image_fn(pressed, hit.r.x, hit.r.y, hit.r.w, hit.r.h);
  } else if (pressed != 0) {
    altimage.Plot(hit.r.x, hit.r.y);
  } else {
    image.Plot(hit.r.x, hit.r.y);
  }
}

int Button::ClickWork(int, int) {
  InputState state;
  DrawLook(1);
  state.MouseOn();
  int inside = 1;
  InputEvent event;
  for (;;) {
    if (fields != nullptr) state.TimeOut(fields->next_timeout, fields->timeoutfunc);
    const int type = state.Wait(event, EV_MOVE | kReleaseBits);
    // The group's idle time-out ran out while the button was held (and its handler
    // returned): the press is given up, so the handler is not run again on every poll.
    if (type == EV_TIMEOUT) {
      state.MouseOff();
      DrawLook(0);
      return 0;
    }
    if (event.type & EV_MOVE) {
      const int now = hit.in(event.x, event.y);
      if (now != inside) {
        state.MouseOff();
        DrawLook(now);
        state.MouseOn();
        inside = now;
      }
    }
    if (event.type & kReleaseBits) break;
  }
  state.MouseOff();
  if (inside != 0) DrawLook(0);
  return inside;
}
