#include "platform/pc/frame.h"

#include <cstring>

#include "platform/pc/font8x8.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/pointer_shape.h"
#include "platform/pc/video.h"

namespace pc {

const char* const kPointerShape[kPointerHeight] = {
    "X.........",
    "XX........",
    "XoX.......",
    "XooX......",
    "XoooX.....",
    "XooooX....",
    "XoooooX...",
    "XooooooX..",
    "XoooooooX.",
    "XooooXXXXX",
    "XooXooX...",
    "XoX.XooX..",
    "XX..XooX..",
    "X....XooX.",
    ".....XooX.",
    "......XX..",
};

namespace {

bool text_mode() { return bios_video_mode() != 0x13; }

// The DAC in 8-bit levels: six bits to eight, so that 63 gives full brightness.
void dac_levels(uint8_t lut[256][3]) {
  const uint8_t* dac = dac_table();
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) {
      const int v = dac[i * 3 + c];
      lut[i][c] = static_cast<uint8_t>((v << 2) | (v >> 4));
    }
}

// Page 0 of the text screen: each cell's glyph in its foreground colour on its background
// (attribute bits 0..3 and 4..6; bit 7, blinking, is shown steady).
void compose_text(uint8_t* rgb, const uint8_t lut[256][3]) {
  const uint8_t* cells = text_memory();
  const uint8_t* font = bios_font8x8();
  for (int row = 0; row < kTextRows; ++row)
    for (int col = 0; col < kTextColumns; ++col) {
      const uint8_t* cell = cells + (row * kTextColumns + col) * 2;
      const uint8_t* glyph = font + cell[0] * 8;
      const uint8_t* fg = lut[cell[1] & 0x0F];
      const uint8_t* bg = lut[(cell[1] >> 4) & 0x07];
      for (int y = 0; y < 8; ++y) {
        uint8_t* out = rgb + ((row * 8 + y) * kTextFrameWidth + col * 8) * 3;
        for (int x = 0; x < 8; ++x, out += 3) std::memcpy(out, (glyph[y] & (0x80 >> x)) ? fg : bg, 3);
      }
    }
}

}  // namespace

void frame_size(int* width, int* height) {
  *width = text_mode() ? kTextFrameWidth : kScreenWidth;
  *height = text_mode() ? kTextFrameHeight : kScreenHeight;
}

void compose_frame(uint8_t* rgb, bool with_pointer) {
  uint8_t lut[256][3];
  dac_levels(lut);
  int width, height;
  frame_size(&width, &height);
  if (text_mode()) {
    compose_text(rgb, lut);
  } else {
    const uint8_t* vm = video_memory();
    for (int i = 0; i < kVideoBytes; ++i) std::memcpy(rgb + i * 3, lut[vm[i]], 3);
  }
  if (!with_pointer || !mouse_pointer_shown()) return;
  int px, py;
  mouse_pointer_pixel(&px, &py);
  // The driver's columns run to 640: in text mode they are the picture's own.
  if (text_mode()) px *= 2;
  for (int y = 0; y < kPointerHeight; ++y) {
    const int sy = py + y;
    if (sy >= height) break;
    for (int x = 0; x < kPointerWidth; ++x) {
      const int sx = px + x;
      const char c = kPointerShape[y][x];
      if (sx >= width || c == '.') continue;
      std::memset(rgb + (sy * width + sx) * 3, c == 'X' ? 0 : 255, 3);
    }
  }
}

}  // namespace pc
