// A record of the text GX Text draws, for tests that check where every text of a screen
// went. It is off unless the environment setting SUITE_TEXT_LOG names a file; then every
// string output (and every piece of a word-wrapped output) appends one line to that file.
// Recording never changes what is drawn.
//
// One line a drawing, fields separated by tabs:
//   seq font face fg bg  cx0 cy0 cx1 cy1  ix0 iy0 ix1 iy1  vx0 vy0 vx1 vy1  lost contrast over text
// seq counts the drawings from 1; font is the font file's name; cx/cy the cell rectangle
// and ix/iy the rectangle of the ink pixels (-1 when nothing is inked), inclusive screen
// pixels before clipping; vx/vy the text view port; lost the number of pixels drawn (the
// ink, or the whole cell with a background) that fell outside the view port or the screen;
// contrast the contrast ratio (1 to 21, through the DAC at the time) between the ink and
// its background colour when the cell is filled, else what lies round the ink, taken over
// the neighbours that make up a tenth or more of them (0 without ink);
// over the seq numbers (joined by commas, or "-") of earlier texts, still intact on the
// screen, that this drawing covers in part; text the string, with tabs, new lines and
// backslashes written as \t, \n and \\.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/gx/gxtext.h"

namespace gx {

// The environment setting that names the record file.
constexpr const char* kTextLogSetting = "SUITE_TEXT_LOG";

// One string output as GX Text is about to draw it.
struct TextDrawing {
  const TXHEADER* font = nullptr;
  const unsigned char* text = nullptr;
  size_t length = 0;
  int left = 0, top = 0, width = 0;  // the cell, in screen pixels
  bool background = false;           // the cell is filled with the background colour
  std::vector<int> ink_x, ink_y;     // the ink pixels, in screen pixels, unclipped
  int view_x1 = 0, view_y1 = 0, view_x2 = 0, view_y2 = 0;
};

// Whether the record is on (SUITE_TEXT_LOG names a file that could be opened).
bool text_log_on();
// Called before and after the drawing reaches the screen.
void text_log_before(const TextDrawing& d);
void text_log_after(const TextDrawing& d);

}  // namespace gx
