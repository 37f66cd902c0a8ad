/*
 * Draws styled lines straight into video memory, one byte a pixel. Colour, pattern, thickness and
 * the current point are shared by all calls and last until changed. Both GRLINE and GRDRAWRECT go
 * through line(), which leaves the current point alone, so only the former moves it.
 */
#include "platform/gx/gxgraphics.h"

#include <cstdlib>
#include <utility>

#include "platform/gx/gxerrors.h"
#include "platform/pc/video.h"

namespace {

int colour = 15;
unsigned pattern = 0xFFFF;
int thickness = 1;
int cur_x = 0, cur_y = 0;

void plot(int x, int y) {
  if (x < 0 || y < 0 || x >= pc::kScreenWidth || y >= pc::kScreenHeight) return;
  pc::video_memory()[y * pc::kScreenWidth + x] = static_cast<uint8_t>(colour);
}

// A line of the current style: the pattern steps along the line, and a thick line is
// widened across its main direction, centred on it.
void line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool mostly_across = dx >= dy;
  // The two ends always span `thickness` pixels: 3 gives -1..1, while 4 gives -1..2, with the
  // extra pixel on the positive side.
  const int lo = -(thickness - 1) / 2, hi = thickness / 2;
  // err weighs the two directions with integers only: (0,0) to (4,2) visits (0,0), (1,0), (2,1),
  // (3,1), (4,2).
  int err = dx - dy;
  int x = x1, y = y1;
  for (int step = 0;; ++step) {
    // The pattern starts afresh with each line and repeats every 16 steps; clipped pixels use up
    // steps too.
    if (pattern & (0x8000u >> (step & 15))) {
      for (int t = lo; t <= hi; ++t) {
        if (mostly_across)
          plot(x, y + t);
        else
          plot(x + t, y);
      }
    }
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

int GRSETCOLOR(int c) {
  colour = c;
  return gxSUCCESS;
}

int GRGETCOLOR() { return colour; }

int GRSETLINESTYLE(unsigned p, int t) {
  if (t < 1) return gxERR_RANGE;
  pattern = p & 0xFFFF;
  thickness = t;
  return gxSUCCESS;
}

int GRMOVETO(int x, int y) {
  cur_x = x;
  cur_y = y;
  return gxSUCCESS;
}

int GRGETPOS(int* x, int* y) {
  if (x) *x = cur_x;
  if (y) *y = cur_y;
  return gxSUCCESS;
}

int GRLINE(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y2);
  cur_x = x2;
  cur_y = y2;
  return gxSUCCESS;
}

int GRLINEREL(int dx, int dy) { return GRLINE(cur_x, cur_y, cur_x + dx, cur_y + dy); }

int GRDRAWRECT(int x1, int y1, int x2, int y2) {
  // Sorting the corners makes each side run left to right or top to bottom, which fixes where its
  // dashes start.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  line(x1, y1, x2, y1);
  line(x1, y2, x2, y2);
  line(x1, y1, x1, y2);
  line(x2, y1, x2, y2);
  return gxSUCCESS;
}
