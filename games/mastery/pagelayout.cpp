/*
 * Fills rows from left to right with the sizes that measure returns and breaks the page when the
 * next row would not fit.
 */
#include "games/mastery/pagelayout.h"

namespace {

constexpr int kLeft = 15, kTop = 5;
constexpr int kColumnGap = 16, kRowGap = 10;
constexpr int kRight = 319, kBottom = 182;

}  // namespace

int LayOutPage(int first, int count, const std::function<Rectangle(int, int, int)>& measure,
               Rectangle* places) {
  int x = kLeft, y = kTop;
  for (int i = first; i < count; ++i) {
    const Rectangle r = measure(i, x, y);
    places[i] = Rectangle{static_cast<int16_t>(x), static_cast<int16_t>(y), r.w, r.h};
    if (i + 1 >= count) break;
    const Rectangle next = measure(i + 1, x, y);
    x += r.w + kColumnGap;
    // Problems 60 wide stand at 15, 91, 167 and 243; the limit is 319 - 16 - 60 = 243, so four fit
    // in a row.
    if (x > kRight - kColumnGap - next.w) {
      x = kLeft;
      y += r.h + kRowGap;
      if (y > kBottom - kRowGap - next.h) {
        // Eight on this page and two left become (8 + 2) / 2 = 5 and 5. The result is at least
        // first + 1, so the caller's loop moves on.
        const int on_page = i - first + 1;
        const int left = count - (i + 1);
        return left < on_page ? first + (on_page + left) / 2 : i + 1;
      }
    }
  }
  return count;
}
