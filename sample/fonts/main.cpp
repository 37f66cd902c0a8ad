// Writes the tree's fonts (FONTS\*.gft) from the suite's own glyph designs: the designs
// as they stand for the small fonts, and smoothed and scaled for the larger ones.
#include <cstdio>
#include <string>

#include "sample/fonts/gft_writer.h"
#include "sample/fonts/glyphs.h"
#include "sample/pictures/pcx_writer.h"

namespace {

using sample::Design;

struct FontSpec {
  const char* file;
  bool small_set;     // the 3 x 5 set, else the 5 x 8 set
  int rows;           // rows of the design kept (from the top)
  int width, height;  // glyph size after scaling; 0: the design's own
  int ascent, descent;
  int gap;            // blank columns after each glyph
};

const FontSpec kFonts[] = {
    {"bit5x4.gft", true, 5, 0, 0, 5, 0, 1},
    {"bit5x7.gft", false, 7, 0, 0, 7, 0, 1},
    {"bit5x8.gft", false, 8, 0, 0, 7, 1, 1},
    {"smt13.gft", false, 8, 6, 13, 11, 2, 1},
    {"hlv16.gft", false, 8, 8, 16, 14, 2, 1},
    {"smt18.gft", false, 8, 9, 18, 16, 2, 1},
    {"error.gft", false, 8, 7, 11, 10, 1, 1},
};

bool ink(const Design& d, int x, int y) { return x >= 0 && y >= 0 && x < d.width && y < d.height && d.at(x, y); }

Design crop(const Design& d, int rows) {
  Design out;
  out.width = d.width;
  out.height = rows < d.height ? rows : d.height;
  out.ink.assign(d.ink.begin(), d.ink.begin() + static_cast<long>(out.width) * out.height);
  return out;
}

// Doubles the design, rounding off diagonal steps (each pixel becomes four, and a corner
// of the four takes the colour of its two neighbours when they agree).
Design smooth_double(const Design& d) {
  Design out;
  out.width = d.width * 2;
  out.height = d.height * 2;
  out.ink.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const bool p = ink(d, x, y), a = ink(d, x, y - 1), b = ink(d, x + 1, y), c = ink(d, x - 1, y),
                 e = ink(d, x, y + 1);
      const bool q[4] = {(c == a && c != e && a != b) ? a : p, (a == b && a != c && b != e) ? b : p,
                         (e == c && e != b && c != a) ? c : p, (b == e && b != a && e != c) ? e : p};
      for (int k = 0; k < 4; ++k)
        out.ink[static_cast<size_t>(y * 2 + k / 2) * out.width + x * 2 + k % 2] = q[k] ? 1 : 0;
    }
  return out;
}

Design resample(const Design& d, int w, int h) {
  Design out;
  out.width = w;
  out.height = h;
  out.ink.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.ink[static_cast<size_t>(y) * w + x] = ink(d, (2 * x + 1) * d.width / (2 * w), (2 * y + 1) * d.height / (2 * h));
  return out;
}

sample::Glyph to_glyph(const Design& d, int gap) {
  sample::Glyph g;
  g.width = d.width + gap;
  g.ink.assign(static_cast<size_t>(g.width) * d.height, 0);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) g.ink[static_cast<size_t>(y) * g.width + x] = d.at(x, y) ? 1 : 0;
  return g;
}

bool build(const FontSpec& spec, const std::string& folder) {
  const auto& set = spec.small_set ? sample::designs_3x5() : sample::designs_5x8();
  sample::GftFont font;
  font.name = spec.file;
  font.first = 32;
  font.last = 126;
  font.ascent = spec.ascent;
  font.descent = spec.descent;
  const int base_w = spec.small_set ? 3 : 5, base_h = spec.small_set ? 5 : 8;
  for (int c = font.first; c <= font.last; ++c) {
    auto it = set.find(c);
    if (it == set.end() || it->second.width != base_w || it->second.height != base_h) {
      std::fprintf(stderr, "Error: the design of character %d for %s is missing or misshapen\n", c, spec.file);
      return false;
    }
    Design d = crop(it->second, spec.rows);
    if (spec.width > 0) d = resample(smooth_double(d), spec.width, spec.height);
    font.height = d.height;
    font.glyphs.push_back(to_glyph(d, spec.gap));
  }
  const std::string path = folder + spec.file;
  if (!sample::write_file(path, sample::encode_gft(font))) {
    std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string folder = sample::make_folder(argv[1], "FONTS");
  for (const FontSpec& spec : kFonts)
    if (!build(spec, folder)) return 1;
  return 0;
}
