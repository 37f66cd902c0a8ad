/*
 * Holds one piece of a help window, text or picture slice, and puts it on the display at the
 * scrolled height. A set bitmap makes Draw copy pixels; without one it plots the text through the
 * font. The slices of a picture all draw from the BitMap its first slice owns, so that line must
 * outlive the drawing of the others.
 */
#include "services/helpline.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "kit/font.h"

HelpLine::HelpLine(const char* source, int x_, int y_, int fg_, int bg_, int halign_,
                   int valign_, int face_)
    : fg(static_cast<int16_t>(fg_)),
      bg(static_cast<int16_t>(bg_)),
      halign(static_cast<int16_t>(halign_)),
      valign(static_cast<int16_t>(valign_)),
      face(static_cast<int16_t>(face_)),
      x(static_cast<int16_t>(x_)),
      y(static_cast<int16_t>(y_)) {
  const size_t n = std::strlen(source);
  text = new (std::nothrow) char[n + 1];
  if (text)
    std::memcpy(text, source, n + 1);
  else
    std::printf("help: no malloc!\n");
}

HelpLine::HelpLine(TempBuffer* picture, BitMap* bitmap_, int x_, int y_, int height)
    : x(static_cast<int16_t>(x_)),
      y(static_cast<int16_t>(y_)),
      bitmap(bitmap_),
      w(static_cast<int16_t>(picture->Width())),
      h(static_cast<int16_t>(height)),
      owned_picture_(picture),
      owned_bitmap_(bitmap_) {}

HelpLine::HelpLine(BitMap* bitmap_, int x_, int y_, int sx_, int sy_, int w_, int h_)
    : x(static_cast<int16_t>(x_)),
      y(static_cast<int16_t>(y_)),
      bitmap(bitmap_),
      sx(static_cast<int16_t>(sx_)),
      sy(static_cast<int16_t>(sy_)),
      w(static_cast<int16_t>(w_)),
      h(static_cast<int16_t>(h_)) {}

// Picture slices leave text null, which delete[] accepts.
HelpLine::~HelpLine() { delete[] text; }

void HelpLine::Draw(Font& font, int offset) {
  if (bitmap) {
    // A slice at y 120 with offset 30 lands on row 90.
    Blit(*bitmap, sx, sy, DisplayBitMap, x, y - offset, w, h);
    return;
  }
  if (!text) return;
  font.Set(fg, bg, halign, valign, face, -1, 2);
  font.Plot(text, x, y - offset);
}
