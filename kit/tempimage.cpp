/*
 * Moves pixels between screen memory and Temp images in both directions. The four drawing routines
 * go through display_rows, which takes the size from the image header, while q_DisplayTemp grabs
 * the screen and sets the header itself. Both check the far-heap block before touching pixels and
 * clip at the screen edges. Rows are packed w bytes apart, so the spare byte per row counted by
 * q_TempSize lies unused at the end of the block.
 */
#include "kit/tempimage.h"

#include <algorithm>
#include <cstring>

#include "kit/farheap.h"
#include "platform/pc/video.h"

namespace {

constexpr int kW = pc::kScreenWidth;
constexpr int kH = pc::kScreenHeight;

// An image whose header claims more pixels than its far-heap block holds is not touched.
// (Images outside the far heap are the caller's to size.)
bool fits_block(const uint8_t* image, int w, int h) {
  const uint32_t block = farmsize(image);
  if (block == 0) return true;
  // The signs are tested before the casts, which would turn a negative size into a huge one. The
  // need is 4 + w * h, without the spare bytes, so a tightly sized block passes too.
  return w >= 0 && h >= 0 && 4u + static_cast<uint32_t>(w) * static_cast<uint32_t>(h) <= block;
}

void display_rows(const uint8_t* image, int x, int y, int row, int rows, bool transparent) {
  if (!image) return;
  const int w = q_TempWidth(image), h = q_TempHeight(image);
  if (w <= 0 || h <= 0 || !fits_block(image, w, h)) return;
  // Only rows the image has are drawn.
  if (row < 0) {
    // Rows above the image are skipped and the rest keep their place on screen: row -2, rows 10, y
    // 50 becomes row 0, rows 8, y 52.
    rows += row;
    y -= row;
    row = 0;
  }
  rows = std::min(rows, h - row);
  // x0 to x1 is the visible span. With x = -5 and w = 20 it is 0 to 15, and the source pointer
  // below starts 5 pixels into the row.
  const int x0 = std::max(x, 0), x1 = std::min(x + w, kW);
  if (rows <= 0 || x0 >= x1) return;
  uint8_t* screen = pc::video_memory();
  for (int r = 0; r < rows; ++r) {
    const int sy = y + r;
    if (sy < 0 || sy >= kH) continue;
    const uint8_t* s = image + 4 + static_cast<size_t>(row + r) * w + (x0 - x);
    uint8_t* d = screen + sy * kW + x0;
    if (!transparent) {
      std::memcpy(d, s, static_cast<size_t>(x1 - x0));
    } else {
      for (int c = 0; c < x1 - x0; ++c)
        if (s[c] != 0) d[c] = s[c];
    }
  }
}

}  // namespace

uint32_t q_TempSize(int w, int h) {
  if (w < 0 || h < 0) return 4;
  return (static_cast<uint32_t>(w) + 1) * static_cast<uint32_t>(h) + 4;
}

// The signed cast makes a stored 0xFFFF read as -1, which display_rows rejects with its size test.
int q_TempWidth(const uint8_t* image) { return image ? static_cast<int16_t>(image[0] | (image[1] << 8)) : 0; }

int q_TempHeight(const uint8_t* image) { return image ? static_cast<int16_t>(image[2] | (image[3] << 8)) : 0; }

void q_TempSetSize(uint8_t* image, int w, int h) {
  image[0] = static_cast<uint8_t>(w & 0xFF);
  image[1] = static_cast<uint8_t>((w >> 8) & 0xFF);
  image[2] = static_cast<uint8_t>(h & 0xFF);
  image[3] = static_cast<uint8_t>((h >> 8) & 0xFF);
}

void q_DisplayTemp(TempPtr image, int x, int y, int w, int h) {
  // The check uses the requested size, not the header's, because the header is overwritten next.
  if (!image || w < 1 || h < 1 || !fits_block(image, w, h)) return;
  q_TempSetSize(image, w, h);
  const uint8_t* screen = pc::video_memory();
  for (int r = 0; r < h; ++r) {
    uint8_t* d = image + 4 + static_cast<size_t>(r) * w;
    const int sy = y + r;
    if (sy < 0 || sy >= kH || x >= kW || x + w <= 0) {
      // Off-screen rows are zeroed so that a reused image keeps no pixels from its previous grab.
      std::memset(d, 0, static_cast<size_t>(w));
      continue;
    }
    for (int c = 0; c < w; ++c) {
      const int sx = x + c;
      d[c] = (sx >= 0 && sx < kW) ? screen[sy * kW + sx] : 0;
    }
  }
}

void q_TempDisplayPart(const uint8_t* image, int x, int y, int row, int rows) {
  display_rows(image, x, y, row, rows, false);
}

void q_TempDisplayTransPart(const uint8_t* image, int x, int y, int row, int rows) {
  display_rows(image, x, y, row, rows, true);
}

void q_TempDisplay(const uint8_t* image, int x, int y) {
  display_rows(image, x, y, 0, q_TempHeight(image), false);
}

void q_TempDisplayTrans(const uint8_t* image, int x, int y) {
  display_rows(image, x, y, 0, q_TempHeight(image), true);
}
