/*
 * Builds a font file in memory and writes it in one go: a 128-byte header, a table of start
 * columns, then one wide bitmap with the glyphs side by side. The widths are summed first, because
 * the strip's width fixes the row size and so the buffer size. Numbers are stored as 16 bits, low
 * byte first, and larger values lose their upper bits.
 */
#include "sample/help/gftwriter.h"

#include <algorithm>
#include <cstdio>

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

bool WriteGft(const std::string& path, const GftFont& font) {
  const int count = static_cast<int>(font.glyphs.size());
  int strip_width = 0, widest = 0;
  for (const GftGlyph& g : font.glyphs) {
    strip_width += g.width;
    widest = std::max(widest, g.width);
  }
  // Rows are padded to an even number of bytes: 17 columns need 3 bytes and take 4.
  const int bytes_per_row = (strip_width + 7) / 8 + ((strip_width + 7) / 8) % 2;
  const int table_at = 128;
  // The table has one entry more than there are glyphs; the last holds the end column, so a
  // glyph's width is the next entry minus its own.
  const int strip_at = table_at + 2 * (count + 1);
  std::vector<uint8_t> b(static_cast<size_t>(strip_at + bytes_per_row * font.height), 0);
  std::copy_n("GFT font", 8, b.begin());
  Put16(b, 36, font.first);
  Put16(b, 38, font.first + count - 1);
  Put16(b, 42, font.ascent);
  Put16(b, 46, font.descent);
  Put16(b, 52, widest);
  Put16(b, 72, table_at);
  Put16(b, 76, strip_at);
  Put16(b, 80, bytes_per_row);
  Put16(b, 82, font.height);
  int column = 0;
  for (int i = 0; i < count; ++i) {
    Put16(b, static_cast<size_t>(table_at + 2 * i), column);
    const GftGlyph& g = font.glyphs[static_cast<size_t>(i)];
    for (int r = 0; r < font.height; ++r)
      for (int c = 0; c < g.width; ++c)
        if (g.ink[static_cast<size_t>(r * g.width + c)]) {
          const int bit = column + c;
          b[static_cast<size_t>(strip_at + r * bytes_per_row + bit / 8)] |=
              static_cast<uint8_t>(0x80 >> (bit % 8));
        }
    column += g.width;
  }
  Put16(b, static_cast<size_t>(table_at + 2 * count), column);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose can report a late write error, so it runs and counts even when fwrite fell short.
  return std::fclose(f) == 0 && ok;
}
