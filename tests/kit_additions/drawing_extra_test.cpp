// The font and picture additions the games use: the empty font, the cell and colour
// queries, one character, part of a picture with colour 0 transparent, the bottom-up copy.
#include <gtest/gtest.h>

#include <cstring>

#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/tempbuffer.h"
#include "kit/tempimage.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

// Every test starts on a screen filled with the pattern, so a pixel that still equals PatternAt
// was not drawn on.
class DrawingExtraTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    fieldtest::PaintPattern();
  }
};

}  // namespace

TEST_F(DrawingExtraTest, FontConstructorsQueriesAndOneCharacter) {
  Font empty;
  EXPECT_EQ(empty.Valid, kFontEmpty);
  Font font(FindFont("bit5x4.gft"));
  ASSERT_EQ(font.Valid, kFontLoaded);
  int w = 0, h = 0;
  font.GetCell(&w, &h);
  EXPECT_EQ(w, fieldtest::kGlyphW);
  EXPECT_EQ(h, fieldtest::kGlyphH);
  font.Plot('A', 10, 20, 7, 9, 1, 8, 32, 0);
  int fg = 0, bg = 0;
  font.GetColor(&fg, &bg);
  EXPECT_EQ(fg, 7);
  EXPECT_EQ(bg, 9);
  for (int y = 20; y < 24; ++y) {
    for (int x = 10; x < 13; ++x) EXPECT_EQ(Pixel(x, y), 7) << x << "," << y;
  }
  // The loops above cover columns 10 to 12 and rows 20 to 23. Column 13 and row 24 lie just past
  // the cell and must keep the pattern, so a character drawn one pixel too wide or too high fails
  // here.
  EXPECT_EQ(Pixel(13, 20), fieldtest::PatternAt(13, 20));
  EXPECT_EQ(Pixel(10, 24), fieldtest::PatternAt(10, 24));
}

TEST_F(DrawingExtraTest, PlotTransPartDrawsTheChosenRowsSkippingColourZero) {
  TempBuffer picture(4, 10, -1);
  uint8_t* px = q_TempPixels(picture.ptr);
  for (int row = 0; row < 10; ++row) {
    // Each row has its own colour, 100 to 109, so a screen pixel tells which picture row it came
    // from. Column 1 is 0 in every row and must let the pattern show through.
    for (int col = 0; col < 4; ++col) px[row * 4 + col] = col == 1 ? 0 : 100 + row;
  }
  // Picture rows 2 to 4 land on screen rows 30 to 32, hence the colours 102, 103 and 104 below.
  // Rows 29 and 33 check that nothing spills over either end.
  picture.PlotTransPart(50, 30, 2, 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Pixel(50, 30 + row), 102 + row);
    EXPECT_EQ(Pixel(51, 30 + row), fieldtest::PatternAt(51, 30 + row));
    EXPECT_EQ(Pixel(53, 30 + row), 102 + row);
  }
  EXPECT_EQ(Pixel(50, 33), fieldtest::PatternAt(50, 33));
  EXPECT_EQ(Pixel(50, 29), fieldtest::PatternAt(50, 29));
  TempBuffer none;
  // A buffer without a picture must leave the screen as it is.
  none.PlotTransPart(0, 0, 0, 1);
  EXPECT_EQ(Pixel(0, 0), fieldtest::PatternAt(0, 0));
}

TEST_F(DrawingExtraTest, BottomUpCopyMovesABlockDownOverItself) {
  uint8_t pixels[8 * 8];
  for (int i = 0; i < 64; ++i) pixels[i] = static_cast<uint8_t>(i);
  // The copy overwrites part of its own source, so the expected values have to come from a
  // snapshot taken beforehand.
  uint8_t before[64];
  std::memcpy(before, pixels, sizeof pixels);
  BitMap bm;
  bm.Attach(pixels, 8, 8);
  // Source and target share rows 3 and 4. Copying from the top would overwrite row 3 before it is
  // read: pixel 41 (row 5, column 1) would then get 9 from row 1 instead of 25 from row 3.
  BlitBottomUp(bm, 1, 1, bm, 1, 3, 4, 4);  // rows 1..4 to rows 3..6
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_EQ(pixels[(3 + row) * 8 + 1 + col], before[(1 + row) * 8 + 1 + col]);
    }
  }
  EXPECT_EQ(pixels[1 * 8 + 1], before[1 * 8 + 1]);
  EXPECT_EQ(pixels[3 * 8 + 0], before[3 * 8 + 0]);
  BitMap empty;
  BlitBottomUp(empty, 0, 0, bm, 0, 0, 2, 2);
  EXPECT_EQ(pixels[0], before[0]);
}
