// The pictures and the font of the help window and of the tips viewer's start, drawn
// here: the palette picture "menu6.pcx", the five pairs of help buttons and "help.GFT".
#pragma once
#include <cstdint>
#include <vector>

#include "sample/help/gftwriter.h"

// A picture being drawn: palette indices, row by row.
struct Canvas {
  Canvas(int w, int h, uint8_t colour) : width(w), height(h), pixels(static_cast<size_t>(w * h), colour) {}
  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = c;
  }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  void Box(int x, int y, int w, int h, uint8_t c) {
    for (int r = y; r < y + h; ++r)
      for (int k = x; k < x + w; ++k) Set(k, r, c);
  }
  // Draws text in the 8 x 8 character set of the virtual PC, `scale` pixels a dot.
  void Text(const char* text, int x, int y, uint8_t c, int scale = 1);
  int width, height;
  std::vector<uint8_t> pixels;
};

// The menu's backdrop picture, 320 x 200.
Canvas MenuPicture();
// A help button picture, 26 x 16: `kind` 0 line up, 1 line down, 2 page up, 3 page down,
// 4 leave; `pressed` gives the pushed-in look.
Canvas HelpButton(int kind, bool pressed);
// The help font: the virtual PC's character set made proportional, 10 rows high.
GftFont HelpFont();
