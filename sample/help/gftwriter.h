// Writes bitmap fonts in the .gft layout the kit's font loader reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GftGlyph {
  int width = 0;              // pixels; 0 = no glyph
  std::vector<uint8_t> ink;   // height rows of `width` pixels, 1 = ink, top row first
};

struct GftFont {
  int first = 32;
  int height = 0;
  int ascent = 0;
  int descent = 0;
  std::vector<GftGlyph> glyphs;  // characters first, first + 1, ...
};

// Writes the font to a host file; false when it cannot be written.
bool WriteGft(const std::string& path, const GftFont& font);
