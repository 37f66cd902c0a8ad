// Font: loading through GX Text with the far heap, the failure lines, and drawing and
// measuring that leave fonts without a loaded file alone.
#include <gtest/gtest.h>

#include "kit/farheap.h"
#include "kit/font.h"
#include "tests/gx/font_fixture.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

namespace {

// Counts the waits for a key that follow a failure line. The counting function returns at once, so
// a failed load cannot hold up the tests.
int key_waits = 0;
void count_key_wait() { ++key_waits; }

// Writes a fresh font file for each test and starts from a screen of colour 0, so any other pixel
// comes from the test's own drawing.
class KitFont : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFontKeyWait(count_key_wait);
    key_waits = 0;
    file_ = dir_.file("test.gft");
    ASSERT_TRUE(sample::write_file(file_, sample::encode_gft(gxtest::test_font())));
    clear_screen(0);
  }
  gxtest::TempDir dir_;
  std::string file_;
};

}  // namespace

TEST_F(KitFont, LoadsAndDrawsWithItsOwnSettings) {
  // Two fonts from one file, used in turns, show that colour and alignment belong to the Font and
  // not to the text library's current state.
  Font a(file_.c_str()), b(file_.c_str());
  ASSERT_EQ(a.Valid, kFontLoaded);
  ASSERT_EQ(b.Valid, kFontLoaded);
  EXPECT_EQ(a.Width("AB"), 4);
  EXPECT_EQ(a.CellHeight(), 6);
  EXPECT_EQ(a.CellWidth(), 4);
  a.Set(12, 0, 2, 8, 0, 0, -1);
  b.Set(13, 0, 1, 8, 0, 0, -1);
  a.Plot("A", 100, 10);  // centred: 99..101
  b.Plot("A", 100, 20);  // left: 100..102
  // A value of -1 leaves that setting as it is. b drew last, so a must become the current font
  // again here.
  a.Set(-1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(TXGETFONT(), &a.txhdr) << "Set with nothing to change still makes the font current";
  EXPECT_EQ(px(99, 10), 12);
  EXPECT_EQ(px(102, 10), 0);
  EXPECT_EQ(px(100, 20), 13);
  EXPECT_EQ(px(102, 20), 13);
  // The bottom of the cell is at 40 and the cell is 6 high, so it starts at row 34.
  a.Plot('B', 0, 40, 14, -1, 1, 1);  // bottom of the cell at 40: rows 34..39
  EXPECT_EQ(px(0, 34), 14);
  EXPECT_EQ(px(0, 40), 0);
  int x = 0, y = 0, h = 0, v = 0, fg = 0, bg = 0;
  a.GetPos(&x, &y);
  // What the last Plot was given stays in the font: alignment 1 and colour 14, no longer the 2 and
  // 12 from Set.
  a.GetAlign(&h, &v);
  a.GetColor(&fg, &bg);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(fg, 14);
  EXPECT_EQ(b.GetFace(nullptr), 0);
  EXPECT_EQ(a.Width('C'), 4);
}

TEST_F(KitFont, AFontWithoutAFileDrawsAndMeasuresNothing) {
  Font loaded(file_.c_str());
  // Makes the loaded font current, so the check at the end can tell whether the empty one ever
  // took its place.
  loaded.Set(-1, -1, -1, -1, -1, -1, -1);
  {
    Font empty;
    EXPECT_EQ(empty.Valid, kFontEmpty);
    empty.Plot("AB", 10, 10, 12);
    empty.Plot('A', 10, 10, 12);
    empty.Set(12, 1, 1, 1, 32, 0, 0);
    empty.WrapPlot("AB", 0, 0, 50, 50);
    EXPECT_EQ(empty.Width("AB"), 0);
    EXPECT_EQ(empty.CellHeight(), 0);
    // Starting at 5 shows that GetCell writes zeros and does not just leave the variables alone.
    int w = 5, h = 5;
    empty.GetCell(&w, &h);
    EXPECT_EQ(w, 0);
    // An area of no size leaves the whole screen to count, and all 64000 pixels must still be 0.
    EXPECT_EQ(gxtest::count_outside(0, 0, 0, 0, 0), 320 * 200);
  }  // destroying it frees nothing
  EXPECT_EQ(TXGETFONT(), &loaded.txhdr);
  EXPECT_EQ(key_waits, 0);
}

TEST_F(KitFont, LoadFailuresAreReportedAndLeaveTheFontAsItWas) {
  const std::string missing = dir_.file("none.gft");
  testing::internal::CaptureStdout();
  Font f(missing.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Error: File to Font failure. Font name " + missing + " Err: -10, Line: 37, File: fn_opeq\n");
  EXPECT_EQ(key_waits, 1);
  EXPECT_EQ(f.Valid, kFontEmpty);

  // The glyphs come from the far heap, so a full heap refuses the font.
  SetFarHeapLimit(0);
  testing::internal::CaptureStdout();
  f = file_.c_str();
  const std::string full = testing::internal::GetCapturedStdout();
  // The limit holds for the whole program, so it is lifted before the checks and before the second
  // try, which must succeed with the same Font.
  SetFarHeapLimit(kFarHeapUnlimited);
  EXPECT_NE(full.find("Err: -26"), std::string::npos) << full;
  EXPECT_EQ(f.Valid, kFontEmpty);
  f = file_.c_str();
  EXPECT_EQ(f.Valid, kFontLoaded);
}

TEST_F(KitFont, WrapPlotKeepsTheViewPortOfTheCaller) {
  Font f(file_.c_str());
  f.Set(12, 0, 1, 8, 0, 0, -1);
  // "AB" is 4 pixels wide and fits the box of 6, but both words do not. The second line starts one
  // cell height lower, at row 66.
  f.WrapPlot("AB AB", 50, 60, 6, 20);
  EXPECT_EQ(px(50, 60), 12);
  EXPECT_EQ(px(50, 66), 12) << "the second word wraps inside the 6-pixel box";
  int v[4];
  TXGETVIEW(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[3], 199);
}
