// Screen rectangles: a position and a size in pixels, with a point test and the
// rectangle arithmetic and screen operations of the games.
#pragma once
#include <cstdint>

struct Rectangle {
  int16_t x = 0, y = 0, w = 0, h = 0;
};

class Rect {
 public:
  Rect() = default;
  Rect(int x, int y, int w, int h);

  // 1 when (x, y) lies in the rectangle, edges included, else 0.
  int in(int x, int y) const;

  // Fills the rectangle on the screen (a negative colour: curcolor).
  void Fill(int colour);
  // Replaces the colour `from` by `to` inside the rectangle on the screen.
  void ChangeColor(int from, int to);
  // Copies the screen block to (x + dx, y + dy), first row first / last row first (the
  // copy to use when the target lies lower and overlaps the source).
  void CopyTo(int dx, int dy);
  void CopyBottomUp(int dx, int dy);
  // 1 when the two rectangles share a pixel.
  int Overlaps(const Rect& b) const;
  // The intersection with b (an empty rectangle stays as it is).
  void And(const Rect& b);
  // The smallest rectangle holding both (an empty b changes nothing).
  void Or(const Rect& b);
  // w <= 0 or h <= 0.
  bool empty() const { return r.w <= 0 || r.h <= 0; }

  Rectangle r;
};

// The whole screen, (0, 0, 320, 200); set by kit_graphics_startup.
extern Rect screenrect;
