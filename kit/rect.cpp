/*
 * Implements rectangle arithmetic on plain coordinates and passes the screen operations on to
 * DisplayBitMap and the blitters. The right and bottom edges are x + w - 1 and y + h - 1
 * throughout.
 */
#include "kit/rect.h"

#include <algorithm>

#include "kit/bitmap.h"
#include "kit/draw.h"

Rect screenrect;

Rect::Rect(int x, int y, int w, int h) {
  r.x = static_cast<int16_t>(x);
  r.y = static_cast<int16_t>(y);
  r.w = static_cast<int16_t>(w);
  r.h = static_cast<int16_t>(h);
}

int Rect::in(int x, int y) const {
  return x >= r.x && y >= r.y && x <= r.x + r.w - 1 && y <= r.y + r.h - 1 ? 1 : 0;
}

void Rect::Fill(int colour) {
  DisplayBitMap.ClearBox(colour < 0 ? curcolor : colour, r.x, r.y, r.w, r.h);
}

void Rect::ChangeColor(int from, int to) { DisplayBitMap.ChangeColorInBox(from, to, r.x, r.y, r.w, r.h); }

void Rect::CopyTo(int dx, int dy) {
  Blit(DisplayBitMap, r.x, r.y, DisplayBitMap, r.x + dx, r.y + dy, r.w, r.h);
}

void Rect::CopyBottomUp(int dx, int dy) {
  BlitBottomUp(DisplayBitMap, r.x, r.y, DisplayBitMap, r.x + dx, r.y + dy, r.w, r.h);
}

// Strict comparisons keep neighbours apart: x 0, w 10 and x 10, w 5 touch but share no pixel.
int Rect::Overlaps(const Rect& b) const {
  return r.x < b.r.x + b.r.w && b.r.x < r.x + r.w && r.y < b.r.y + b.r.h && b.r.y < r.y + r.h ? 1 : 0;
}

void Rect::And(const Rect& b) {
  if (empty()) return;
  if (b.empty()) {
    r.w = r.h = 0;
    return;
  }
  // Rectangles that do not meet give a size of 0 or less, which empty() reports: columns 0..9 and
  // 20..24 give 9 - 20 + 1 = -10.
  const int right = std::min(r.x + r.w - 1, b.r.x + b.r.w - 1);
  const int bottom = std::min(r.y + r.h - 1, b.r.y + b.r.h - 1);
  const int x = std::max(r.x, b.r.x), y = std::max(r.y, b.r.y);
  *this = Rect(x, y, right - x + 1, bottom - y + 1);
}

void Rect::Or(const Rect& b) {
  if (b.empty()) return;
  // Without this test the position of an empty rectangle would stretch the result.
  if (empty()) {
    *this = b;
    return;
  }
  const int right = std::max(r.x + r.w - 1, b.r.x + b.r.w - 1);
  const int bottom = std::max(r.y + r.h - 1, b.r.y + b.r.h - 1);
  const int x = std::min(r.x, b.r.x), y = std::min(r.y, b.r.y);
  *this = Rect(x, y, right - x + 1, bottom - y + 1);
}
