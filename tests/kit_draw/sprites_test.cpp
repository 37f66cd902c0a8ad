// SaveAnim's redraw steps: backgrounds saved under sprites, laid back when they move,
// and put back at once by vacate1. The redraw itself is driven by hand here, as the
// sprite-set operations drive it: update1, the sprites over the work picture, the copy to
// the screen, update2.
#include <gtest/gtest.h>

#include "kit/farheap.h"
#include "kit/fatal.h"
#include "kit/sprites.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

namespace {

// A screen with a different colour in every pixel of the test region (never 0 or 7).
void pattern() {
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) px(x, y) = static_cast<uint8_t>(100 + (x * 3 + y * 5) % 100);
}

uint8_t pattern_at(int x, int y) { return static_cast<uint8_t>(100 + (x * 3 + y * 5) % 100); }

class Sprites : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_screen(0);
    pattern();
    sprite_ = new AnimOb;
    back_ = new AnimOb;
    sprite_->partner = back_;
    back_->partner = sprite_;
    back_->back = 1;
    sprite_->priority = 16 << 8;
    back_->priority = (kBackLevel << 8) | 1;
    sprite_->im = new TempBuffer(4, 4, 7);
    Place(10, 10);
    sprite_->next = back_;
    set_.firstob = sprite_;
  }

  // Moves the sprite, marking both records changed.
  void Place(int x, int y) {
    sprite_->rect = Rect(x, y, 4, 4);
    if (!back_->im) back_->rect = sprite_->rect;
    sprite_->ichanged = back_->ichanged = 1;
  }

  // One redraw of a single area holding both records.
  void Redraw(const Rect& area) {
    Rect a = area;
    TempBuffer work(a.r.w, a.r.h, -1);
    BitMap wb;
    wb.Attach(work);
    back_->collide = sprite_;
    sprite_->collide = nullptr;
    set_.update1(wb, back_, a);
    BitMap picture;
    picture.Attach(*sprite_->im);
    ClipBitMapBitMap(Overlay, picture, 0, 0, wb, sprite_->rect.r.x - a.r.x, sprite_->rect.r.y - a.r.y, 4, 4);
    Blit(wb, 0, 0, set_.screenbm, a.r.x, a.r.y, a.r.w, a.r.h);
    set_.update2();
  }

  bool ShowsPattern(int x, int y, int w, int h) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c)
        if (px(c, r) != pattern_at(c, r)) return false;
    return true;
  }

  SaveAnim set_;
  AnimOb* sprite_ = nullptr;
  AnimOb* back_ = nullptr;
};

}  // namespace

TEST_F(Sprites, FirstDrawSavesTheScreenUnderTheSprite) {
  Redraw(Rect(10, 10, 4, 4));
  EXPECT_EQ(px(10, 10), 7);
  ASSERT_NE(back_->im, nullptr);
  EXPECT_EQ(back_->im->ptr[4], pattern_at(10, 10));
  EXPECT_EQ(back_->im->ptr[4 + 15], pattern_at(13, 13));
  EXPECT_EQ(sprite_->tempback, nullptr);
  EXPECT_EQ(sprite_->ichanged, 0u);
  EXPECT_EQ(back_->ichanged, 0u);
}

TEST_F(Sprites, MovingOntoItsOldPlaceNeverSavesTheSpriteItself) {
  Redraw(Rect(10, 10, 4, 4));
  Place(12, 10);
  Redraw(Rect(10, 10, 6, 4));  // the old and the new place in one area
  EXPECT_TRUE(ShowsPattern(10, 10, 2, 4)) << "the uncovered part of the old place is restored";
  EXPECT_EQ(px(12, 10), 7);
  ASSERT_NE(back_->im, nullptr);
  EXPECT_EQ(back_->rect.r.x, 12);
  bool saved_is_screen = true;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) saved_is_screen &= back_->im->ptr[4 + r * 4 + c] == pattern_at(12 + c, 10 + r);
  EXPECT_TRUE(saved_is_screen);
  set_.vacate1(back_);
  EXPECT_TRUE(ShowsPattern(10, 10, 8, 4)) << "vacate1 puts the background back at once";
  EXPECT_EQ(back_->im, nullptr);
  set_.vacate1(back_);  // nothing left to put back
}

TEST_F(Sprites, ZeroInASavedBackgroundShowsTheCurrentScreen) {
  Redraw(Rect(10, 10, 4, 4));
  back_->im->ptr[4] = 0;  // the saved pixel at (10, 10)
  px(10, 10) = 55;        // what the screen holds there now (the sprite drawn over)
  Place(20, 20);
  Redraw(Rect(10, 10, 4, 4));
  EXPECT_EQ(px(10, 10), 55);
  EXPECT_EQ(px(11, 10), pattern_at(11, 10));
}

TEST_F(Sprites, NoMemoryForTheBackgroundIsReported) {
  FatalError = FatalLine = 0;
  TempBuffer work(4, 4, -1);
  BitMap wb;
  wb.Attach(work);
  Rect area(10, 10, 4, 4);
  back_->collide = sprite_;
  SetFarHeapLimit(0);
  set_.update1(wb, back_, area);
  SetFarHeapLimit(kFarHeapUnlimited);
  EXPECT_EQ(sprite_->tempback, nullptr);
  EXPECT_EQ(FatalError, kNoMemory);
  EXPECT_EQ(FatalLine, 67);
  set_.update2();
  EXPECT_EQ(back_->im, nullptr) << "the sprite is drawn but has no saved background";
}

TEST(SpriteSet, ANewSetDrawsOnTheScreenWithNoRecords) {
  SaveAnim set;
  EXPECT_EQ(set.screenbm.ptr, pc::video_memory());
  EXPECT_EQ(set.screenbm.width, 320);
  EXPECT_EQ(set.firstob, nullptr);
  EXPECT_EQ(set.lastpri, 255);
  EXPECT_EQ(set.removed, 0u);
}
