// The record of the text GX Text draws (SUITE_TEXT_LOG): one line a drawing with its
// cell, ink, lost pixels, contrast and the texts it covers in part. A program of its own,
// since the record is opened at the first drawing of a process.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gx/gxkernel.h"
#include "platform/gx/gxtext.h"
#include "platform/gx/textlog.h"
#include "platform/pc/video.h"
#include "tests/gx/font_fixture.h"
#include "tests/gx/gx_fixture.h"

namespace {

std::vector<std::vector<std::string>> Lines(const std::string& path) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, '\t')) fields.push_back(f);
    out.push_back(fields);
  }
  return out;
}

TEST(TextRecord, EachDrawingIsALineWithItsCellInkAndTheTextsItCoversInPart) {
  gxtest::TempDir dir;
  const std::string log = dir.file("text.log"), font_file = dir.file("test.gft");
  ASSERT_EQ(setenv(gx::kTextLogSetting, log.c_str(), 1), 0);
  ASSERT_TRUE(sample::write_file(font_file, sample::encode_gft(gxtest::test_font())));
  TXHEADER font;
  ASSERT_EQ(TXFILEFONT(&font, font_file.c_str(), gxCMM), 0);
  ASSERT_EQ(TXSETFONT(&font), 0);
  const uint8_t black[3] = {0, 0, 0}, white[3] = {63, 63, 63};
  pc::dac_write(0, 1, black);
  pc::dac_write(15, 1, white);
  gxtest::clear_screen(0);
  TXSETVIEW(0, 0, 319, 199);
  TXSETCOLOR(15, 0);
  TXSETALIGN(txLEFT, txTOP);
  TXSETFACE(0);
  // 'A' is a 3 x 4 block in a cell 6 rows high.
  TXPUTSTRING("AA", 10, 10);         // 1
  TXPUTSTRING("A", 14, 12);          // 2: over part of the second A of 1
  TXSETFACE(txBACKGROUND);
  TXPUTSTRING("AA", 10, 10);         // 3: its cell covers 1 and 2 whole: replaced
  TXPUTSTRING("A", 318, 50);         // 4: one column off the screen
  TXSETCOLOR(0, 0);
  TXPUTSTRING("A", 100, 100);        // 5: black on black
  TXSETCOLOR(15, 0);
  TXSETFACE(0);
  TXPUTSTRING("A", 101, 100);        // 6: the unseen 5 is not covered
  TXFREEFONT(&font);

  const auto lines = Lines(log);
  ASSERT_EQ(lines.size(), 6u);
  for (const auto& l : lines) ASSERT_EQ(l.size(), 21u);
  // seq, font, face, fg, bg, cell, ink, view, lost, contrast, over, text
  const std::vector<std::string> first = {"1", "test.gft", "0", "15", "0", "10", "10", "15", "15",
                                          "10", "10", "15", "13", "0", "0", "319", "199", "0", "21.00",
                                          "-", "AA"};
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1][19], "1");
  EXPECT_EQ(lines[2][19], "-");
  EXPECT_EQ(lines[3][17], "6");  // the cell's column beyond the screen, six rows
  EXPECT_EQ(lines[4][18], "1.00");
  EXPECT_EQ(lines[5][19], "-");
}

}  // namespace
