// Buttons: the drawn button's two looks pixel by pixel, and the press that follows the
// mouse until a button is released.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/tempimage.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::kGlyphH;
using fieldtest::kGlyphW;
using fieldtest::Pixel;

constexpr int kX = 40, kY = 50, kW = 34, kH = 12;

// The colour a drawn button has at (col, row) of its box, text aside: `a` on the two top
// rows and left columns, `b` on the two right columns and bottom rows (which win where the
// two meet), 24 inside.
int BevelColour(int col, int row, int a, int b) {
  if (col >= kW - 2 && !(col == kW - 2 && row == 0)) return b;
  if (row >= kH - 2 && !(row == kH - 2 && col == 0)) return b;
  if (row < 2 || col < 2) return a;
  return 24;
}

// The pixel at (col, row) of a w-wide Temp image.
int TempPixel(const TempBuffer& t, int col, int row) {
  return q_TempPixels(t.ptr)[row * t.Width() + col];
}

// Checks one look: the bevel and a block of `text` colour at (tx, ty) of tw x th (box
// coordinates), and `corner` colour blocks at (cx, cy) when cw > 0.
template <typename Get>
void ExpectLook(Get get, int a, int b, int tx, int ty, int tw, int cx, int cy, int cw) {
  for (int row = 0; row < kH; ++row) {
    for (int col = 0; col < kW; ++col) {
      int want = BevelColour(col, row, a, b);
      if (col >= tx && col < tx + tw && row >= ty && row < ty + kGlyphH) want = 15;
      if (cw > 0 && col >= cx && col < cx + cw && row >= cy && row < cy + kGlyphH) want = 27;
      ASSERT_EQ(get(col, row), want) << "at " << col << "," << row;
    }
  }
}

class ButtonTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    fieldtest::PaintPattern();
    label = FindFont("bit5x4.gft");
    ASSERT_EQ(label.Valid, kFontLoaded);
  }
  Font label;
};

std::vector<int> g_draws;
void RecordDraw(int pressed, int x, int y, int w, int h) {
  g_draws.push_back(pressed);
  EXPECT_EQ(x, kX);
  EXPECT_EQ(y, kY);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
}

}  // namespace

TEST_F(ButtonTest, DrawnButtonShowsNormalLookAndKeepsBothLooks) {
  Fields group(0);
  Button ok(group, kX, kY, kW, kH, "OK", label, "");
  const int text_w = 2 * kGlyphW;
  // Label centred: left edge x + w/2 - width/2, top y + (h - cell)/2; pressed one pixel on.
  const int tx = kW / 2 - text_w / 2, ty = (kH - kGlyphH) / 2;
  ExpectLook([](int c, int r) { return Pixel(kX + c, kY + r); }, 26, 22, tx, ty, text_w, 0, 0, 0);
  ASSERT_EQ(ok.image.Width(), kW);
  ExpectLook([&](int c, int r) { return TempPixel(ok.image, c, r); }, 26, 22, tx, ty, text_w, 0,
             0, 0);
  ASSERT_EQ(ok.altimage.Height(), kH);
  ExpectLook([&](int c, int r) { return TempPixel(ok.altimage, c, r); }, 22, 26, tx + 1, ty + 1,
             text_w, 0, 0, 0);
  EXPECT_EQ(Pixel(kX - 1, kY), fieldtest::PatternAt(kX - 1, kY));
  EXPECT_EQ(Pixel(kX + kW, kY + kH), fieldtest::PatternAt(kX + kW, kY + kH));
  EXPECT_EQ(ok.hit.r.x, kX);
  EXPECT_EQ(ok.hit.r.w, kW);
  // The label font keeps the settings made for the button.
  int fg = 0, bg = 0;
  label.GetColor(&fg, &bg);
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 24);
}

TEST_F(ButtonTest, CornerTextIsDrawnInTheSmallFontAndLeftOutWithoutIt) {
  {
    Fields group(0);
    Button b(group, kX, kY, kW, kH, "A", label, "7");
    const int tx = kW / 2 - kGlyphW / 2, ty = (kH - kGlyphH) / 2;
    ExpectLook([](int c, int r) { return Pixel(kX + c, kY + r); }, 26, 22, tx, ty, kGlyphW, 2, 2,
               kGlyphW);
    ExpectLook([&](int c, int r) { return TempPixel(b.altimage, c, r); }, 22, 26, tx + 1, ty + 1,
               kGlyphW, 3, 3, kGlyphW);
  }
  const std::string font = fieldtest::tree() + "FONTS/bit5x4.gft";
  const std::string away = font + ".away";
  ASSERT_EQ(std::rename(font.c_str(), away.c_str()), 0);
  Fields group(0);
  Button b(group, kX, kY, kW, kH, "A", label, "7");
  std::rename(away.c_str(), font.c_str());
  const int tx = kW / 2 - kGlyphW / 2, ty = (kH - kGlyphH) / 2;
  ExpectLook([](int c, int r) { return Pixel(kX + c, kY + r); }, 26, 22, tx, ty, kGlyphW, 0, 0, 0);
}

TEST_F(ButtonTest, PressFollowsThePointerAndReleaseDecides) {
  struct Case {
    const char* script;
    std::vector<int> draws;
    bool accepted;
  };
  const Case cases[] = {
      {"move 45 55\npress\nrelease\n", {1, 0}, true},
      {"move 45 55\npress\nmove 200 150\nrelease\n", {1, 0}, false},
      {"move 45 55\npress\nmove 200 150\nmove 73 61\nrelease\n", {1, 0, 1, 0}, true},
      {"move 45 55\npress\nmove 46 56\npress right\nrelease right\nrelease\n", {1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fieldtest::Screen::SetUp();
    Fields group(0);
    Button b(group, kX, kY, kW, kH);
    b.image_fn = RecordDraw;
    g_draws.clear();
    Script(std::string(c.script) + "key z\n");
    const FieldsResult r = group.DoKey(0);
    EXPECT_EQ(g_draws, c.draws);
    if (c.accepted) {
      EXPECT_EQ(r.field, &b);
    } else {
      EXPECT_EQ(r.code, kFieldsKey);
    }
  }
}

TEST_F(ButtonTest, SlidingOffADrawnButtonLeavesItsNormalLook) {
  Fields group(0);
  Button b(group, kX, kY, kW, kH, "OK", label, "");
  const std::vector<uint8_t> normal(q_TempPixels(b.image.ptr),
                                    q_TempPixels(b.image.ptr) + kW * kH);
  Script("move 45 55\npress\nmove 200 150\nrelease\nkey z\n");
  EXPECT_EQ(group.DoKey(0).code, kFieldsKey);
  for (int row = 0; row < kH; ++row) {
    for (int col = 0; col < kW; ++col) {
      ASSERT_EQ(Pixel(kX + col, kY + row), normal[row * kW + col]) << col << "," << row;
    }
  }
}

TEST_F(ButtonTest, InvisibleButtonAcceptsAndDrawsNothing) {
  Fields group(0);
  Button b(group, kX, kY, kW, kH);
  Script("click 50 55\n");
  EXPECT_EQ(group.DoKey(0).field, &b);
  for (int y = kY - 1; y <= kY + kH; ++y) {
    for (int x = kX - 1; x <= kX + kW; ++x) ASSERT_EQ(Pixel(x, y), fieldtest::PatternAt(x, y));
  }
}

// The idle time-out running out while the mouse button is held gives the press up (and so
// the time-out's handler runs once here, not on every poll until the release).
TEST_F(ButtonTest, IdleTimeOutWhileHeldGivesThePressUp) {
  Fields group(kFieldsStandard);
  Button b(group, kX, kY, kW, kH);
  b.image_fn = RecordDraw;
  g_draws.clear();
  Script("move 45 55\npress\nwait 400s\nrelease\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(g_draws, (std::vector<int>{1, 0}));
  EXPECT_GE(fieldtest::calls().abt, 1);
  EXPECT_LE(fieldtest::calls().abt, 2);
  EXPECT_EQ(fieldtest::calls().last_abt_wall_s - start_wall_s, 300);
}
