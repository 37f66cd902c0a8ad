/*
 * Recolours a bitmap in place with one pass over its width times height pixels, one byte each.
 */
#include "games/cards/recolour.h"

#include <cstdint>

void ChangeColor(BitMap& bitmap, int from, int to) {
  if (bitmap.ptr == nullptr || bitmap.width <= 0 || bitmap.height <= 0) return;
  const int32_t n = static_cast<int32_t>(bitmap.width) * bitmap.height;
  // Only the low 8 bits count, so a `from` of -1 matches pixels of 255.
  const auto f = static_cast<uint8_t>(from);
  const auto t = static_cast<uint8_t>(to);
  for (int32_t i = 0; i < n; ++i) {
    if (bitmap.ptr[i] == f) bitmap.ptr[i] = t;
  }
}
