#include "platform/pc/video.h"

#include <cstring>

#include "platform/pc/bios_text.h"

namespace pc {
namespace {

uint8_t g_video[kVideoBytes];
uint8_t g_text[kTextPages * kTextPageBytes];
uint8_t g_dac[256 * 3];
int g_mode = 0x03;
uint32_t g_dac_generation = 0;

void set_entry(int i, int r, int g, int b) {
  g_dac[i * 3 + 0] = static_cast<uint8_t>(r & 0x3F);
  g_dac[i * 3 + 1] = static_cast<uint8_t>(g & 0x3F);
  g_dac[i * 3 + 2] = static_cast<uint8_t>(b & 0x3F);
}

// The palette that a mode set loads: the sixteen text colours, a grey ramp, a hue wheel in
// three intensities and three saturations, and black for the last eight entries.
void load_default_palette() {
  static const uint8_t ega[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) set_entry(i, ega[i][0], ega[i][1], ega[i][2]);
  for (int i = 0; i < 16; ++i) set_entry(16 + i, i * 63 / 15, i * 63 / 15, i * 63 / 15);
  // 24 hues a ring: from blue through red, green and back, at full, 2/3 and 1/3 strength,
  // each strong, pastel and pale.
  int idx = 32;
  for (int level = 0; level < 3; ++level) {
    static const int kHigh[3] = {63, 28, 16};
    const int hi = kHigh[level];
    for (int sat = 0; sat < 3; ++sat) {
      const int lo = hi * sat * 9 / 20;  // 0, 45 % and 90 % of the strongest channel
      for (int h = 0; h < 24; ++h) {
        // Position on the ring: six segments of four steps each.
        const int seg = h / 4, step = h % 4;
        const int up = lo + (hi - lo) * step / 4, down = hi - (hi - lo) * step / 4;
        int r = lo, g = lo, b = lo;
        switch (seg) {
          case 0: b = hi; r = up; break;       // blue -> magenta
          case 1: r = hi; b = down; break;     // magenta -> red
          case 2: r = hi; g = up; break;       // red -> yellow
          case 3: g = hi; r = down; break;     // yellow -> green
          case 4: g = hi; b = up; break;       // green -> cyan
          default: b = hi; g = down; break;    // cyan -> blue
        }
        if (idx < 248) set_entry(idx++, r, g, b);
      }
    }
  }
  while (idx < 256) set_entry(idx++, 0, 0, 0);
  ++g_dac_generation;
}

}  // namespace

uint8_t* video_memory() { return g_video; }

uint8_t* text_memory() { return g_text; }

void dac_write(int first, int count, const uint8_t* rgb) {
  for (int i = 0; i < count; ++i) {
    const int e = first + i;
    if (e < 0 || e > 255) continue;
    set_entry(e, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  }
  ++g_dac_generation;
}

void dac_read(int first, int count, uint8_t* rgb) {
  for (int i = 0; i < count; ++i) {
    const int e = first + i;
    if (e < 0 || e > 255) {
      rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = 0;
      continue;
    }
    std::memcpy(rgb + i * 3, g_dac + e * 3, 3);
  }
}

const uint8_t* dac_table() { return g_dac; }
uint32_t dac_generation() { return g_dac_generation; }

int bios_video_mode() { return g_mode; }

void bios_set_video_mode(int mode) {
  g_mode = mode & 0x7F;
  // Bit 7 of the mode asks the BIOS to keep video memory, as on the PC.
  if (!(mode & 0x80)) {
    std::memset(g_video, 0, sizeof g_video);
    for (int i = 0; i < kTextPages * kTextPageBytes; i += 2) {
      g_text[i] = ' ';
      g_text[i + 1] = kTextDefaultAttribute;
    }
  }
  load_default_palette();
  bios_set_cursor(0, 0, 0);
}

}  // namespace pc
