/*
 * Gives pixel arrays a common view, and clears, recolours and copies blocks in them. A view is
 * attached to memory that it neither allocates nor frees. Box and block operations first cut their
 * coordinates to the bitmaps, then work row by row. Until kit_graphics_startup has run,
 * DisplayBitMap has no pixels and drawing on it does nothing.
 */
#include "kit/bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "kit/rect.h"
#include "kit/tempbuffer.h"
#include "platform/pc/video.h"

BitMap DisplayBitMap;

void kit_graphics_startup() {
  screenrect = Rect(0, 0, pc::kScreenWidth, pc::kScreenHeight);
  DisplayBitMap.AttachDisplay();
}

void BitMap::Attach(uint8_t* pixels, int w, int h) {
  ptr = pixels;
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
}

void BitMap::Attach(TempBuffer& buffer) {
  if (!buffer.ptr) {
    // The old width and height stay, so ptr alone tells whether there is a picture.
    ptr = nullptr;
    return;
  }
  ptr = q_TempPixels(buffer.ptr);
  width = buffer.width;
  height = buffer.height;
}

void BitMap::AttachDisplay() { Attach(pc::video_memory(), pc::kScreenWidth, pc::kScreenHeight); }

void BitMap::Clear(int colour) {
  if (!ptr || width <= 0 || height <= 0) return;
  std::memset(ptr, colour & 0xFF, static_cast<size_t>(width) * height);
}

namespace {

// Cuts the box to the bitmap; false when nothing is left.
bool cut_box(const BitMap& bm, int& x, int& y, int& w, int& h) {
  if (!bm.ptr) return false;
  // A box at x = -5 with w = 20 becomes x = 0 with w = 15.
  if (x < 0) { w += x; x = 0; }
  if (y < 0) { h += y; y = 0; }
  w = std::min(w, bm.width - x);
  h = std::min(h, bm.height - y);
  return w > 0 && h > 0;
}

// The clipping of ClipBitMapBitMap: false when nothing of the block is in both bitmaps.
bool clip_block(const BitMap& src, int& sx, int& sy, const BitMap& dst, int& dx, int& dy, int& w,
                int& h) {
  if (!src.ptr || !dst.ptr) return false;
  // Skipped source pixels shift the destination equally: sx = -3, dx = 10, w = 20 becomes sx = 0,
  // dx = 13, w = 17.
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  w = std::min(w, src.width - sx);
  h = std::min(h, src.height - sy);
  // Here sx rises by as much as w falls, so sx + w is unchanged and the source limit applied above
  // still holds.
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min(w, dst.width - dx);
  h = std::min(h, dst.height - dy);
  return w > 0 && h > 0;
}

// Does no bounds check; callers clip first.
uint8_t* at(BitMap& bm, int x, int y) { return bm.ptr + static_cast<ptrdiff_t>(y) * bm.width + x; }

}  // namespace

void BitMap::ClearBox(int colour, int x, int y, int w, int h) {
  if (!cut_box(*this, x, y, w, h)) return;
  for (int r = 0; r < h; ++r) std::memset(at(*this, x, y + r), colour & 0xFF, static_cast<size_t>(w));
}

void BitMap::ChangeColorInBox(int from, int to, int x, int y, int w, int h) {
  if (!cut_box(*this, x, y, w, h)) return;
  const uint8_t f = static_cast<uint8_t>(from), t = static_cast<uint8_t>(to);
  for (int r = 0; r < h; ++r) {
    uint8_t* p = at(*this, x, y + r);
    for (int c = 0; c < w; ++c)
      if (p[c] == f) p[c] = t;
  }
}

void Blit(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h) {
  if (!clip_block(src, sx, sy, dst, dx, dy, w, h)) return;
  // memmove copes with overlap inside a row; top-down order suits a block moved up within one
  // bitmap, as each source row is read before it is overwritten.
  for (int r = 0; r < h; ++r) std::memmove(at(dst, dx, dy + r), at(src, sx, sy + r), static_cast<size_t>(w));
}

void BlitBottomUp(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h) {
  if (!clip_block(src, sx, sy, dst, dx, dy, w, h)) return;
  for (int r = h - 1; r >= 0; --r)
    std::memmove(at(dst, dx, dy + r), at(src, sx, sy + r), static_cast<size_t>(w));
}

// Puts the source behind what is already drawn, with colour 0 counting as empty.
void Fill(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h) {
  if (!clip_block(src, sx, sy, dst, dx, dy, w, h)) return;
  for (int r = 0; r < h; ++r) {
    const uint8_t* s = at(src, sx, sy + r);
    uint8_t* d = at(dst, dx, dy + r);
    for (int c = 0; c < w; ++c)
      if (d[c] == 0) d[c] = s[c];
  }
}

void Overlay(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h) {
  if (!clip_block(src, sx, sy, dst, dx, dy, w, h)) return;
  for (int r = 0; r < h; ++r) {
    const uint8_t* s = at(src, sx, sy + r);
    uint8_t* d = at(dst, dx, dy + r);
    for (int c = 0; c < w; ++c)
      if (s[c] != 0) d[c] = s[c];
  }
}

void ClipBitMapBitMap(BlockOp op, BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w,
                      int h) {
  if (!op || !clip_block(src, sx, sy, dst, dx, dy, w, h)) return;
  op(src, sx, sy, dst, dx, dy, w, h);
}
