// BitMap: a view of a pixel array (the screen or a picture buffer), one palette index a
// pixel, rows of `width` bytes; and the block copies between bitmaps.
#pragma once
#include <cstdint>

class TempBuffer;

class BitMap {
 public:
  BitMap() = default;
  // Views `w` x `h` pixels at `pixels`.
  void Attach(uint8_t* pixels, int w, int h);
  // Views the picture of a TempBuffer (only `ptr`, made null, when the buffer is empty).
  void Attach(TempBuffer& buffer);
  // Views the screen: video memory, 320 x 200.
  void AttachDisplay();
  // Sets every pixel to the colour; nothing without pixels.
  void Clear(int colour);
  // Sets / recolours the pixels of the box (x, y, w, h); the box is cut to the bitmap.
  void ClearBox(int colour, int x, int y, int w, int h);
  void ChangeColorInBox(int from, int to, int x, int y, int w, int h);

  int16_t width = 0;
  int16_t height = 0;
  uint8_t* ptr = nullptr;
};

// The screen as a bitmap; attached by kit_graphics_startup.
extern BitMap DisplayBitMap;

// Sets screenrect and DisplayBitMap; called once at start-up, after the first input state.
void kit_graphics_startup();

// A block operation: copies the w x h block at (sx, sy) of src to (dx, dy) of dst.
using BlockOp = void (*)(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h);

// The block operations do nothing when either bitmap has no pixels or w or h <= 0. Their
// callers keep the block inside both bitmaps (ClipBitMapBitMap does that); a block that
// does not fit is cut to both bitmaps here too, so that no write leaves a bitmap.
// Opaque copy, first row first.
void Blit(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h);
// Opaque copy, last row first (a block moved down within one bitmap).
void BlitBottomUp(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h);
// Writes a source pixel only where the destination pixel is 0.
void Fill(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h);
// Writes a source pixel only where the source pixel is not 0.
void Overlay(BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w, int h);
// Clips the block to both bitmaps and runs the operation on what is left.
void ClipBitMapBitMap(BlockOp op, BitMap& src, int sx, int sy, BitMap& dst, int dx, int dy, int w,
                      int h);
