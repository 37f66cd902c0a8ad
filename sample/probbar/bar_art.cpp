#include "sample/probbar/bar_art.h"

#include <cstring>

#include "sample/fonts/glyphs.h"

namespace sample {

namespace {

// The bar's colours, as its attribute file gives them.
constexpr uint8_t kPanel = 18, kButtonFace = 28, kButtonLight = 31, kButtonDark = 22,
                  kLabel = 18, kArrow = 15, kScoreWindow = 0, kClockBox = 16,
                  kProblemArea = 27;

void Bevel(Picture& p, int x, int y, int w, int h) {
  p.fill(x, y, w, h, kButtonFace);
  p.fill(x, y, w - 1, 1, kButtonLight);
  p.fill(x, y, 1, h, kButtonLight);
  p.fill(x + 1, y + h - 1, w - 1, 1, kButtonDark);
  p.fill(x + w - 1, y, 1, h, kButtonDark);
}

void Text(Picture& p, const char* s, int x, int y, uint8_t colour) {
  const auto& set = designs_3x5();
  for (; *s; ++s, x += 4) {
    auto it = set.find(static_cast<unsigned char>(*s));
    if (it == set.end()) continue;
    const Design& d = it->second;
    for (int j = 0; j < d.height; ++j)
      for (int i = 0; i < d.width; ++i)
        if (d.at(i, j)) p.at(x + i, y + j) = colour;
  }
}

// Segments a..g of each digit.
const char* const kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                    "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

void Segment(Glyph& g, char s) {
  auto ink = [&](int x, int y) { g.ink[static_cast<size_t>(y) * g.width + x] = 1; };
  switch (s) {
    case 'a': for (int x = 1; x <= 3; ++x) ink(x, 0); break;
    case 'b': for (int y = 1; y <= 3; ++y) ink(4, y); break;
    case 'c': for (int y = 5; y <= 7; ++y) ink(4, y); break;
    case 'd': for (int x = 1; x <= 3; ++x) ink(x, 8); break;
    case 'e': for (int y = 5; y <= 7; ++y) ink(0, y); break;
    case 'f': for (int y = 1; y <= 3; ++y) ink(0, y); break;
    case 'g': for (int x = 1; x <= 3; ++x) ink(x, 4); break;
    default: break;
  }
}

}  // namespace

Picture BarButtons() {
  Picture p(106, 54, kPanel);
  Bevel(p, 1, 1, 51, 17);    // help
  Bevel(p, 1, 19, 51, 17);   // sound
  Bevel(p, 53, 1, 51, 17);   // pass
  Bevel(p, 53, 19, 51, 17);  // restart the clock
  Text(p, "F1 HELP", 10, 7, kLabel);
  Text(p, "F3 SOUND", 8, 25, kLabel);
  Text(p, "F4", 56, 7, kLabel);
  // The clock box on the restart button, as the bar draws it after each problem: its
  // label on the small font's background, the problem area's grey.
  p.fill(55, 21, 47, 13, kClockBox);
  p.fill(56, 22, 8, 5, kProblemArea);
  Text(p, "F5", 56, 22, kLabel);
  // The pass arrow in (67, 5, 23, 10): a shaft and a head pointing right.
  p.fill(67, 8, 14, 4, kArrow);
  for (int i = 0; i < 9; ++i) p.fill(81 + i, 5 + i / 2, 1, 10 - 2 * (i / 2), kArrow);
  p.fill(28, 41, 55, 13, kScoreWindow);
  return p;
}

Picture SwitchDot(bool on) {
  Picture p(9, 9, 34);
  const uint8_t top = on ? 35 : 33, bottom = on ? 33 : 35;
  p.fill(0, 0, 9, 1, top);
  p.fill(0, 0, 1, 9, top);
  p.fill(1, 8, 8, 1, bottom);
  p.fill(8, 1, 1, 8, bottom);
  if (on) p.fill(3, 3, 3, 3, 12);
  return p;
}

Picture VolumeArrow(bool left) {
  Picture p(6, 9, 0);
  for (int i = 0; i < 5; ++i) {
    const int x = left ? 4 - i : 1 + i;
    p.fill(x, i, 1, 9 - 2 * i, 35);
  }
  return p;
}

GftFont SevenSegmentFont() {
  GftFont f;
  f.name = "led5x9";
  f.height = 9;
  f.ascent = 9;
  f.descent = 0;
  for (int c = f.first; c <= f.last; ++c) {
    Glyph g;
    if (c >= '0' && c <= '9') {
      g.width = 6;
      g.ink.assign(static_cast<size_t>(g.width) * 9, 0);
      for (const char* s = kSegments[c - '0']; *s; ++s) Segment(g, *s);
    } else if (c == ':' || c == '.') {
      g.width = 3;
      g.ink.assign(static_cast<size_t>(g.width) * 9, 0);
      if (c == ':') {
        g.ink[2 * 3 + 1] = 1;
        g.ink[6 * 3 + 1] = 1;
      } else {
        g.ink[8 * 3 + 1] = 1;
      }
    } else if (c == '-') {
      g.width = 6;
      g.ink.assign(static_cast<size_t>(g.width) * 9, 0);
      Segment(g, 'g');
    } else if (c == ' ') {
      g.width = 6;
      g.ink.assign(static_cast<size_t>(g.width) * 9, 0);
    }
    f.glyphs.push_back(g);
  }
  return f;
}

GftFont BarFont(bool small) {
  const auto& set = small ? designs_3x5() : designs_5x7();
  const int rows = small ? 5 : 7;
  GftFont f;
  f.name = small ? "pbar5x4" : "pbar5x7";
  f.height = rows;
  f.ascent = rows;
  f.descent = 0;
  for (int c = f.first; c <= f.last; ++c) {
    Glyph g;
    auto it = set.find(c);
    if (it != set.end()) {
      const Design& d = it->second;
      // The widest glyph is the font's cell width, which sizes the answer boxes: a box of
      // n cells must take n digits, so one glyph is kept wider than the digits.
      g.width = d.width + (c == '@' ? 4 : 1);
      g.ink.assign(static_cast<size_t>(g.width) * rows, 0);
      for (int y = 0; y < rows && y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) g.ink[static_cast<size_t>(y) * g.width + x] = d.at(x, y) ? 1 : 0;
    }
    f.glyphs.push_back(g);
  }
  return f;
}

}  // namespace sample
