/*
 * Draws the help window's art in memory, as palette indices on a Canvas or as glyph cells, and
 * leaves the writing of files to the callers. Shapes end in Canvas::Set, which drops pixels
 * outside the picture; later shapes cover earlier ones, so the order of calls matters. The
 * pictures' text and the help font use the same BIOS bitmaps, eight bytes a character with the top
 * bit leftmost.
 */
#include "sample/help/art.h"

#include <algorithm>

#include "platform/pc/font8x8.h"

namespace {

// The buttons keep their own greys: the window's inside (24) is dark in some programs.
constexpr uint8_t kBlack = 16, kShadow = 22, kFace = 25, kLight = 26, kWhite = 15;

// A filled triangle pointing up (dir -1) or down (dir 1), `rows` high, centred on cx.
void Arrow(Canvas& c, int cx, int top, int rows, int dir, uint8_t colour) {
  for (int r = 0; r < rows; ++r) {
    // The width is 2 * half + 1, so it stays odd and the tip is a single pixel on cx; 7 rows reach
    // 13 pixels at the base.
    const int half = dir < 0 ? r : rows - 1 - r;
    for (int k = cx - half; k <= cx + half; ++k) c.Set(k, top + r, colour);
  }
}

}  // namespace

void Canvas::Text(const char* text, int x, int y, uint8_t c, int scale) {
  const uint8_t* font = pc::bios_font8x8();
  for (int i = 0; text[i]; ++i) {
    const uint8_t* glyph = font + static_cast<uint8_t>(text[i]) * 8;
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 8; ++k)
        if (glyph[r] & (0x80 >> k)) Box(x + (i * 8 + k) * scale, y + r * scale, scale, scale, c);
  }
}

Canvas MenuPicture() {
  // Sky, hills and a sun in the hues of the suite palette (40 + 24 a block).
  Canvas c(320, 200, 9);
  for (int y = 0; y < 70; ++y) c.Box(0, y, 320, 1, static_cast<uint8_t>(y < 35 ? 1 : 9));
  c.Box(0, 70, 320, 70, 11);
  for (int y = -14; y <= 14; ++y)
    for (int x = -14; x <= 14; ++x)
      if (x * x + y * y <= 196) c.Set(262 + x, 34 + y, 14);
  for (int x = 0; x < 320; ++x) {
    // x * 7 modulo 40, folded at 20, is a zigzag that lifts the ridge by 0 to 10 rows: x = 20
    // gives 140 % 40 = 20 and top 130.
    const int top = 140 - ((x * 7) % 40 < 20 ? (x * 7) % 40 : 40 - (x * 7) % 40) / 2;
    for (int y = top; y < 200; ++y) c.Set(x, y, static_cast<uint8_t>(y < 170 ? 2 : 10));
  }
  // Eleven characters of 16 pixels are 176 wide, so half is 11 * 8. The black copy goes first and
  // shows as a shadow beside the white one.
  c.Text("Quill Maths", 160 - 11 * 8, 60, kBlack, 2);
  c.Text("Quill Maths", 160 - 11 * 8 - 2, 58, kWhite, 2);
  return c;
}

Canvas HelpButton(int kind, bool pressed) {
  Canvas c(26, 16, kFace);
  const uint8_t top_left = pressed ? kShadow : kLight;
  const uint8_t bottom_right = pressed ? kLight : kShadow;
  c.Box(0, 0, 26, 2, top_left);
  c.Box(0, 0, 2, 16, top_left);
  c.Box(0, 14, 26, 2, bottom_right);
  c.Box(24, 0, 2, 16, bottom_right);
  for (int i = 0; i < 2; ++i) {  // square the corners where the two edges meet
    c.Set(24 + i, 1 - i, top_left);
    c.Set(1 - i, 14 + i, bottom_right);
  }
  const int d = pressed ? 1 : 0;
  switch (kind) {
    case 0: Arrow(c, 12 + d, 4 + d, 7, -1, kBlack); break;
    case 1: Arrow(c, 12 + d, 5 + d, 7, 1, kBlack); break;
    case 2:
      c.Box(6 + d, 3 + d, 13, 2, kBlack);
      Arrow(c, 12 + d, 6 + d, 6, -1, kBlack);
      break;
    case 3:
      Arrow(c, 12 + d, 4 + d, 6, 1, kBlack);
      c.Box(6 + d, 11 + d, 13, 2, kBlack);
      break;
    default:
      c.Text("Esc", 1 + d, 4 + d, kBlack);
      break;
  }
  return c;
}

GftFont HelpFont() {
  const uint8_t* bios = pc::bios_font8x8();
  GftFont f;
  f.first = 32;
  f.height = 10;
  f.ascent = 7;
  f.descent = 3;
  for (int code = 32; code <= 126; ++code) {
    const uint8_t* g = bios + code * 8;
    int lo = 8, hi = -1;
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 8; ++k)
        if (g[r] & (0x80 >> k)) {
          lo = std::min(lo, k);
          hi = std::max(hi, k);
        }
    GftGlyph glyph;
    if (hi < 0) {
      lo = 0;
      hi = 2;  // a blank: 4 pixels with its spacing
    }
    glyph.width = hi - lo + 2;  // one blank column after every character
    glyph.ink.assign(static_cast<size_t>(glyph.width * f.height), 0);
    // Glyph row r lands in cell row r + 1, which leaves the first and last of the ten rows blank.
    // Columns shift left by lo: ink in 1 to 5 fills 0 to 4 of a width of 6.
    for (int r = 0; r < 8; ++r)
      for (int k = lo; k <= hi; ++k)
        if (g[r] & (0x80 >> k)) glyph.ink[static_cast<size_t>((r + 1) * glyph.width + (k - lo))] = 1;
    f.glyphs.push_back(std::move(glyph));
  }
  return f;
}
