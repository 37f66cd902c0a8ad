// Block copies between bitmaps and the clipping in front of them, on plain pixel arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "kit/bitmap.h"

namespace {

// Pixel bytes with a BitMap attached to them. bm keeps the address of data, so a test may give
// data new values but must keep its size. Moving a Pixels keeps the buffer and the link, while a
// copy's bm would still point at the first object's bytes.
struct Pixels {
  Pixels(int w, int h, uint8_t v = 0) : data(static_cast<size_t>(w) * h, v) { bm.Attach(data.data(), w, h); }
  uint8_t at(int x, int y) const { return data[static_cast<size_t>(y) * bm.width + x]; }
  std::vector<uint8_t> data;
  BitMap bm;
};

// Source pixels numbered 1, 2, 3, ... row by row.
Pixels numbered(int w, int h) {
  Pixels p(w, h);
  std::iota(p.data.begin(), p.data.end(), 1);
  return p;
}

}  // namespace

TEST(KitBitmap, BlitCopiesTheBlockAndNothingElse) {
  Pixels src = numbered(4, 3), dst(6, 5, 0);
  // With 4 pixels a row, the source pixel at (1, 1) is 1 + 4 + 1 = 6, and the one below it is 10.
  Blit(src.bm, 1, 1, dst.bm, 2, 3, 2, 2);
  EXPECT_EQ(dst.at(2, 3), 6);
  EXPECT_EQ(dst.at(3, 3), 7);
  EXPECT_EQ(dst.at(2, 4), 10);
  EXPECT_EQ(dst.at(3, 4), 11);
  // Source numbers start at 1, so a 0 in the target is a pixel that was never written.
  EXPECT_EQ(std::count(dst.data.begin(), dst.data.end(), 0), 30 - 4);
  BitMap none;
  Blit(src.bm, 0, 0, none, 0, 0, 2, 2);  // no pixels: nothing happens
  Blit(src.bm, 0, 0, dst.bm, 0, 0, 0, 2);
  EXPECT_EQ(dst.at(0, 0), 0);
}

TEST(KitBitmap, FillWritesOnlyWhereTheTargetIsZero) {
  Pixels src = numbered(3, 1), dst(3, 1, 9);
  Fill(src.bm, 0, 0, dst.bm, 0, 0, 3, 1);
  EXPECT_EQ(dst.data, std::vector<uint8_t>({9, 9, 9})) << "no zero pixel: nothing changes";
  dst.data[1] = 0;
  Fill(src.bm, 0, 0, dst.bm, 0, 0, 3, 1);
  EXPECT_EQ(dst.data, std::vector<uint8_t>({9, 2, 9}));
  Pixels sprite(3, 1);
  sprite.data = {0, 5, 0};
  // Overlay tests the source for 0 where Fill tests the target, so the 5 replaces a pixel that is
  // already set.
  Overlay(sprite.bm, 0, 0, dst.bm, 0, 0, 3, 1);
  EXPECT_EQ(dst.data, std::vector<uint8_t>({9, 5, 9})) << "colour 0 of the source is transparent";
}

TEST(KitBitmap, ClippingDropsWhatLiesOutsideEitherBitmap) {
  Pixels src = numbered(10, 2);
  {
    Pixels dst(10, 2);
    ClipBitMapBitMap(Blit, src.bm, 0, 0, dst.bm, -5, 0, 10, 1);
    // The first five columns of the block are dropped; the rest lands at column 0.
    EXPECT_EQ(std::vector<uint8_t>(dst.data.begin(), dst.data.begin() + 6),
              std::vector<uint8_t>({6, 7, 8, 9, 10, 0}));
  }
  {
    Pixels dst(4, 4);
    // Moving the start to source (0, 0) moves the target by the same (2, 1), and the target's
    // width then leaves two columns.
    ClipBitMapBitMap(Blit, src.bm, -2, -1, dst.bm, 0, 0, 5, 5);  // starts left of and above src
    EXPECT_EQ(dst.at(2, 1), 1);
    EXPECT_EQ(dst.at(3, 1), 2);
    EXPECT_EQ(dst.at(1, 1), 0);
    EXPECT_EQ(dst.at(2, 0), 0);
    EXPECT_EQ(dst.at(2, 2), 11);
    EXPECT_EQ(dst.at(2, 3), 0) << "src has only two rows";
  }
  {
    Pixels dst(4, 4);
    // The source has two columns left and the target one, so a single pixel is copied: number 9.
    ClipBitMapBitMap(Blit, src.bm, 8, 0, dst.bm, 3, 3, 5, 5);  // runs past both right edges
    EXPECT_EQ(dst.at(3, 3), 9);
    EXPECT_EQ(std::count(dst.data.begin(), dst.data.end(), 0), 15);
  }
}

TEST(KitBitmap, BlocksThatDoNotFitAreCutInsteadOfWrittenPast) {
  Pixels src = numbered(4, 4);
  std::vector<uint8_t> guarded(4 * 4 + 8, 0xEE);
  BitMap dst;
  // The bitmap takes bytes 4 to 19, with four guard bytes on each side. Bytes 3 and 20 are its
  // direct neighbours.
  dst.Attach(guarded.data() + 4, 4, 4);
  // These calls do not go through ClipBitMapBitMap, so the routines themselves must cut the block.
  Blit(src.bm, 0, 0, dst, 2, 2, 4, 4);
  BlitBottomUp(src.bm, 0, 0, dst, -1, 3, 4, 4);
  dst.ClearBox(1, 3, 3, 10, 10);
  EXPECT_EQ(guarded[3], 0xEE);
  EXPECT_EQ(guarded[20], 0xEE);
  EXPECT_EQ(guarded[4 + 15], 1) << "the box is cut to the bitmap";
}

TEST(KitBitmap, BottomUpCopyMovesABlockDownOverItself) {
  Pixels p(1, 4);
  p.data = {1, 2, 3, 0};
  // The last row goes first, so each row is read before the copy overwrites it.
  BlitBottomUp(p.bm, 0, 0, p.bm, 0, 1, 1, 3);
  EXPECT_EQ(p.data, std::vector<uint8_t>({1, 1, 2, 3}));
  p.data = {1, 2, 3, 0};
  Blit(p.bm, 0, 0, p.bm, 0, 1, 1, 3);
  EXPECT_EQ(p.data, std::vector<uint8_t>({1, 1, 1, 1})) << "first row first smears downwards";
}

TEST(KitBitmap, ColourBoxes) {
  Pixels p(3, 2, 4);
  p.bm.ChangeColorInBox(4, 6, 1, 0, 2, 2);
  // Only the low byte of the colour is stored: 0x105 becomes 5.
  p.bm.ClearBox(0x105, 0, 1, 1, 1);
  EXPECT_EQ(p.data, std::vector<uint8_t>({4, 6, 6, 5, 6, 6}));
  p.bm.Clear(2);
  EXPECT_EQ(p.data, std::vector<uint8_t>(6, 2));
}
