/*
 * Measures and paints text from the proportional design set, with letters as wide as their ink.
 * Both loops look up a byte, find its ink columns and advance by the ink plus one blank column.
 * They must keep the same advance rule, or centred text drifts, since LetterCentred takes half the
 * measured width off cx before it calls Letter.
 */
#include "sample/fonts/lettering.h"

#include "sample/fonts/glyphs.h"

namespace sample {
namespace {

constexpr int kSpace = 3;

// The design of a character, trimmed to its ink (a blank keeps none).
void Columns(const Design& d, int* first, int* last) {
  *first = d.width;
  *last = -1;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.at(x, y)) {
        if (x < *first) *first = x;
        if (x > *last) *last = x;
      }
}

}  // namespace

int LetteringWidth(const char* text, int scale) {
  const auto& set = designs_text();
  int w = 0;
  for (const char* s = text; *s; ++s) {
    auto it = set.find(static_cast<unsigned char>(*s));
    int first = 0, last = -1;
    if (it != set.end()) Columns(it->second, &first, &last);
    w += (last < first ? kSpace : last - first + 2) * scale;
  }
  // The blank column after the last letter is not counted: ink columns 1 to 3 at scale 2 advance
  // (3 - 1 + 2) * 2 = 8 and measure 6.
  return w > 0 ? w - scale : 0;
}

void Letter(Picture& p, const char* text, int x, int y, uint8_t colour, int scale) {
  const auto& set = designs_text();
  for (const char* s = text; *s; ++s) {
    auto it = set.find(static_cast<unsigned char>(*s));
    int first = 0, last = -1;
    if (it != set.end()) Columns(it->second, &first, &last);
    // A character without a design is spaced like a blank; skipping here also keeps the end
    // iterator from being read below.
    if (last < first) {
      x += kSpace * scale;
      continue;
    }
    const Design& d = it->second;
    for (int r = 0; r < d.height; ++r)
      for (int c = first; c <= last; ++c)
        if (d.at(c, r)) p.fill(x + (c - first) * scale, y + r * scale, scale, scale, colour);
    x += (last - first + 2) * scale;
  }
}

void LetterCentred(Picture& p, const char* text, int cx, int y, uint8_t colour, int scale) {
  Letter(p, text, cx - LetteringWidth(text, scale) / 2, y, colour, scale);
}

}  // namespace sample
