// A small test font with characters of different widths, written by our .gft writer.
#pragma once
#include <string>

#include "sample/fonts/gft_writer.h"

namespace gxtest {

// Height 6, ascent 4, descent 2; characters 32..68:
//   ' ' 2 wide, blank;  'A' 3 wide, ink in rows 0..3 (a 3 x 4 block);
//   'B' 1 wide, ink in all six rows;  'C' 4 wide, ink at (0, 0) and (3, 5) only;
//   'D' and everything from '!' to '@': no glyph (width 0).
inline sample::GftFont test_font() {
  sample::GftFont f;
  f.name = "test";
  f.first = 32;
  f.last = 68;
  f.height = 6;
  f.ascent = 4;
  f.descent = 2;
  f.glyphs.resize(37);
  auto glyph = [&](char c, int w) -> sample::Glyph& {
    sample::Glyph& g = f.glyphs[c - 32];
    g.width = w;
    g.ink.assign(w * 6, 0);
    return g;
  };
  glyph(' ', 2);
  sample::Glyph& a = glyph('A', 3);
  for (int i = 0; i < 12; ++i) a.ink[i] = 1;
  sample::Glyph& b = glyph('B', 1);
  for (int i = 0; i < 6; ++i) b.ink[i] = 1;
  sample::Glyph& c = glyph('C', 4);
  c.ink[0] = 1;
  c.ink[5 * 4 + 3] = 1;
  return f;
}

}  // namespace gxtest
