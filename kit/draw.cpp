#include "kit/draw.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/video.h"

int16_t curcolor = 0;

namespace {

constexpr int kW = pc::kScreenWidth;
constexpr int kH = pc::kScreenHeight;

// Fills the inclusive box (x1 <= x2, y1 <= y2) with a colour, cut to the screen.
void fill(int x1, int y1, int x2, int y2, int colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kW - 1);
  y2 = std::min(y2, kH - 1);
  if (x1 > x2 || y1 > y2) return;
  uint8_t* screen = pc::video_memory();
  for (int y = y1; y <= y2; ++y)
    std::memset(screen + y * kW + x1, colour & 0xFF, static_cast<size_t>(x2 - x1 + 1));
}

}  // namespace

void q_setcolor(int colour) { curcolor = static_cast<int16_t>(colour); }

int q_getcolor() { return curcolor; }

int q_getpixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kW || y >= kH) return 0;
  return pc::video_memory()[y * kW + x];
}

void rect(int x1, int y1, int x2, int y2) {
  // The corners come in any order. (Compared as unsigned, a negative coordinate would
  // count as a large one and the fill would run the wrong way off the screen; compared
  // as signed, what lies off the screen is simply cut off.)
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  fill(x1, y1, x2, y2, curcolor);
}

void q_rectangle(int mode, int x1, int y1, int x2, int y2) {
  if (mode == kOutline) {
    rect(x1, y1, x2, y1);
    rect(x1, y2, x2, y2);
    rect(x1, y1, x1, y2);
    rect(x2, y1, x2, y2);
  } else {
    rect(x1, y1, x2, y2);
  }
}

void q_rectwh(int mode, int x, int y, int w, int h) { q_rectangle(mode, x, y, x + w - 1, y + h - 1); }

// Both boxes draw through the drawing colour, which keeps the last colour they used.
void ThreeDBox(int x, int y, int w, int h, int c1, int c2, int c3) {
  const int x2 = x + w, y2 = y + h;
  q_setcolor(c3);
  q_rectangle(kOutline, x - 2, y - 2, x2, y2);
  q_setcolor(c1);
  q_rectangle(kOutline, x - 1, y - 1, x2 + 1, y2 + 1);
  q_setcolor(c2);
  q_rectangle(0, x, y, x2 - 1, y2 - 1);
  rect(x - 2, y2 + 1, x - 2, y2 + 1);
  rect(x2 + 1, y - 2, x2 + 1, y - 2);
  rect(x - 1, y2, x - 1, y2);
  rect(x2, y - 1, x2, y - 1);
}

void ThreeDRect(int x, int y, int w, int h, int c1, int c2, int c3) {
  q_setcolor(c3);
  q_rectangle(0, x, y, x + w - 1, y + h - 1);
  q_setcolor(c1);
  q_rectangle(0, x + 1, y + 1, x + w - 1, y + h - 1);
  q_setcolor(c2);
  q_rectangle(0, x + 1, y + 1, x + w - 2, y + h - 2);
}
