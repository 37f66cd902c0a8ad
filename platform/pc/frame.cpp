#include <cstring>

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

void compose_frame(uint8_t* rgb, bool with_pointer) {
  const uint8_t* dac = dac_table();
  uint8_t lut[256][3];
  // Six DAC bits to eight, so that 63 gives full brightness.
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) {
      const int v = dac[i * 3 + c];
      lut[i][c] = static_cast<uint8_t>((v << 2) | (v >> 4));
    }
  const uint8_t* vm = video_memory();
  for (int i = 0; i < kVideoBytes; ++i) std::memcpy(rgb + i * 3, lut[vm[i]], 3);
  if (!with_pointer || !mouse_pointer_shown()) return;
  int px, py;
  mouse_pointer_pixel(&px, &py);
  for (int y = 0; y < kPointerHeight; ++y) {
    const int sy = py + y;
    if (sy >= kScreenHeight) break;
    for (int x = 0; x < kPointerWidth; ++x) {
      const int sx = px + x;
      const char c = kPointerShape[y][x];
      if (sx >= kScreenWidth || c == '.') continue;
      std::memset(rgb + (sy * kScreenWidth + sx) * 3, c == 'X' ? 0 : 255, 3);
    }
  }
}

}  // namespace pc
