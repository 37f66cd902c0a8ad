// GX Text: loading .gft files, measuring, alignment, faces, view port and word wrap.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gx/gxerrors.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/gxtext.h"
#include "tests/gx/font_fixture.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

namespace {

// Starts inside out, so the first pixel found sets all four sides. When the colour is absent count
// stays 0 and x1 stays below x0.
struct Box {
  int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
  int count = 0;
};

// The bounding box of the pixels of a colour.
Box find(uint8_t colour) {
  // The sides found are inclusive: a block 3 wide from x = 10 gives x0 = 10 and x1 = 12.
  Box b;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (px(x, y) == colour) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
        ++b.count;
      }
  return b;
}

// Each test gets the small test font, written to a scratch file, loaded and made current, on a
// black screen with the view port at full size. As the font is loaded anew, colours, spacing,
// alignment and faces set by one test do not reach the next.
class GxText : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.file("test.gft");
    ASSERT_TRUE(sample::write_file(file_, sample::encode_gft(gxtest::test_font())));
    ASSERT_EQ(TXFILEFONT(&font_, file_.c_str(), gxCMM), gxSUCCESS);
    ASSERT_EQ(TXSETFONT(&font_), gxSUCCESS);
    TXSETVIEW(0, 0, 319, 199);
    clear_screen(0);
  }
  void TearDown() override {
    // Some tests have freed the font already. The second call then returns gxERR_NOFONT, which is
    // ignored here.
    TXFREEFONT(&font_);
    // The view port does not belong to the font, so it is put back separately.
    TXSETVIEW(0, 0, 319, 199);
  }

  // Declared first and so destroyed last; the font file goes with the folder.
  gxtest::TempDir dir_;
  std::string file_;
  TXHEADER font_;
};

TEST_F(GxText, MeasuresCharactersSpacingAndCell) {
  EXPECT_EQ(TXSTRWIDTH("A"), 3);
  EXPECT_EQ(TXSTRWIDTH("AB"), 4);
  EXPECT_EQ(TXSTRWIDTH(""), 0);
  EXPECT_EQ(TXCHRWIDTH('D'), 0);
  EXPECT_EQ(TXCHRWIDTH('z'), 0) << "beyond the last character";
  TXSETINTER(2);
  // 3 for 'A', 2 of spacing and 1 for 'B'. 'D' in the next check adds neither width nor a second
  // gap.
  EXPECT_EQ(TXSTRWIDTH("AB"), 6) << "spacing between characters, not after the last";
  EXPECT_EQ(TXSTRWIDTH("ADB"), 6) << "a character without a glyph takes no room";
  int w = 0, h = 0;
  ASSERT_EQ(TXGETCELL(&w, &h), gxSUCCESS);
  // The width of 'C', the widest character. The spacing of 2 set above is not part of the cell.
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 6);
}

TEST_F(GxText, EachAlignmentPlacesTheTextAsCallersExpect) {
  // 'A' is a 3 x 4 block in the top rows of a 6-row cell with ascent 4.
  struct Case {
    // The expected corner of the ink for text put at (100, 50). Across, centring takes off 3 / 2 =
    // 1 and right alignment the full 3. Down, the middle takes off half the height, 3, the
    // baseline the ascent, 4, and the bottom the height, 6. The ink starts in row 0 of the cell,
    // so its top is the top of the cell.
    int h, v, left, top;
  } cases[] = {
      {txLEFT, txTOP, 100, 50},     {txCENTER, txTOP, 99, 50},  {txRIGHT, txTOP, 97, 50},
      {txLEFT, txMIDDLE, 100, 47},  {txLEFT, txBASELINE, 100, 46}, {txLEFT, txBOTTOM, 100, 44},
      {txRIGHT, txBOTTOM, 97, 44},
  };
  for (const Case& c : cases) {
    clear_screen(0);
    TXSETCOLOR(12, 0);
    TXSETALIGN(c.h, c.v);
    ASSERT_EQ(TXPUTSTRING("A", 100, 50), gxSUCCESS);
    Box b = find(12);
    EXPECT_EQ(b.x0, c.left) << c.h << "/" << c.v;
    EXPECT_EQ(b.y0, c.top) << c.h << "/" << c.v;
    // 12 is the whole 3 x 4 block, so nothing was lost or left over from the case before.
    EXPECT_EQ(b.count, 12) << c.h << "/" << c.v;
  }
}

TEST_F(GxText, BackgroundFaceFillsTheCellsAndPlainTextOnlyInks) {
  TXSETCOLOR(12, 9);
  TXSETINTER(1);
  clear_screen(0);
  TXPUTSTRING("AB", 10, 10);
  EXPECT_EQ(find(9).count, 0) << "without the background face only ink is drawn";
  EXPECT_EQ(find(12).count, 12 + 6);

  TXSETFACE(txBACKGROUND);
  clear_screen(0);
  TXPUTSTRING("AB", 10, 10);
  // The cells, spacing included, are 3 + 1 + 1 = 5 wide and 6 high, all painted.
  Box ink = find(12), back = find(9);
  // Of the 30 pixels 18 are ink. The other 12 are the two empty rows under 'A', 6 pixels, and the
  // spacing column, 6 more.
  EXPECT_EQ(ink.count + back.count, 5 * 6);
  EXPECT_EQ(back.x0, 10);
  // 'B' fills its single column, x = 14, with ink, so the last background column is the one before
  // it.
  EXPECT_EQ(back.x1, 13) << "the spacing column after 'A' is background, nothing after 'B'";
  EXPECT_EQ(gxtest::count_outside(10, 10, 5, 6, 0), 320 * 200 - 30);
  int x = 0, y = 0;
  TXGETPOS(&x, &y);
  // The position moves on by the 5 columns drawn, with no spacing added after the last character.
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 10);
}

TEST_F(GxText, ALoadedFontStartsWhiteOnTheWindowColour) {
  // Text that keeps the font's background fills its cells with the interior colour of
  // the kit's bevelled windows, where such text is drawn.
  int f = 0, b = 0;
  // Read before any colour is set, so these are the values that loading gives the font.
  ASSERT_EQ(TXGETCOLOR(&f, &b), gxSUCCESS);
  EXPECT_EQ(f, 15);
  EXPECT_EQ(b, 24);
  TXSETFACE(txBACKGROUND);
  TXPUTSTRING("A ", 10, 10);
  EXPECT_EQ(find(15).count, 12);
  // 'A' and the blank are 3 + 2 = 5 wide and 6 high. The blank has no ink, but its cell is filled
  // all the same.
  EXPECT_EQ(find(24).count, 5 * 6 - 12);
}

TEST_F(GxText, UnderlineRunsUnderTheWholeText) {
  TXSETCOLOR(12, 0);
  TXSETFACE(txUNDERLINE);
  TXSETUNDER(1);
  TXPUTSTRING("CC", 20, 30);  // 'C' inks only two corners, so the line stands out
  // The line lies one row below the baseline row, 30 + 4, and spans both characters, 20 to 27. The
  // ink of 'C' reaches this row only at x = 23 and 27, so the other six pixels can only be the
  // underline.
  for (int x = 20; x < 28; ++x) EXPECT_EQ(px(x, 30 + 4 + 1), 12) << x;
  EXPECT_EQ(px(28, 35), 0);
}

TEST_F(GxText, OutputIsRelativeToTheViewPortAndClippedToIt) {
  ASSERT_EQ(TXSETVIEW(10, 10, 19, 19), gxSUCCESS);
  TXSETCOLOR(12, 0);
  TXPUTSTRING("A", -1, -1);
  // (-1, -1) is screen (9, 9), so the first column and row of the 3 x 4 block fall outside and 2 x
  // 3 remain.
  EXPECT_EQ(find(12).count, 2 * 3) << "the column and row left of the view port are cut";
  EXPECT_EQ(px(10, 10), 12);
  // 18 pixels from x = 15 would reach 32, and the rows from 18 would reach 21; both must stop at
  // 19.
  TXPUTSTRING("AAAAAA", 5, 8);
  EXPECT_EQ(gxtest::count_outside(10, 10, 10, 10, 12), 0);
  int v[4];
  TXGETVIEW(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[2], 19);
  EXPECT_EQ(TXSETVIEW(300, 0, 400, 10), gxSUCCESS) << "cut to the screen";
  TXGETVIEW(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[2], 319);
  // A right side before the left is refused, as is a view port wholly off the screen in the next
  // check. Only one that is partly visible is cut.
  EXPECT_EQ(TXSETVIEW(5, 5, 4, 9), gxERR_RANGE);
  EXPECT_EQ(TXSETVIEW(320, 0, 330, 10), gxERR_RANGE);
}

TEST_F(GxText, WordWrapBreaksAtBlanksAndInsideOverlongWords) {
  // Ten columns wide, to match the widths of the test strings.
  ASSERT_EQ(TXSETVIEW(0, 0, 9, 49), gxSUCCESS);
  TXSETCOLOR(12, 0);
  int x = 0, y = 0;
  // "AB AB" is exactly 10 wide; the third word goes to the next line.
  ASSERT_EQ(TXWRAPSTRING("AB AB AB", &x, &y), gxSUCCESS);
  EXPECT_EQ(px(0, 0), 12);
  // The second 'A' starts after 'AB', 4 wide, and the blank, 2 wide.
  EXPECT_EQ(px(6, 0), 12);
  EXPECT_EQ(px(9, 5), 12) << "second 'B'";
  EXPECT_EQ(px(0, 6), 12) << "third word on the second line";
  // x and y return the place where the text ended: 4 columns into the second line, which starts
  // one font height down.
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 6);

  clear_screen(0);
  x = y = 0;
  TXWRAPSTRING("AAAA\nB", &x, &y);  // 12 wide: breaks after three A's
  // Three A's take 9 of the 10 columns, the third starting at 6; the fourth would need 12 and
  // moves to the next line.
  EXPECT_EQ(px(6, 0), 12);
  EXPECT_EQ(px(0, 6), 12) << "fourth 'A'";
  EXPECT_EQ(px(0, 12), 12) << "the new line";
  EXPECT_EQ(gxtest::count_outside(0, 0, 10, 50, 12), 0);
}

TEST_F(GxText, FontsKeepTheirOwnSettings) {
  TXHEADER other;
  ASSERT_EQ(TXFILEFONT(&other, file_.c_str(), gxCMM), gxSUCCESS);
  TXSETFONT(&font_);
  TXSETCOLOR(3, 4);
  TXSETALIGN(txRIGHT, txBASELINE);
  TXSETFONT(&other);
  // Sets different colours while the other font is current; those of font_ must not change with
  // them.
  TXSETCOLOR(5, 6);
  TXSETFONT(&font_);
  int f = 0, b = 0, h = 0, v = 0;
  TXGETCOLOR(&f, &b);
  TXGETALIGN(&h, &v);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(h, txRIGHT);
  EXPECT_EQ(v, txBASELINE);
  EXPECT_EQ(TXFREEFONT(&other), gxSUCCESS);
  EXPECT_EQ(TXGETFONT(), &font_) << "freeing another font leaves the current one";
  // Freeing the current font leaves none selected, so the calls below must report that and not use
  // freed memory. The header cannot be made current again either.
  TXFREEFONT(&font_);
  EXPECT_EQ(TXGETFONT(), nullptr);
  EXPECT_EQ(TXPUTSTRING("A", 0, 0), gxERR_NOFONT);
  EXPECT_EQ(TXSTRWIDTH("A"), 0);
  EXPECT_EQ(TXFREEFONT(&font_), gxERR_NOFONT);
  EXPECT_EQ(TXSETFONT(&font_), gxERR_NOFONT);
}

TEST_F(GxText, BrokenFontFilesAreRefusedAndTheHeaderKept) {
  const std::vector<uint8_t> good = sample::encode_gft(gxtest::test_font());
  // Overwrites one 16-bit field in a copy, low byte first, which is the order the strip offset is
  // read in below.
  auto with16 = [&](size_t at, int v) {
    std::vector<uint8_t> b = good;
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
    return b;
  };
  // Where the strip starts in the good file. The last case keeps only 3 bytes from there. The
  // cases at 84 change two-byte entries of the column table: entry 34 belongs to 'B', 32 + 34 =
  // 66, and entry 37 follows the last of the 37 characters. Of the heights, ascent 4 and descent 3
  // would make 7 in a cell of 6.
  const int strip = good[76] | (good[77] << 8);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
      {"first after last", with16(36, 100)},
      {"last beyond 255", with16(38, 256)},
      {"height 0", with16(82, 0)},
      {"widest 0", with16(52, 0)},
      {"ascent above height", with16(42, 7)},
      {"ascent and descent above height", with16(46, 3)},
      {"column table past the end", with16(72, static_cast<int>(good.size()) - 4)},
      {"strip past the end", with16(76, static_cast<int>(good.size()) - 2)},
      {"columns going back", with16(84 + 2 * 34, 1)},
      {"columns beyond the strip", with16(84 + 2 * 37, 900)},
      {"strip cut short", std::vector<uint8_t>(good.begin(), good.begin() + strip + 3)},
  };
  for (const Case& c : cases) {
    const std::string file = dir_.file("broken.gft");
    ASSERT_TRUE(sample::write_file(file, c.bytes));
    // A new header for each case, so the zero mark and null data below cannot be left over from
    // another.
    TXHEADER h;
    EXPECT_EQ(TXFILEFONT(&h, file.c_str(), gxCMM), gxERR_BADFONT) << c.what;
    EXPECT_EQ(h.txmark, 0u) << c.what;
    EXPECT_EQ(h.txdata, nullptr) << c.what;
  }
  TXHEADER h;
  EXPECT_EQ(TXFILEFONT(&h, dir_.file("none.gft").c_str(), gxCMM), gxERR_FILEOPEN);
  EXPECT_EQ(TXFILEFONT(&h, file_.c_str(), gxEMM), gxERR_MEMTYPE);
  // A failed load into a header that holds a font keeps that font.
  EXPECT_EQ(TXFILEFONT(&font_, dir_.file("none.gft").c_str(), gxCMM), gxERR_FILEOPEN);
  EXPECT_EQ(TXSTRWIDTH("AB"), 4);
}

// Memory hooks that count their calls and can refuse.
int allocs = 0, frees = 0;
// Shared with the hooks, so a test that sets it must clear it again before the next allocation is
// meant to work.
bool refuse = false;
// A refused request is not counted, so allocs holds only the blocks that were asked of malloc.
void* counting_alloc(int32_t size) {
  if (refuse) return nullptr;
  ++allocs;
  return std::malloc(static_cast<size_t>(size));
}
int counting_free(void* p) {
  ++frees;
  std::free(p);
  return 0;
}
// A fixed figure, easy to recognise when GXVIRTUALFREE passes it on.
int32_t small_coreleft() { return 1000; }

TEST_F(GxText, FontMemoryComesThroughTheHooks) {
  ASSERT_EQ(GXSETUSERMALLOC(counting_alloc, counting_free, small_coreleft), gxSUCCESS);
  // Cleared after the hooks are in place, so the counts belong to the load and the free that
  // follow.
  allocs = frees = 0;
  TXHEADER h;
  ASSERT_EQ(TXFILEFONT(&h, file_.c_str(), gxCMM), gxSUCCESS);
  EXPECT_EQ(allocs, 1);
  // Freed while the hooks are still set, so the block goes back through the partner of the
  // function that gave it.
  TXFREEFONT(&h);
  EXPECT_EQ(frees, 1);
  refuse = true;
  EXPECT_EQ(TXFILEFONT(&h, file_.c_str(), gxCMM), gxERR_NOMEMORY);
  // A load that gets no memory must leave the header unmarked, just like one that meets a broken
  // file.
  EXPECT_EQ(h.txmark, 0u);
  refuse = false;
  EXPECT_EQ(GXVIRTUALFREE(gxCMM), 1000);
  // Needed before TearDown: font_ was loaded before the hooks were set and has to be freed without
  // them. The next check sees the default figure return.
  GXRESETUSERMALLOC();
  EXPECT_EQ(GXVIRTUALFREE(gxCMM), gxDEFAULT_CORELEFT);
}

}  // namespace
