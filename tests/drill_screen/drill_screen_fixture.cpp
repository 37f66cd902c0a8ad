/*
 * Builds the screen that drill tests draw on and compares it pixel by pixel with a reference
 * drawing. SetUp writes a probe font and two digit pictures into the test tree once per process,
 * then loads the font and clears the screen for each test. Both expectations copy video memory
 * before running the reference, because the reference is drawn into that same memory, and then
 * hand the two copies to one comparison.
 */
#include "tests/drill_screen/drill_screen_fixture.h"

#include <cstring>

#include "drill/digits.h"
#include "kit/findfile.h"
#include "platform/pc/video.h"
#include "sample/fonts/gft_writer.h"
#include "sample/fonts/glyphs.h"
#include "sample/pictures/pcx_writer.h"

namespace drilltest {

namespace {

void WriteProbeFont(const std::string& path) {
  sample::GftFont font;
  font.name = "probe";
  font.first = 32;
  font.last = 126;
  font.height = kCellH;
  font.ascent = kCellH - kDescent;
  font.descent = kDescent;
  for (int c = font.first; c <= font.last; ++c) {
    const sample::Design& d = sample::designs_5x8().at(c);
    sample::Glyph g;
    g.width = kCharW;
    // Ink starts at 0, so columns beyond the design stay blank: a design 5 wide leaves column 5 as
    // the gap. Pixel (2, 3) lands at 3 * 6 + 2 = 20.
    g.ink.assign(static_cast<size_t>(kCharW) * kCellH, 0);
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < d.width; ++x) g.ink[static_cast<size_t>(y) * kCharW + x] = d.at(x, y);
    font.glyphs.push_back(g);
  }
  ASSERT_TRUE(sample::write_file(path, sample::encode_gft(font))) << path;
}

void WriteDigits(const std::string& path, int first) {
  sample::Picture picture(18, 5 * 26, 0);
  for (int band = 0; band < 5; ++band) {
    // Starting at column 1 leaves column 0 at colour 0. Digit 7 is band 2 of the picture whose
    // first is 5: rows 52 to 77, colour 107.
    picture.fill(1, band * 26, 17, 26, static_cast<uint8_t>(kDigitColour + first + band));
  }
  ASSERT_TRUE(sample::write_pcx(path, picture)) << path;
}

}  // namespace

ProbDef Prob(int32_t answer, int32_t a, int8_t op1, int32_t b, int8_t op2, int32_t c, int blank,
             int orientation, int maxdig) {
  ProbDef p;
  p.Number[0] = answer;
  p.Number[1] = a;
  p.Number[2] = b;
  p.Number[3] = c;
  p.Operator[0] = op1;
  p.Operator[1] = op2;
  p.Blank = static_cast<int8_t>(blank);
  p.Orientation = static_cast<uint8_t>(orientation);
  p.MaxDig = static_cast<int16_t>(maxdig);
  return p;
}

std::vector<uint8_t> Snapshot() {
  const uint8_t* v = pc::video_memory();
  return std::vector<uint8_t>(v, v + pc::kScreenWidth * pc::kScreenHeight);
}

void ClearScreen(uint8_t colour) {
  std::memset(pc::video_memory(), colour, pc::kScreenWidth * pc::kScreenHeight);
}

void DrillScreen::SetUp() {
  Screen::SetUp();
  static bool written = false;
  if (!written) {
    WriteProbeFont(fieldtest::tree() + "FONTS/probe.gft");
    WriteDigits(fieldtest::tree() + "MATH/IMAGES/digit04.pcc", 0);
    WriteDigits(fieldtest::tree() + "MATH/IMAGES/digit59.pcc", 5);
    written = true;
  }
  FreeDigitPictures();
  char path[kFindPathSize];
  std::strcpy(path, FindFont("probe.gft"));
  font = path;
  // A fatal failure in SetUp makes gtest skip the test body, so no test plots with an unloaded
  // font.
  ASSERT_EQ(font.Valid, kFontLoaded);
  font.Set(kInk, kPaper, -1, -1, -1, -1, -1);
  ClearScreen(0);
}

void DrillScreen::TearDown() {
  FreeDigitPictures();
  Screen::TearDown();
}

void DrillScreen::Text(const char* text, int x, int y, int halign, int valign) {
  font.Plot(text, x, y, -1, -1, halign, valign, 32);
}

void DrillScreen::ExpectScreen(const std::function<void()>& draw) {
  const std::vector<uint8_t> actual = Snapshot();
  ClearScreen(0);
  draw();
  Compare(actual, Snapshot());
}

void DrillScreen::ExpectShown(const std::function<void()>& draw) {
  const std::vector<uint8_t> actual = Snapshot();
  // Without a clear, only pixels that draw changes can differ; stray pixels elsewhere show up in
  // ExpectScreen alone.
  draw();
  Compare(actual, Snapshot());
}

void DrillScreen::Compare(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "first difference at (" << i % pc::kScreenWidth << ", "
                    << i / pc::kScreenWidth << "): drawn " << int(actual[i]) << ", expected "
                    << int(expected[i]);
      return;
    }
  }
}

}  // namespace drilltest
