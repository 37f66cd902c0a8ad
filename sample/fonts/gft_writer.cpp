/*
 * Packs a font's glyphs side by side into one bit strip and returns the whole file image. A first
 * pass over the widths gives the column table and so the size of the buffer; the header, table and
 * ink are then stored into that zeroed buffer at fixed or computed offsets. Characters without a
 * glyph entry get width 0.
 */
#include "sample/fonts/gft_writer.h"

#include <algorithm>

namespace sample {
namespace {

void put16(std::vector<uint8_t>& out, size_t at, int v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

constexpr int kHeaderBytes = 84;

}  // namespace

std::vector<uint8_t> encode_gft(const GftFont& font) {
  const int count = font.last - font.first + 1;
  std::vector<int> start(static_cast<size_t>(count) + 1, 0);
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    const int w = i < static_cast<int>(font.glyphs.size()) ? font.glyphs[i].width : 0;
    // Widths 5, 0, 3 give starts 0, 5, 5, 8; the extra last entry lets a width be read as the
    // difference of neighbours.
    start[i + 1] = start[i] + w;
    widest = std::max(widest, w);
  }
  const int bytes = std::max(1, (start[count] + 7) / 8);
  const int table = kHeaderBytes;
  const int strip = table + 2 * (count + 1);
  std::vector<uint8_t> out(static_cast<size_t>(strip) + static_cast<size_t>(bytes) * font.height, 0);
  // Stopping at 35 leaves a zero byte before the field at 36.
  for (size_t i = 0; i < font.name.size() && i < 35; ++i) out[i] = static_cast<uint8_t>(font.name[i]);
  put16(out, 36, font.first);
  put16(out, 38, font.last);
  put16(out, 42, font.ascent);
  put16(out, 46, font.descent);
  put16(out, 52, widest);
  put16(out, 72, table);
  put16(out, 76, strip);
  put16(out, 80, bytes);
  put16(out, 82, font.height);
  for (int i = 0; i <= count; ++i) put16(out, table + 2 * i, start[i]);
  for (int i = 0; i < count && i < static_cast<int>(font.glyphs.size()); ++i) {
    const Glyph& g = font.glyphs[i];
    for (int r = 0; r < font.height; ++r)
      for (int c = 0; c < g.width; ++c) {
        const size_t at = static_cast<size_t>(r) * g.width + c;
        if (at >= g.ink.size() || !g.ink[at]) continue;
        const int col = start[i] + c;
        // Column 10 sets bit 0x20 of the row's byte 1.
        out[strip + r * bytes + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
      }
  }
  return out;
}

}  // namespace sample
