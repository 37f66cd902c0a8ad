// Writes bitmap fonts in the .gft layout the kit's text reads: an 84-byte header, the
// column table and the glyph strip (one bit a pixel, most significant bit leftmost).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// One character's picture: width x height, 1 = ink, row by row.
struct Glyph {
  int width = 0;
  std::vector<uint8_t> ink;
};

struct GftFont {
  std::string name;  // kept in the header's first bytes, which the reader skips
  int first = 32;
  int last = 126;
  int height = 8;
  int ascent = 7;
  int descent = 1;
  std::vector<Glyph> glyphs;  // last - first + 1; a width of 0 is a character with no glyph
};

// The file image. The strip is as wide as all glyphs side by side, rounded up to bytes.
std::vector<uint8_t> encode_gft(const GftFont& font);

}  // namespace sample
