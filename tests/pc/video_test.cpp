// Video memory, the DAC and the video BIOS's character output in mode 13h.
#include <cstring>

#include "pc_fixture.h"
#include "platform/pc/bios_text.h"
#include "platform/pc/font8x8.h"
#include "platform/pc/video.h"

namespace {

class VideoTest : public PcTest {};

TEST_F(VideoTest, ModeSetClearsMemoryAndLoadsTheDefaultPalette) {
  pc::bios_set_video_mode(0x13);
  EXPECT_EQ(pc::bios_video_mode(), 0x13);
  pc::video_memory()[123] = 9;
  const uint8_t grey[3] = {70, 200, 1};  // only six bits reach the DAC
  pc::dac_write(15, 1, grey);
  uint8_t rgb[6];
  pc::dac_read(15, 2, rgb);
  EXPECT_EQ(rgb[0], 70 & 63);
  EXPECT_EQ(rgb[1], 200 & 63);
  EXPECT_EQ(rgb[2], 1);

  pc::bios_set_video_mode(0x93);  // bit 7 keeps video memory
  EXPECT_EQ(pc::video_memory()[123], 9);
  pc::bios_set_video_mode(0x13);
  EXPECT_EQ(pc::video_memory()[123], 0);
  pc::dac_read(15, 1, rgb);
  EXPECT_EQ(rgb[0], 63) << "colour 15 is white again";
  pc::dac_read(0, 1, rgb);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
}

TEST_F(VideoTest, CharactersAreDrawnInTheirCellAndTeletypeScrolls) {
  pc::bios_set_video_mode(0x13);
  pc::bios_set_cursor(0, 2, 3);
  pc::bios_write_char('A', 0, 14, 2);
  const uint8_t* glyph = pc::bios_font8x8() + 'A' * 8;
  for (int cell = 3; cell <= 4; ++cell)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(pc::video_memory()[(16 + y) * 320 + cell * 8 + x], (glyph[y] & (0x80 >> x)) ? 14 : 0);
  int row, col;
  pc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row * 100 + col, 203) << "functions 09h/0Ah leave the cursor";

  pc::bios_set_cursor(0, 24, 39);
  pc::bios_teletype('X', 15);  // the last cell: wraps and scrolls the picture up
  pc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 0);
  EXPECT_NE(std::memchr(pc::video_memory() + 184 * 320 + 312, 15, 8 * 320 - 312), nullptr)
      << "the X moved up one text row";
  // Drawing past the screen does nothing.
  pc::bios_set_cursor(0, 25, 0);
  pc::bios_write_char('W', 0, 15, 1);
  pc::bios_set_cursor(0, 0, 39);
  pc::bios_write_char('W', 0, 15, 5);
  EXPECT_EQ(pc::video_memory()[0], 0);
}

}  // namespace
