#include "platform/pc/bios_text.h"

#include <cstring>

#include "platform/pc/font8x8.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

constexpr int kPages = 8;
constexpr int kCols = kScreenWidth / 8;
constexpr int kRows = kScreenHeight / 8;

int g_row[kPages];
int g_col[kPages];

void draw_cell(int ch, int row, int col, int colour) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
  const uint8_t* glyph = bios_font8x8() + (ch & 0xFF) * 8;
  uint8_t* dst = video_memory() + row * 8 * kScreenWidth + col * 8;
  for (int y = 0; y < 8; ++y, dst += kScreenWidth)
    for (int x = 0; x < 8; ++x)
      dst[x] = (glyph[y] & (0x80 >> x)) ? static_cast<uint8_t>(colour) : 0;
}

bool graphics() { return bios_video_mode() == 0x13; }

}  // namespace

void bios_set_cursor(int page, int row, int col) {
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
  if (!graphics()) return;
  page &= kPages - 1;
  for (int i = 0; i < count; ++i) draw_cell(ch, g_row[page], g_col[page] + i, colour);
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
      if (graphics()) draw_cell(ch, row, col, colour);
      if (++col >= kCols) { col = 0; ++row; }
      break;
  }
  if (row >= kRows) {
    row = kRows - 1;
    if (graphics()) {
      uint8_t* v = video_memory();
      std::memmove(v, v + 8 * kScreenWidth, (kScreenHeight - 8) * kScreenWidth);
      std::memset(v + (kScreenHeight - 8) * kScreenWidth, 0, 8 * kScreenWidth);
    }
  }
}

}  // namespace pc
