// Sprite sets on the screen: adding, moving, re-ordering, changing and removing sprites,
// each checked on video memory after the redraw.
#include <gtest/gtest.h>

#include <cstring>

#include "kit/farheap.h"
#include "kit/fatal.h"
#include "kit/sprites.h"
#include "services/changeimage.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::PatternAt;
using fieldtest::Pixel;

// A w x h picture of one colour with a transparent (0) left column.
void Picture(TempBuffer& t, int w, int h, uint8_t colour) {
  t.Size(w, h);
  uint8_t* p = q_TempPixels(t.ptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = x == 0 ? 0 : colour;
}

class SpritesTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    fieldtest::PaintPattern();
  }
  // True when the box shows the background pattern everywhere.
  static bool ShowsPattern(int x, int y, int w, int h) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c)
        if (Pixel(c, r) != PatternAt(c, r)) return false;
    return true;
  }
  // True when the box shows the sprite picture of Picture(colour) placed at (x, y).
  static bool ShowsSprite(int x, int y, int w, int h, uint8_t colour) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c)
        if (Pixel(c, r) != (c == x ? PatternAt(c, r) : colour)) return false;
    return true;
  }
  // `pic` becomes a 5 x 4 picture whose pixels count up from 100; the sprite shows the
  // 10 x 10 picture `big` at (50, 50), drawn once and then marked unchanged.
  AnimOb* SpriteToChange(TempBuffer& pic, TempBuffer& big) {
    pic.Size(5, 4);
    for (int i = 0; i < 20; ++i) q_TempPixels(pic.ptr)[i] = static_cast<uint8_t>(100 + i);
    Picture(big, 10, 10, 9);
    AnimOb* s = set.AddOb(big, 50, 50, 0, 0, -1, -1, 3);
    set.Update();
    s->ichanged = 0;
    return s;
  }
  SaveAnim set;
};

TEST_F(SpritesTest, AddOnePairAtTheFrontWithFallingSequenceNumbers) {
  TempBuffer pic;
  Picture(pic, 6, 4, 9);
  AnimOb* s = set.AddOb(pic, 10, 20, 1, 2, -1, -1, 5);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(set.firstob, s);
  AnimOb* b = s->next;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(s->partner, b);
  EXPECT_EQ(b->partner, s);
  EXPECT_EQ(b->back, 1u);
  EXPECT_EQ(s->back, 0u);
  EXPECT_EQ(b->priority, (33 << 8) | 255);
  EXPECT_EQ(s->priority, (5 << 8) | 254);
  EXPECT_EQ(set.lastpri, 253);
  EXPECT_EQ(s->rect.r.w, 6);  // negative sizes: the picture's
  EXPECT_EQ(s->rect.r.h, 4);
  EXPECT_EQ(s->xofs, 1);
  EXPECT_EQ(s->yofs, 2);
  EXPECT_EQ(b->im, nullptr);
  // The sprite holds its own copy of the picture.
  ASSERT_NE(s->im, nullptr);
  ASSERT_NE(s->im->ptr, pic.ptr);
  q_TempPixels(pic.ptr)[1] = 77;
  EXPECT_EQ(q_TempPixels(s->im->ptr)[1], 9);

  AnimOb* s2 = set.AddOb(pic, 0, 0, 0, 0, 3, 3, 5);
  EXPECT_EQ(set.firstob, s2);
  EXPECT_EQ(s2->next->next, s);
  EXPECT_EQ(set.lastpri, 251);
}

TEST_F(SpritesTest, FirstRedrawShowsTheSpriteWithColourZeroTransparent) {
  TempBuffer pic;
  Picture(pic, 5, 4, 9);
  set.AddOb(pic, 30, 40, 0, 0, -1, -1, 16);
  EXPECT_TRUE(ShowsPattern(30, 40, 5, 4));  // nothing before the redraw
  set.Update();
  EXPECT_TRUE(ShowsSprite(30, 40, 5, 4, 9));
  EXPECT_TRUE(ShowsPattern(29, 39, 7, 1));
  EXPECT_EQ(set.firstob->ichanged, 0u);
  EXPECT_EQ(set.firstob->next->ichanged, 0u);
}

TEST_F(SpritesTest, ShowsOnlyThePartItWasGiven) {
  TempBuffer pic;
  pic.Size(4, 4);
  for (int i = 0; i < 16; ++i) q_TempPixels(pic.ptr)[i] = static_cast<uint8_t>(200 + i);
  set.AddOb(pic, 50, 50, 1, 2, 2, 2, 0);
  set.Update();
  EXPECT_EQ(Pixel(50, 50), 209);
  EXPECT_EQ(Pixel(51, 50), 210);
  EXPECT_EQ(Pixel(50, 51), 213);
  EXPECT_EQ(Pixel(51, 51), 214);
  EXPECT_TRUE(ShowsPattern(52, 50, 2, 2));
}

TEST_F(SpritesTest, MovesRestoreTheOldPlace) {
  // Far away (two areas in one redraw) and one pixel on (one area holding both places).
  const struct {
    int dx, dy;
  } moves[] = {{100, 60}, {1, 1}, {-3, 0}};
  TempBuffer pic;
  Picture(pic, 6, 5, 9);
  AnimOb* s = set.AddOb(pic, 40, 40, 0, 0, -1, -1, 16);
  set.Update();
  int x = 40, y = 40;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.dx);
    set.MoveRel(s, m.dx, m.dy);
    set.Update();
    x += m.dx;
    y += m.dy;
    EXPECT_TRUE(ShowsSprite(x, y, 6, 5, 9));
    // Everything around the sprite is the background again.
    for (int r = 30; r < 120; ++r) {
      for (int c = 30; c < 160; ++c) {
        if (c >= x && c < x + 6 && r >= y && r < y + 5) continue;
        ASSERT_EQ(Pixel(c, r), PatternAt(c, r)) << c << "," << r;
      }
    }
  }
  set.MoveAbs(s, 10, 10);
  set.Update();
  EXPECT_TRUE(ShowsSprite(10, 10, 6, 5, 9));
  EXPECT_TRUE(ShowsPattern(x, y, 6, 5));
}

TEST_F(SpritesTest, NullSpritesAndUnchangedPositionsDoNothing) {
  set.MoveAbs(nullptr, 1, 1);
  set.MoveRel(nullptr, 1, 1);
  set.Prioritize(nullptr, 3);
  set.Remove(nullptr);
  TempBuffer pic;
  Picture(pic, 3, 3, 9);
  AnimOb* s = set.AddOb(pic, 5, 5, 0, 0, -1, -1, 1);
  set.Update();
  set.MoveAbs(s, 5, 5);
  set.MoveRel(s, 0, 0);
  EXPECT_EQ(s->ichanged, 0u);
  EXPECT_EQ(s->partner->ichanged, 0u);
}

TEST_F(SpritesTest, DepthDecidesWhichSpriteIsInFront) {
  TempBuffer red, blue;
  Picture(red, 8, 8, 40);
  Picture(blue, 8, 8, 50);
  AnimOb* r = set.AddOb(red, 60, 60, 0, 0, -1, -1, 10);
  AnimOb* b = set.AddOb(blue, 64, 64, 0, 0, -1, -1, 10);
  set.Update();
  EXPECT_EQ(Pixel(66, 66), 50);  // same level: the one added last is in front
  set.Prioritize(b, 11);
  EXPECT_EQ(b->ichanged, 1u);
  EXPECT_EQ(b->partner->ichanged, 0u);
  set.Update();
  EXPECT_EQ(Pixel(66, 66), 40);
  set.Prioritize(r, 40);  // clamped to 32: behind blue again
  set.Update();
  EXPECT_EQ(Pixel(66, 66), 50);
  EXPECT_EQ(r->priority >> 8, 32);
  EXPECT_EQ(r->priority & 0xFF, 254);
  set.Prioritize(r, -3);
  EXPECT_EQ(r->priority >> 8, 0);
  EXPECT_EQ(r->priority & 0xFF, 254);
}

TEST_F(SpritesTest, SequenceNumbersStopAtZero) {
  set.lastpri = 1;
  TempBuffer red, blue;
  Picture(red, 8, 8, 40);
  Picture(blue, 8, 8, 50);
  AnimOb* older = set.AddOb(red, 60, 60, 0, 0, -1, -1, 10);
  AnimOb* newer = set.AddOb(blue, 64, 64, 0, 0, -1, -1, 10);
  EXPECT_EQ(older->partner->priority & 0xFF, 1);
  EXPECT_EQ(older->priority & 0xFF, 0);
  EXPECT_EQ(newer->priority, older->priority);
  EXPECT_EQ(set.lastpri, 0);
  // Equal priorities keep the list order, newest first, so the older one is drawn last.
  set.Update();
  EXPECT_EQ(Pixel(66, 66), 40);
}

// A back sprite overlapping a front sprite on one side and a third sprite on the other:
// the three share one area only once the two areas found first have been merged, and a
// move of the back sprite must not paint it over the front one.
TEST_F(SpritesTest, AreasJoinedLaterAreMerged) {
  TempBuffer back, left, right;
  Picture(back, 30, 6, 60);
  Picture(left, 8, 8, 61);
  Picture(right, 8, 8, 62);
  AnimOb* bridge = set.AddOb(back, 100, 100, 0, 0, -1, -1, 20);  // oldest: last in the list
  set.AddOb(right, 125, 98, 0, 0, -1, -1, 5);
  set.AddOb(left, 95, 98, 0, 0, -1, -1, 0);
  set.Update();
  EXPECT_EQ(Pixel(101, 101), 61);  // left over the bridge
  EXPECT_EQ(Pixel(127, 101), 62);  // right over the bridge
  set.MoveRel(bridge, 1, 0);
  set.Update();
  EXPECT_EQ(Pixel(101, 101), 61);
  EXPECT_EQ(Pixel(102, 105), 61);
  EXPECT_EQ(Pixel(127, 101), 62);
  EXPECT_EQ(Pixel(110, 103), 60);
}

TEST_F(SpritesTest, RemoveRestoresTheScreenAndFreesThePair) {
  TempBuffer pic;
  Picture(pic, 6, 5, 9);
  AnimOb* keep = set.AddOb(pic, 10, 10, 0, 0, -1, -1, 3);
  AnimOb* gone = set.AddOb(pic, 40, 40, 0, 0, -1, -1, 3);
  set.Update();
  set.Remove(gone);
  EXPECT_EQ(set.removed, 1u);
  set.Update();
  EXPECT_EQ(set.removed, 0u);
  EXPECT_TRUE(ShowsPattern(40, 40, 6, 5));
  EXPECT_TRUE(ShowsSprite(10, 10, 6, 5, 9));
  EXPECT_EQ(set.firstob, keep);
  EXPECT_EQ(keep->next, keep->partner);
  EXPECT_EQ(keep->partner->next, nullptr);

  // A record of another set is not this set's business.
  SaveAnim other;
  AnimOb* foreign = other.AddOb(pic, 0, 0, 0, 0, -1, -1, 0);
  set.Remove(foreign);
  EXPECT_EQ(foreign->removed, 0u);
  EXPECT_EQ(set.removed, 0u);
}

TEST_F(SpritesTest, AreaOffTheScreenIsNotDrawnButStillCommitted) {
  TempBuffer pic;
  Picture(pic, 6, 5, 9);
  AnimOb* s = set.AddOb(pic, 400, 10, 0, 0, -1, -1, 3);
  set.Update();
  EXPECT_TRUE(ShowsPattern(300, 0, 20, 30));
  EXPECT_EQ(s->ichanged, 0u);
  EXPECT_EQ(s->partner->ichanged, 0u);
  set.Remove(s);
  set.Update();
  EXPECT_EQ(set.firstob, nullptr);
}

TEST_F(SpritesTest, SpriteHalfOffTheScreenIsCut) {
  TempBuffer pic;
  Picture(pic, 6, 5, 9);
  AnimOb* s = set.AddOb(pic, 316, 197, 0, 0, -1, -1, 3);
  set.Update();
  EXPECT_EQ(Pixel(317, 198), 9);
  EXPECT_EQ(Pixel(319, 199), 9);
  set.MoveAbs(s, 0, 0);
  set.Update();
  EXPECT_TRUE(ShowsPattern(316, 197, 4, 3));
}

TEST_F(SpritesTest, ChangeImageChecksThePartAndTakesItsSize) {
  TempBuffer pic, empty;
  Picture(pic, 20, 10, 9);
  AnimOb* s = set.AddOb(pic, 10, 10, 0, 0, 4, 4, 3);
  set.Update();
  struct Case {
    int sx, sy, w, h, result, width, height;
  };
  const Case cases[] = {
      {0, 0, -1, -1, 0, 20, 10},
      {15, 0, 10, -1, -302, 20, 10},
      {0, 5, 4, 6, -302, 20, 10},
      {-1, 0, 4, 4, -302, 20, 10},
      {18, 8, 2, 2, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sx);
    EXPECT_EQ(set.ChangeImage(s, pic, c.sx, c.sy, c.w, c.h), c.result);
    EXPECT_EQ(s->rect.r.w, c.width);
    EXPECT_EQ(s->rect.r.h, c.height);
  }
  EXPECT_EQ(set.ChangeImage(nullptr, pic, 0, 0, -1, -1), -300);
  EXPECT_EQ(set.ChangeImage(s, empty, 0, 0, -1, -1), -301);
}

TEST_F(SpritesTest, ChangeImageCopiesThePartAndRestoresALargerOldPlace) {
  TempBuffer pic, big;
  AnimOb* s = SpriteToChange(pic, big);
  ASSERT_EQ(set.ChangeImage(s, pic, 2, 1, 3, 2), 0);
  EXPECT_EQ(s->ichanged, 1u);
  EXPECT_EQ(s->partner->ichanged, 1u);  // a new size: the old place must be restored
  EXPECT_EQ(s->xofs, 0);
  set.Update();
  const uint8_t want[2][3] = {{107, 108, 109}, {112, 113, 114}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Pixel(50 + c, 50 + r), want[r][c]);
  EXPECT_TRUE(ShowsPattern(53, 50, 7, 10));
  EXPECT_TRUE(ShowsPattern(50, 52, 3, 8));

  // The same size again: the background record need not change.
  ASSERT_EQ(set.ChangeImage(s, pic, 0, 0, 3, 2), 0);
  EXPECT_EQ(s->partner->ichanged, 0u);
  // A whole-width part (one block of rows).
  ASSERT_EQ(set.ChangeImage(s, pic, 0, 2, -1, 2), 0);
  set.Update();
  EXPECT_EQ(Pixel(50, 50), 110);
  EXPECT_EQ(Pixel(54, 51), 119);
}

TEST_F(SpritesTest, ChangeImageOutOfMemoryLeavesTheSpriteWithoutAPicture) {
  TempBuffer pic;
  Picture(pic, 6, 6, 9);
  AnimOb* s = set.AddOb(pic, 50, 50, 0, 0, -1, -1, 3);
  set.Update();
  FatalError = 0;
  SetFarHeapLimit(0);
  const int r = set.ChangeImage(s, pic, 0, 0, 4, 4);
  SetFarHeapLimit(kFarHeapUnlimited);
  EXPECT_EQ(r, -304);
  EXPECT_EQ(FatalError, kNoMemory);
  EXPECT_EQ(s->rect.r.w, 4);
  EXPECT_EQ(s->im, nullptr);
  set.Update();  // nothing to draw: the old place shows the background again
  EXPECT_TRUE(ShowsPattern(50, 50, 6, 6));
}

// The card and tile games' older ChangeImage.
class WholePictureTest : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    SetChangeImageVariant(ChangeImageVariant::kWholePicture);
  }
  void TearDown() override {
    SetChangeImageVariant(ChangeImageVariant::kCopyPart);
    SpritesTest::TearDown();
  }
};

TEST_F(WholePictureTest, TheSpriteKeepsTheWholePictureAndShowsThePartThroughItsOffsets) {
  TempBuffer pic, big;
  AnimOb* s = SpriteToChange(pic, big);
  EXPECT_EQ(set.ChangeImage(s, pic, 2, 1, 3, 2), 0);
  EXPECT_EQ(s->ichanged, 1u);
  EXPECT_EQ(s->partner->ichanged, 1u);  // a new size: the old place must be restored
  ASSERT_NE(s->im, nullptr);
  EXPECT_EQ(s->im->Width(), 5);
  EXPECT_EQ(s->im->Height(), 4);
  EXPECT_EQ(s->xofs, 2);
  EXPECT_EQ(s->yofs, 1);
  EXPECT_EQ(s->rect.r.w, 3);
  EXPECT_EQ(s->rect.r.h, 2);
  set.Update();
  // The same look as a copy of the part.
  const uint8_t want[2][3] = {{107, 108, 109}, {112, 113, 114}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Pixel(50 + c, 50 + r), want[r][c]);
  EXPECT_TRUE(ShowsPattern(53, 50, 7, 10));
  EXPECT_TRUE(ShowsPattern(50, 52, 3, 8));
  // A picture of its own: the caller's may change or go.
  q_TempPixels(pic.ptr)[7] = 1;
  EXPECT_EQ(q_TempPixels(s->im->ptr)[7], 107);
}

TEST_F(WholePictureTest, NothingIsCheckedAndThePictureOnlyShowsWhereItIs) {
  TempBuffer pic, empty;
  Picture(pic, 20, 10, 9);
  AnimOb* s = set.AddOb(pic, 10, 10, 0, 0, 4, 4, 3);
  set.Update();
  EXPECT_EQ(set.ChangeImage(nullptr, pic, 0, 0, -1, -1), 0);
  // Columns 15 .. 24 of a 20-column picture: the five that exist are shown.
  EXPECT_EQ(set.ChangeImage(s, pic, 15, 0, 10, -1), 0);
  EXPECT_EQ(s->rect.r.w, 10);
  EXPECT_EQ(s->rect.r.h, 10);
  set.Update();
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 15; ++x) EXPECT_EQ(Pixel(x, y), 9) << x << "," << y;
  EXPECT_TRUE(ShowsPattern(15, 10, 5, 10));
  // An empty picture: the sprite shows nothing, and the place shows the background.
  EXPECT_EQ(set.ChangeImage(s, empty, 0, 0, -1, -1), 0);
  EXPECT_EQ(s->rect.r.w, 0);
  set.Update();
  EXPECT_TRUE(ShowsPattern(10, 10, 10, 10));
}

}  // namespace
