#include "services/highlight.h"

#include "kit/draw.h"
#include "platform/gx/gxgraphics.h"

Highlight::Highlight(int x_, int y_, int w_, int h_, int colour_, int line_width_)
    : x(static_cast<int16_t>(x_)),
      y(static_cast<int16_t>(y_)),
      w(static_cast<int16_t>(w_)),
      h(static_cast<int16_t>(h_)),
      colour(static_cast<uint8_t>(colour_)),
      line_width(static_cast<uint8_t>(line_width_)) {}

void Highlight::Draw() {
  const int half = line_width / 2;
  uint8_t use;
  if (drawn == 1) {
    use = saved_colour;
    drawn = 0;
  } else {
    saved_colour = static_cast<uint8_t>(q_getpixel(x - 1, y - 1));
    use = colour;
    drawn = 1;
  }
  GRSETCOLOR(use);
  GRSETLINESTYLE(0xFFFF, line_width);
  GRDRAWRECT(x - half - 1, y - half - 1, x + w + half + 1, y + h + half + 1);
}

HighlightList::~HighlightList() {
  for (int i = 0; i < count; ++i) delete frames[i];
}

int HighlightList::Add(int x, int y, int w, int h, int colour, int line_width) {
  if (count >= kMaxFrames) return -1;
  frames[count++] = new Highlight(x, y, w, h, colour, line_width);
  return 0;
}

void HighlightList::Select(int n) {
  // An empty list has nothing to select.
  if (count == 0) return;
  n %= count;
  // The remainder keeps the sign of n; a negative index names no frame, so it wraps to
  // the end of the list as Prev would.
  if (n < 0) n += count;
  if (current >= 0) frames[current]->Draw();
  current = static_cast<int16_t>(n);
  frames[current]->Draw();
}

void HighlightList::Next() { Select(current + 1); }

void HighlightList::Prev() { Select(current <= 0 ? count - 1 : current - 1); }
