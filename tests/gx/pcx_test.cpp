// The PCX toolkit: screen areas saved and shown again, headers and palettes, and files
// that must be refused without touching the screen.
#include <gtest/gtest.h>

#include "platform/gx/gxerrors.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

namespace {

// A picture that exercises the encoder: long runs (over 63), bytes at and above C0h that
// must be written as runs, and single pixels.
sample::Picture busy_picture(int w, int h) {
  // Rows 0, 3, 6 and so on are solid C5h. The others start with 70 sevens, more than one run can
  // hold, and then step by 7 a pixel, so neighbours differ. Some of those steps also reach C0h: x
  // = 70, y = 1 gives 491, which is stored as EBh.
  sample::Picture p(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.at(x, y) = y % 3 == 0 ? 0xC5 : (x < 70 ? 7 : static_cast<uint8_t>(x * 7 + y));
  return p;
}

// Writes straight to video memory without clipping, so the whole picture must lie on the screen.
void paint(const sample::Picture& p, int x0, int y0) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) px(x0 + x, y0 + y) = p.pixels[y * p.width + x];
}

// Compares only the picture's own rectangle; what lies round it is checked with count_outside.
bool screen_shows(const sample::Picture& p, int x0, int y0) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (px(x0 + x, y0 + y) != p.pixels[y * p.width + x]) return false;
  return true;
}

}  // namespace

TEST(PcxToolkit, SavedAreaComesBackPixelForPixelInFileAndMemory) {
  gxtest::TempDir dir;
  const std::string file = dir.file("area.pcx");
  // Odd width, runs longer than 63, values above C0h.
  const sample::Picture pic = busy_picture(101, 9);
  clear_screen(3);
  paint(pic, 10, 20);
  // The corners are inclusive: 10..110 is 101 columns and 20..28 is 9 rows, the size of the
  // picture.
  ASSERT_EQ(PCXDISPLAYFILE(file.c_str(), 10, 20, 110, 28, 0), gxSUCCESS);
  // Sized for the worst case, since the packed length is not known before the area is encoded.
  std::vector<uint8_t> block(PCXMAXBUFFER(101, 9));
  ASSERT_EQ(PCXDISPLAYBUFFER(block.data(), static_cast<int32_t>(block.size()), 10, 20, 110, 28, 0), gxSUCCESS);

  // Wipes the painted original, so that what is found afterwards can only come from the file.
  clear_screen(3);
  ASSERT_EQ(PCXFILEDISPLAY(file.c_str(), 200, 150, 0), gxSUCCESS);
  EXPECT_TRUE(screen_shows(pic, 200, 150));
  EXPECT_EQ(gxtest::count_outside(200, 150, 101, 9, 3), 320 * 200 - 101 * 9) << "only the picture changes";

  clear_screen(3);
  ASSERT_EQ(PCXBUFFERDISPLAY(block.data(), static_cast<int32_t>(block.size()), 0, 0, 0), gxSUCCESS);
  EXPECT_TRUE(screen_shows(pic, 0, 0));

  PCXHEADER h;
  ASSERT_EQ(PCXGETFILEHEADER(file.c_str(), &h), gxSUCCESS);
  // The header keeps the place the area was saved from, not the place where it was shown later.
  EXPECT_EQ(h.x1, 10);
  EXPECT_EQ(h.y1, 20);
  EXPECT_EQ(h.x2 - h.x1, 100);
  EXPECT_EQ(h.y2 - h.y1, 8);
  EXPECT_EQ(h.bplin, 102) << "rows keep an even number of bytes";
}

TEST(PcxToolkit, ShowsPicturesOfOurWriterAndTheirPalette) {
  gxtest::TempDir dir;
  sample::Picture pic(5, 3, 0);
  // Values 200 to 214 all have the top two bits set, which mark a run count in a PCX file. Each
  // must therefore be stored as a run of one.
  for (int i = 0; i < 15; ++i) pic.pixels[i] = static_cast<uint8_t>(200 + i);
  const std::string file = dir.file("five.pcx");
  ASSERT_TRUE(sample::write_pcx(file, pic));
  clear_screen(0);
  ASSERT_EQ(PCXFILEDISPLAY(file.c_str(), 1, 2, 0), gxSUCCESS);
  EXPECT_TRUE(screen_shows(pic, 1, 2));
  // Five pixels from x = 1 end at x = 5. The row is stored with 6 bytes, and a decoder that drew
  // the sixth would touch x = 6.
  EXPECT_EQ(px(6, 2), 0) << "the padding byte of the odd row is not shown";

  uint8_t palette[768];
  ASSERT_EQ(PCXGETFILEPALETTE(gxVGA_13, file.c_str(), palette), gxSUCCESS);
  EXPECT_EQ(0, std::memcmp(palette, sample::suite_palette(), 768)) << "6-bit values survive the 8-bit file";
  EXPECT_EQ(PCXGETFILEPALETTE(3, file.c_str(), palette), gxERR_DISPLAY);
}

TEST(PcxToolkit, PicturesPartlyOffTheScreenAreClipped) {
  gxtest::TempDir dir;
  const std::string file = dir.file("big.pcx");
  ASSERT_TRUE(sample::write_pcx(file, sample::Picture(40, 30, 9)));
  clear_screen(0);
  // Of the 40 x 30 picture 20 columns and 10 rows fit here, 300..319 and 190..199. The second call
  // shows its last 20 columns and 10 rows in the opposite corner.
  ASSERT_EQ(PCXFILEDISPLAY(file.c_str(), 300, 190, 0), gxSUCCESS);
  ASSERT_EQ(PCXFILEDISPLAY(file.c_str(), -20, -20, 0), gxSUCCESS);
  EXPECT_EQ(px(319, 199), 9);
  EXPECT_EQ(px(0, 0), 9);
  EXPECT_EQ(px(19, 9), 9);
  EXPECT_EQ(px(20, 10), 0);
  // Leaves out the first corner's box, so the count is the 200 pixels of the second corner and
  // nothing else.
  EXPECT_EQ(gxtest::count_outside(300, 190, 20, 10, 9), 20 * 10);
}

TEST(PcxToolkit, SavingCutsTheAreaToTheScreenAndRefusesSmallBlocks) {
  gxtest::TempDir dir;
  clear_screen(4);
  const std::string file = dir.file("edge.pcx");
  // Right and bottom lie beyond the screen and are cut to 319 and 199, which the header must
  // record in place of the values asked for.
  ASSERT_EQ(PCXDISPLAYFILE(file.c_str(), 310, 195, 330, 210, 0), gxSUCCESS);
  PCXHEADER h;
  ASSERT_EQ(PCXGETFILEHEADER(file.c_str(), &h), gxSUCCESS);
  EXPECT_EQ(h.x2, 319);
  EXPECT_EQ(h.y2, 199);

  uint8_t tiny[200];
  // Even this one-colour area does not fit: a row of 100 needs two runs, 63 + 37, or 4 bytes, so
  // 100 rows take 400 bytes besides the 128 of the header.
  EXPECT_EQ(PCXDISPLAYBUFFER(tiny, sizeof tiny, 0, 0, 99, 99, 0), gxERR_BUFFER);
  EXPECT_EQ(PCXDISPLAYFILE(file.c_str(), 0, 0, 10, 10, 1), gxERR_RANGE) << "only page 0";
  // An area that starts beyond the right edge has nothing left after cutting, so it is an error,
  // unlike the one that is partly visible.
  EXPECT_EQ(PCXDISPLAYFILE(file.c_str(), 400, 0, 410, 10, 0), gxERR_RANGE);
  EXPECT_EQ(PCXDISPLAYFILE(dir.file("nofolder/x.pcx").c_str(), 0, 0, 10, 10, 0), gxERR_FILEWRITE);
}

TEST(PcxToolkit, BrokenFilesAreRefusedAndTheScreenStaysAsItWas) {
  gxtest::TempDir dir;
  // A valid file that the cases damage in one place each, so a refusal can be put down to that one
  // fault.
  const std::vector<uint8_t> good = sample::encode_pcx(sample::Picture(8, 4, 0x21));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int code;
  };
  std::vector<Case> cases;
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 128), gxERR_BADFILE});
  cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 60), gxERR_BADFILE});
  cases.push_back({"empty", {}, gxERR_BADFILE});
  // Changes one byte in a copy; good itself stays intact for the next case. Offset 9 is the high
  // byte of xmax, so FFh there makes the signed value negative and puts it before xmin.
  auto with = [&](size_t at, uint8_t v) {
    std::vector<uint8_t> b = good;
    b[at] = v;
    return b;
  };
  cases.push_back({"not a PCX", with(0, 0x42), gxERR_BADFILE});
  cases.push_back({"four bits a pixel", with(3, 4), gxERR_BADFILE});
  cases.push_back({"three planes", with(65, 3), gxERR_BADFILE});
  cases.push_back({"fewer bytes a line than pixels", with(66, 2), gxERR_BADFILE});
  cases.push_back({"xmax before xmin", with(9, 0xFF), gxERR_BADFILE});
  {
    std::vector<uint8_t> b = good;
    // C9h announces nine copies of the byte after it, but the data stops there.
    b[128] = 0xC9;  // a run marker as the last byte
    b.resize(129);
    cases.push_back({"run without its value", b, gxERR_BADFILE});
  }
  for (const Case& c : cases) {
    const std::string file = dir.file("broken.pcx");
    ASSERT_TRUE(sample::write_file(file, c.bytes));
    clear_screen(6);
    EXPECT_EQ(PCXFILEDISPLAY(file.c_str(), 0, 0, 0), c.code) << c.what;
    // A box of no size leaves out nothing, so all 64000 pixels must still have colour 6.
    EXPECT_EQ(gxtest::count_outside(0, 0, 0, 0, 6), 320 * 200) << c.what;
    // The empty case is tried as a file only, since an empty vector may have no data pointer to
    // pass.
    if (!c.bytes.empty()) {
      EXPECT_EQ(PCXBUFFERDISPLAY(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), 0, 0, 0), c.code) << c.what;
    }
  }
  EXPECT_EQ(PCXFILEDISPLAY(dir.file("missing.pcx").c_str(), 0, 0, 0), gxERR_FILEOPEN);
  PCXHEADER h;
  EXPECT_EQ(PCXGETFILEHEADER(dir.file("missing.pcx").c_str(), &h), gxERR_FILEOPEN);
  uint8_t palette[768];
  // Cuts off the 256-colour palette, 768 bytes and the marker byte before them. The picture data
  // stays, so only the palette call is tried.
  std::vector<uint8_t> no_palette(good.begin(), good.end() - 769);
  ASSERT_TRUE(sample::write_file(dir.file("nopal.pcx"), no_palette));
  EXPECT_EQ(PCXGETFILEPALETTE(gxVGA_13, dir.file("nopal.pcx").c_str(), palette), gxERR_BADFILE);
}
