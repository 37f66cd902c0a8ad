// Writes the tree's fonts (FONTS\*.gft) from the suite's own glyph designs: the fixed-cell
// fonts from the 5 x 8 and 3 x 5 sets as they stand, the proportional text fonts from the
// text set, as drawn for smt13 and smoothed and scaled for the larger ones.
#include <algorithm>
#include <cstdio>
#include <string>

#include "sample/fonts/gft_writer.h"
#include "sample/fonts/glyph_scaling.h"
#include "sample/fonts/glyphs.h"
#include "sample/pictures/pcx_writer.h"

namespace {

using sample::Design;

// A font cut from a design set: the cell fonts keep the designs' own cell; the text fonts
// are proportional, each glyph as wide as its ink, placed `top` rows down in the cell.
struct FontSpec {
  const char* file;
  enum Set { kSmall, kCell, kText } set;
  int rows;           // rows of the design kept (from the top); cell fonts only
  double scale_x;     // text fonts: the design scaled by these factors (1: as drawn)
  double scale_y;
  int height, top;    // text fonts: the cell height and the first row of the glyphs
  int ascent, descent;
  int gap;            // blank columns after each glyph
  int space;          // text fonts: width of the blank
};

// smt13 is drawn as it stands, in rows 3 to 9 of its 13-row cell: the lines of the card
// game's side-panel boxes are ten rows apart with their cells filled, and the mistakes
// line under the board loses its three top rows where the side panel is cleared, so no
// glyph may ink the three rows at either end. Small letters with descenders take short
// forms that end on the baseline.
const FontSpec kFonts[] = {
    {"bit5x4.gft", FontSpec::kSmall, 5, 1, 1, 0, 0, 5, 0, 1, 0},
    {"bit5x7.gft", FontSpec::kCell, 7, 1, 1, 0, 0, 7, 0, 1, 0},
    {"bit5x8.gft", FontSpec::kCell, 8, 1, 1, 0, 0, 7, 1, 1, 0},
    {"smt13.gft", FontSpec::kText, 7, 1, 1, 13, 3, 10, 3, 1, 2},
    {"error.gft", FontSpec::kText, 8, 1.25, 1.5, 12, 0, 10, 2, 1, 3},
    {"hlv16.gft", FontSpec::kText, 8, 1.5, 2, 16, 0, 14, 2, 1, 4},
    {"smt18.gft", FontSpec::kText, 8, 1.5, 2, 18, 1, 15, 3, 1, 4},
};

Design crop(const Design& d, int rows) {
  Design out;
  out.width = d.width;
  out.height = rows < d.height ? rows : d.height;
  out.ink.assign(d.ink.begin(), d.ink.begin() + static_cast<long>(out.width) * out.height);
  return out;
}

// Seven rows of an eight-row design: its descender row dropped; the letters with a
// descender take their short forms.
Design seven_rows(int c, const Design& d) {
  const auto& short_forms = sample::designs_short_descenders();
  auto it = short_forms.find(c);
  if (it != short_forms.end()) return it->second;
  return crop(d, 7);
}

// The glyph: the design `top` rows down in a cell of `height` rows, `gap` blank columns after.
sample::Glyph to_glyph(const Design& d, int gap, int height, int top) {
  sample::Glyph g;
  g.width = d.width + gap;
  g.ink.assign(static_cast<size_t>(g.width) * height, 0);
  for (int y = 0; y < d.height && top + y < height; ++y)
    for (int x = 0; x < d.width; ++x) g.ink[static_cast<size_t>(top + y) * g.width + x] = d.at(x, y) ? 1 : 0;
  return g;
}

Design text_design(const FontSpec& spec, int c, const Design& base) {
  if (c == ' ') {
    Design blank;
    blank.width = spec.space;
    blank.height = 1;
    blank.ink.assign(static_cast<size_t>(spec.space), 0);
    return blank;
  }
  Design d = sample::Trim(base);
  if (spec.rows == 7) return seven_rows(c, d);
  if (spec.scale_x == 1 && spec.scale_y == 1) return d;
  const int w = sample::UprightWidth(c, d, std::max(2, static_cast<int>(d.width * spec.scale_x + 0.5)));
  const int h = static_cast<int>(d.height * spec.scale_y + 0.5);
  return sample::SmoothScale(d, w, h);
}

bool build(const FontSpec& spec, const std::string& folder) {
  // A cell font of seven rows takes the seven-row set, whose descenders fit in it.
  const bool seven = spec.set == FontSpec::kCell && spec.rows == 7;
  const auto& set = spec.set == FontSpec::kSmall ? sample::designs_3x5()
                    : seven                       ? sample::designs_5x7()
                    : spec.set == FontSpec::kCell ? sample::designs_5x8()
                                                  : sample::designs_text();
  sample::GftFont font;
  font.name = spec.file;
  font.first = 32;
  font.last = 126;
  font.ascent = spec.ascent;
  font.descent = spec.descent;
  for (int c = font.first; c <= font.last; ++c) {
    auto it = set.find(c);
    const bool cell = spec.set != FontSpec::kText;
    const int base_h = spec.set == FontSpec::kSmall ? 5 : seven ? 7 : 8;
    if (it == set.end() || it->second.height != base_h ||
        (cell && it->second.width != (spec.set == FontSpec::kSmall ? 3 : 5))) {
      std::fprintf(stderr, "Error: the design of character %d for %s is missing or misshapen\n", c, spec.file);
      return false;
    }
    if (cell) {
      const Design d = crop(it->second, spec.rows);
      font.height = d.height;
      font.glyphs.push_back(to_glyph(d, spec.gap, d.height, 0));
    } else {
      font.height = spec.height;
      font.glyphs.push_back(to_glyph(text_design(spec, c, it->second), c == ' ' ? 0 : spec.gap, spec.height, spec.top));
    }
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
