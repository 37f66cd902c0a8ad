#include <algorithm>
#include <array>

#include "sample/pictures/pcx_writer.h"

namespace sample {
namespace {

using Palette = std::array<uint8_t, 768>;

void set(Palette& p, int i, int r, int g, int b) {
  p[i * 3] = static_cast<uint8_t>(r);
  p[i * 3 + 1] = static_cast<uint8_t>(g);
  p[i * 3 + 2] = static_cast<uint8_t>(b);
}

Palette make() {
  Palette p{};
  // The 16 text-mode colours.
  static const int text[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                  {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                  {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) set(p, i, text[i][0], text[i][1], text[i][2]);
  // Greys, black to white.
  for (int i = 0; i < 16; ++i) {
    const int v = i * 63 / 15;
    set(p, 16 + i, v, v, v);
  }
  // The kit's boxes.
  set(p, kDeepBlue, 0, 0, 40);
  set(p, kBoxLight, 44, 50, 60);
  set(p, kBoxFace, 26, 32, 46);
  set(p, kBoxDark, 10, 12, 24);
  set(p, kShadow, 6, 6, 12);
  set(p, kCream, 63, 60, 44);
  set(p, kOrange, 63, 40, 0);
  set(p, kDarkRed, 40, 0, 0);
  // 24 hues around the colour wheel, four steps between neighbouring primaries and
  // secondaries, in nine blocks of brightness and strength.
  static const int top[3] = {63, 36, 20};
  for (int block = 0; block < 9; ++block) {
    const int peak = top[block / 3];
    const int floor = peak * (block % 3) * 9 / 20;  // strong, soft, pale
    for (int h = 0; h < 24; ++h) {
      const int seg = h / 4, step = h % 4;
      int c[3] = {0, 0, 0};  // red, green, blue as 0..4 of the way up
      const int up = step, down = 4 - step;
      switch (seg) {
        case 0: c[0] = up; c[2] = 4; break;     // blue to magenta
        case 1: c[0] = 4; c[2] = down; break;   // magenta to red
        case 2: c[0] = 4; c[1] = up; break;     // red to yellow
        case 3: c[0] = down; c[1] = 4; break;   // yellow to green
        case 4: c[1] = 4; c[2] = up; break;     // green to cyan
        default: c[1] = down; c[2] = 4; break;  // cyan to blue
      }
      const int i = kHues + block * 24 + h;
      set(p, i, floor + (peak - floor) * c[0] / 4, floor + (peak - floor) * c[1] / 4,
          floor + (peak - floor) * c[2] / 4);
    }
  }
  return p;
}

}  // namespace

const uint8_t* suite_palette() {
  static const Palette p = make();
  return p.data();
}

const uint8_t* dark_box_palette() {
  static const Palette p = [] {
    Palette c = make();
    // The help window's and the message boxes' inside, under white, yellow, green and
    // cyan text.
    set(c, 24, 14, 14, 18);
    return c;
  }();
  return p.data();
}

const uint8_t* card_game_palette() {
  static const Palette p = [] {
    Palette c;
    std::copy(dark_box_palette(), dark_box_palette() + c.size(), c.begin());
    // The play area: white text is drawn on it, and black digits in the cells of the card
    // problems, which lie on a card face of the same colour.
    set(c, 20, 18, 34, 38);
    return c;
  }();
  return p.data();
}

}  // namespace sample
