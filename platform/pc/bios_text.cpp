/*
 * Keeps one cursor for each page and puts characters on the screen at it: glyph pixels in mode
 * 13h, character and attribute bytes in any other mode. The mode is looked up as each character is
 * written. Cells off the screen are skipped when writing, so a cursor may hold any position. Only
 * the teletype path advances the cursor and scrolls, and it uses page 0 alone.
 */
#include "platform/pc/bios_text.h"

#include <cstdint>
#include <cstring>

#include "platform/pc/font8x8.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

constexpr int kPages = 8;
constexpr int kGraphicsCols = kScreenWidth / 8;
constexpr int kGraphicsRows = kScreenHeight / 8;

int g_row[kPages];
int g_col[kPages];

bool graphics() { return bios_video_mode() == 0x13; }
int columns() { return graphics() ? kGraphicsCols : kTextColumns; }
int rows() { return graphics() ? kGraphicsRows : kTextRows; }

// The text cell of a page, or null off the screen.
uint8_t* text_cell(int page, int row, int col) {
  if (row < 0 || row >= kTextRows || col < 0 || col >= kTextColumns) return nullptr;
  return text_memory() + page * kTextPageBytes + (row * kTextColumns + col) * 2;
}

void draw_cell(int ch, int row, int col, int colour) {
  if (row < 0 || row >= kGraphicsRows || col < 0 || col >= kGraphicsCols) return;
  const uint8_t* glyph = bios_font8x8() + (ch & 0xFF) * 8;
  // Cell row 2, column 3 starts at 2 * 8 * 320 + 3 * 8 = 5144.
  uint8_t* dst = video_memory() + row * 8 * kScreenWidth + col * 8;
  for (int y = 0; y < 8; ++y, dst += kScreenWidth)
    for (int x = 0; x < 8; ++x)
      dst[x] = (glyph[y] & (0x80 >> x)) ? static_cast<uint8_t>(colour) : 0;
}

void scroll_up() {
  if (graphics()) {
    uint8_t* v = video_memory();
    std::memmove(v, v + 8 * kScreenWidth, (kScreenHeight - 8) * kScreenWidth);
    std::memset(v + (kScreenHeight - 8) * kScreenWidth, 0, 8 * kScreenWidth);
    return;
  }
  // Read before the rows move, while the cursor's cell still holds its old contents; a cursor
  // column off the screen gives the default attribute.
  const uint8_t* at = text_cell(0, g_row[0], g_col[0]);
  const uint8_t attribute = at ? at[1] : kTextDefaultAttribute;
  uint8_t* t = text_memory();
  constexpr int kRowBytes = kTextColumns * 2;
  std::memmove(t, t + kRowBytes, (kTextRows - 1) * kRowBytes);
  for (int i = (kTextRows - 1) * kRowBytes; i < kTextRows * kRowBytes; i += 2) {
    t[i] = ' ';
    t[i + 1] = attribute;
  }
}

}  // namespace

void bios_set_cursor(int page, int row, int col) {
  // Wraps the page into 0..7 so that it can index the cursor arrays: 9 means page 1.
  page &= kPages - 1;
  g_row[page] = row;
  g_col[page] = col;
}

void bios_get_cursor(int page, int* row, int* col) {
  page &= kPages - 1;
  *row = g_row[page];
  *col = g_col[page];
}

void bios_write_char(int ch, int page, int colour, int count) {
  page &= kPages - 1;
  for (int i = 0; i < count; ++i) {
    if (graphics()) {
      // In mode 13h the page picks only the cursor; the pixels go to the same video memory for
      // every page.
      draw_cell(ch, g_row[page], g_col[page] + i, colour);
    } else if (uint8_t* cell = text_cell(page, g_row[page], g_col[page] + i)) {
      cell[0] = static_cast<uint8_t>(ch);
      cell[1] = static_cast<uint8_t>(colour);
    }
  }
}

void bios_teletype(int ch, int colour) {
  int& row = g_row[0];
  int& col = g_col[0];
  switch (ch) {
    case '\r': col = 0; return;
    case '\n': ++row; break;
    case '\b': if (col > 0) --col; return;
    case '\a': return;
    default:
      if (graphics()) {
        draw_cell(ch, row, col, colour);
      } else if (uint8_t* cell = text_cell(0, row, col)) {
        cell[0] = static_cast<uint8_t>(ch);
      }
      if (++col >= columns()) { col = 0; ++row; }
      break;
  }
  if (row >= rows()) {
    // The row must be back on the screen before scrolling, since scroll_up takes the new row's
    // attribute from the cursor's cell and would otherwise find none.
    row = rows() - 1;
    scroll_up();
  }
}

}  // namespace pc
