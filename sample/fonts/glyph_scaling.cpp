#include "sample/fonts/glyph_scaling.h"

#include <algorithm>
#include <cctype>

namespace sample {
namespace {

bool ink(const Design& d, int x, int y) { return x >= 0 && y >= 0 && x < d.width && y < d.height && d.at(x, y); }

// Doubles the design, rounding off diagonal steps: each pixel becomes four, and a corner
// of the four takes the colour of its two neighbours on that side when they agree, the
// other two differ, and the pixel between those two neighbours (diagonally across the
// corner) has the pixel's own colour. Without that last test the inside corners of a
// cross of one-pixel strokes fill up, and a plus sign becomes a diamond.
Design smooth_double(const Design& d) {
  Design out;
  out.width = d.width * 2;
  out.height = d.height * 2;
  out.ink.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const bool p = ink(d, x, y), a = ink(d, x, y - 1), b = ink(d, x + 1, y), c = ink(d, x - 1, y),
                 e = ink(d, x, y + 1);
      const bool ca = ink(d, x - 1, y - 1), ab = ink(d, x + 1, y - 1), ec = ink(d, x - 1, y + 1),
                 be = ink(d, x + 1, y + 1);
      const bool q[4] = {(c == a && c != e && a != b && ca == p) ? a : p,
                         (a == b && a != c && b != e && ab == p) ? b : p,
                         (e == c && e != b && c != a && ec == p) ? c : p,
                         (b == e && b != a && e != c && be == p) ? e : p};
      for (int k = 0; k < 4; ++k)
        out.ink[static_cast<size_t>(y * 2 + k / 2) * out.width + x * 2 + k % 2] = q[k] ? 1 : 0;
    }
  return out;
}

Design resample(const Design& d, int w, int h) {
  Design out;
  out.width = w;
  out.height = h;
  out.ink.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.ink[static_cast<size_t>(y) * w + x] = ink(d, (2 * x + 1) * d.width / (2 * w), (2 * y + 1) * d.height / (2 * h));
  return out;
}

}  // namespace

// The design without its blank columns at either side (a blank design keeps one column).
Design Trim(const Design& d) {
  int x0 = d.width, x1 = -1;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.at(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  if (x1 < 0) x0 = x1 = 0;
  Design out;
  out.width = x1 - x0 + 1;
  out.height = d.height;
  for (int y = 0; y < d.height; ++y)
    for (int x = x0; x <= x1; ++x) out.ink.push_back(d.at(x, y) ? 1 : 0);
  return out;
}

Design SmoothScale(const Design& d, int w, int h) { return resample(smooth_double(d), w, h); }

int UprightWidth(int c, const Design& d, int w) {
  // Sampled to an even width, the middle column is taken twice, and a plus sign of
  // one-pixel strokes thickens into a blob.
  if (std::isalnum(c) || d.width < 3 || d.width % 2 == 0 || w % 2 != 0) return w;
  int top = -1, bottom = -1;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.at(x, y)) {
        if (top < 0) top = y;
        bottom = y;
      }
  const int middle = d.width / 2;
  return top >= 0 && d.at(middle, top) && d.at(middle, bottom) ? w + 1 : w;
}

}  // namespace sample
