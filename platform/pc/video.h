// The VGA of the virtual PC: 64,000 bytes of video memory (320 x 200, one palette index a
// pixel, row by row, as at segment A000h in mode 13h), the text memory of mode 03h (80 x 25
// cells of a character and an attribute, as at segment B800h), the 256-colour DAC with
// 6-bit red, green and blue, and the video BIOS calls the programs use.
// The display back-end shows the memory of the mode in use through the DAC; writing either
// is all it takes.
#pragma once
#include <cstdint>

namespace pc {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kVideoBytes = kScreenWidth * kScreenHeight;

// Video memory: kVideoBytes bytes, valid for the whole run.
uint8_t* video_memory();

// Text mode 03h: 80 columns by 25 rows a page, 8 pages of 4,096 bytes; a cell is the
// character's byte followed by its attribute (foreground colour in bits 0..3, background in
// bits 4..6). Page 0 is the one shown.
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextPages = 8;
constexpr int kTextPageBytes = 4096;
// The attribute a mode set fills the text screen with: light grey on black.
constexpr uint8_t kTextDefaultAttribute = 0x07;
// Text memory: kTextPages * kTextPageBytes bytes, valid for the whole run.
uint8_t* text_memory();

// Sets `count` DAC entries from `first` on; rgb holds 3 bytes an entry, each 0..63
// (higher bits are dropped, as the DAC does).
void dac_write(int first, int count, const uint8_t* rgb);
// Reads `count` DAC entries from `first` on into rgb (3 bytes an entry, 0..63).
void dac_read(int first, int count, uint8_t* rgb);

// Video BIOS: the current mode (0x03 text, 0x13 graphics 320 x 200 x 256) and mode set.
// A mode set clears video memory and text memory (blanks in light grey on black) and loads
// the default palette; bit 7 of the mode keeps both memories.
int bios_video_mode();
void bios_set_video_mode(int mode);

}  // namespace pc

namespace pc {

// The whole DAC, 256 entries of 3 bytes (0..63), for the display back-ends.
const uint8_t* dac_table();
// Grows by one at every DAC write or mode set, so a display can tell the palette changed.
uint32_t dac_generation();

}  // namespace pc
