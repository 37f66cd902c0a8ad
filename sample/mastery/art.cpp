#include "sample/mastery/art.h"

#include <algorithm>
#include <cstring>

#include "sample/fonts/gft_writer.h"
#include "sample/fonts/glyph_scaling.h"
#include "sample/fonts/glyphs.h"

namespace sample {

namespace {

void Set(uint8_t* p, int index, int r, int g, int b) {
  p[index * 3] = static_cast<uint8_t>(r);
  p[index * 3 + 1] = static_cast<uint8_t>(g);
  p[index * 3 + 2] = static_cast<uint8_t>(b);
}

// A colour and four bevel shades after it: light, lighter, dark, darker.
void Shades(uint8_t* p, int index, int r, int g, int b) {
  Set(p, index, r, g, b);
  const auto up = [](int v, int n) { return v + (63 - v) * n / 4; };
  Set(p, index + 1, up(r, 2), up(g, 2), up(b, 2));
  Set(p, index + 2, up(r, 1), up(g, 1), up(b, 1));
  Set(p, index + 3, r * 2 / 3, g * 2 / 3, b * 2 / 3);
  Set(p, index + 4, r / 3, g / 3, b / 3);
}

// A round light of diameter 7 centred at (cx, 3).
void Light(Picture& p, int cx, uint8_t rim, uint8_t core) {
  for (int y = 0; y < 7; ++y)
    for (int x = cx - 3; x <= cx + 3; ++x) {
      const int dx = x - cx, dy = y - 3;
      if (x < 0 || x >= p.width || dx * dx + dy * dy > 10) continue;
      p.at(x, y) = dx * dx + dy * dy <= 3 ? core : rim;
    }
}

}  // namespace

const uint8_t* chart_palette() {
  static uint8_t p[768];
  static bool made = false;
  if (!made) {
    std::memcpy(p, suite_palette(), sizeof p);
    Shades(p, 48, 12, 14, 22);   // background; 49..52 its bevel (52 also the lower zone)
    Set(p, 53, 10, 42, 16);      // the zone above the standard line, current try
    Set(p, 54, 6, 26, 10);       // the same, earlier tries
    Shades(p, 55, 14, 30, 60);   // accuracy bar
    Shades(p, 60, 10, 18, 36);   // accuracy bar of an earlier try
    Shades(p, 75, 60, 38, 8);    // speed bar
    Shades(p, 80, 36, 24, 6);    // speed bar of an earlier try
    for (int i = 0; i < 19; ++i) {  // the rainbow, red through violet, light enough to read on 48
      const int h = i * 6 * 64 / 19, sector = h / 64, f = h % 64;
      int r = 0, g = 0, b = 0;
      switch (sector) {
        case 0: r = 63; g = f; break;
        case 1: r = 63 - f; g = 63; break;
        case 2: g = 63; b = f; break;
        case 3: g = 63 - f; b = 63; break;
        case 4: r = f; b = 63; break;
        default: r = 63; b = 63 - f; break;
      }
      const auto light = [](int v) { return v + (63 - v) / 2; };
      Set(p, 86 + i, light(r), light(g), light(b));
    }
    made = true;
  }
  return p;
}

Picture dark_lights() {
  Picture p(90, 7, 28);
  for (int i = 0; i < 10; ++i) Light(p, 9 * i + 3, 21, 19);
  return p;
}

Picture bright_light() {
  Picture p(8, 7, 28);
  Light(p, 4, 14, 15);
  return p;
}

std::vector<uint8_t> title_font() {
  // The chart's title stands on the baseline at row 12, the try labels on row 34 above the
  // panels' bevels at row 42, and the last line on row 191 under the notice box, which ends
  // at row 181, with its shadow on row 193: a 19-row cell with an ascent of 12 (so that the
  // shadow's cell ends on the screen's last row) whose capitals fill its rows 3 to 11 (the
  // text set's eight rows scaled to ten).
  GftFont font;
  font.name = "tms19.gft";
  font.first = 32;
  font.last = 126;
  font.height = 19;
  font.ascent = 12;
  font.descent = 7;
  constexpr int kTop = 3, kRows = 10;
  const auto& designs = designs_text();
  for (int c = font.first; c <= font.last; ++c) {
    Glyph g;
    auto it = designs.find(c);
    if (c == ' ' || it == designs.end()) {
      g.width = c == ' ' ? 4 : 0;
      g.ink.assign(static_cast<size_t>(g.width) * font.height, 0);
      font.glyphs.push_back(g);
      continue;
    }
    const Design trimmed = Trim(it->second);
    const Design d = SmoothScale(trimmed, UprightWidth(c, trimmed, std::max(2, (trimmed.width * 7 + 2) / 5)), kRows);
    g.width = d.width + 1;
    g.ink.assign(static_cast<size_t>(g.width) * font.height, 0);
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) g.ink[static_cast<size_t>(kTop + y) * g.width + x] = d.at(x, y) ? 1 : 0;
    font.glyphs.push_back(g);
  }
  return encode_gft(font);
}

bool write_mastery_art(const std::string& images, const std::string& fonts) {
  Picture frame(320, 200, 32);
  frame.fill(0, 190, 320, 10, 28);
  Picture chart(16, 16, 48);
  return write_pcx(images + "frame2.pcx", frame, dark_box_palette()) && write_pcx(images + "drklites.pcc", dark_lights()) &&
         write_pcx(images + "britlite.pcc", bright_light()) &&
         write_pcx(images + "drill.pcc", chart, chart_palette()) && write_file(fonts + "tms19.gft", title_font());
}

}  // namespace sample
