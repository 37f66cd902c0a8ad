// Graphic objects: fields of a group whose picture is a sprite of the group's own set.
#include <gtest/gtest.h>

#include <string>

#include "kit/fields.h"
#include "services/grobject.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::PatternAt;
using fieldtest::Pixel;

// Resizes t and fills all w * h pixels, rows packed without gaps. The tests pass nonzero colours
// because sprites treat 0 as transparent and would let the background through.
void Solid(TempBuffer& t, int w, int h, uint8_t colour) {
  t.Size(w, h);
  for (int i = 0; i < w * h; ++i) q_TempPixels(t.ptr)[i] = colour;
}

class GRObjectTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    // The pattern must be on screen before an object is made, since the tests compare uncovered
    // pixels with PatternAt.
    fieldtest::PaintPattern();
    Solid(on, 10, 8, 44);
    Solid(off, 10, 8, 45);
  }
  TempBuffer on, off;
};

TEST_F(GRObjectTest, JoinsTheGroupAndShowsItsPicture) {
  Fields group(0);
  // The part is 6 wide, and -1 takes the picture's full height, so columns 20 to 25 and rows 30 to
  // 37 show colour 44 while column 26 keeps the pattern.
  GRObject obj(group, on, 20, 30, 0, 0, 6, -1, 16);
  EXPECT_EQ(group.first, &obj);
  EXPECT_EQ(obj.fields, &group);
  // The hit rectangle is the whole picture, whatever part is shown.
  EXPECT_EQ(obj.hit.r.x, 20);
  EXPECT_EQ(obj.hit.r.w, 10);
  EXPECT_EQ(obj.hit.r.h, 8);
  ASSERT_NE(obj.ob, nullptr);
  EXPECT_EQ(group.an.firstob, obj.ob);
  EXPECT_EQ(Pixel(20, 30), 44);
  EXPECT_EQ(Pixel(25, 37), 44);
  EXPECT_EQ(Pixel(26, 30), PatternAt(26, 30));
  // It keeps its own copy of the picture.
  EXPECT_NE(obj.image.ptr, on.ptr);
  EXPECT_EQ(obj.image.Width(), 10);

  // A default-constructed object has no sprite and belongs to no group until Init, which puts it
  // at the head of the list, before obj.
  GRObject late;
  EXPECT_EQ(late.ob, nullptr);
  late.Init(group, off, 100, 100, 0, 0, -1, -1, 16);
  EXPECT_EQ(group.first, &late);
  EXPECT_EQ(Pixel(109, 107), 45);
}

TEST_F(GRObjectTest, ChangeShowsTheNewPictureAndKeepsTheHitRectangle) {
  Fields group(0);
  GRObject obj(group, on, 20, 30, 0, 0, -1, -1, 16);
  TempBuffer small;
  Solid(small, 4, 4, 46);
  obj.Change(small, 0, 0, -1, -1);
  EXPECT_EQ(Pixel(20, 30), 46);
  EXPECT_EQ(Pixel(24, 30), PatternAt(24, 30));  // the larger old place is restored
  EXPECT_EQ(obj.hit.r.w, 10);
  EXPECT_EQ(obj.image.Width(), 4);
  // Growing back to 10 x 8 from (20, 30) makes (29, 37) the last corner covered.
  obj.Change(off, 0, 0, -1, -1);
  EXPECT_EQ(Pixel(29, 37), 45);

  GRObject unborn;
  unborn.Change(on, 0, 0, -1, -1);  // no sprite, no group: nothing
  EXPECT_EQ(unborn.image.ptr, nullptr);
}

TEST_F(GRObjectTest, DestroyingRestoresTheScreenAndLeavesTheGroup) {
  Fields group(0);
  {
    GRObject a(group, on, 20, 30, 0, 0, -1, -1, 16);
    GRObject b(group, off, 50, 30, 0, 0, -1, -1, 16);
    EXPECT_EQ(Pixel(50, 30), 45);
  }
  EXPECT_EQ(group.first, nullptr);
  EXPECT_EQ(group.an.firstob, nullptr);
  // Row 33 crosses both pictures, columns 20 to 29 and 50 to 59, with two columns to spare at
  // either end.
  for (int x = 18; x < 62; ++x) EXPECT_EQ(Pixel(x, 33), PatternAt(x, 33)) << x;
}

TEST_F(GRObjectTest, ClickIsAcceptedWhenReleasedInside) {
  struct Case {
    const char* script;
    bool accepted;
  };
  const Case cases[] = {
      {"click 22 32\n", true},
      {"move 22 32\npress\nmove 200 150\nrelease\n", false},
      {"move 22 32\npress\nmove 200 150\nmove 29 37\nrelease\n", true},
      {"move 22 32\npress\nmove 30 37\nrelease\n", false},  // one past the right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case starts from a fresh screen; calling the base SetUp leaves the pictures in on and
    // off as they were.
    fieldtest::Screen::SetUp();
    Fields group(0);
    GRObject obj(group, on, 20, 30, 0, 0, -1, -1, 16);
    // The closing key gives DoKey something to return with when the press is not accepted; r.field
    // is then null.
    Script(std::string(c.script) + "key z\n");
    const FieldsResult r = group.DoKey(0);
    EXPECT_EQ(r.field, c.accepted ? &obj : nullptr);
    EXPECT_EQ(Pixel(20, 30), 44);  // the picture does not change while tracked
  }
}

TEST_F(GRObjectTest, IdleTimeOutWhileHeldGivesThePressUp) {
  Fields group(kFieldsStandard);
  GRObject obj(group, on, 20, 30, 0, 0, -1, -1, 16);
  // The release comes only after 400 seconds, so the idle time-out falls while the button is still
  // down.
  Script("move 22 32\npress\nwait 400s\nrelease\n");
  EXPECT_TRUE(group.DoKey(0).empty());
  EXPECT_GE(fieldtest::calls().abt, 1);
  EXPECT_LE(fieldtest::calls().abt, 2);
}

}  // namespace
