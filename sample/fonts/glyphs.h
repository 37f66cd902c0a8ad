// The suite's own glyph designs: a 5 x 8 set (capitals and digits in the top seven rows,
// descenders in the eighth), a proportional text set built on it and a 3 x 5 set of
// capitals for small labels. In all of them the grave accent is the times sign and the
// tilde the division sign.
#pragma once
#include <cstddef>
#include <map>
#include <vector>

namespace sample {

// A design: width x height, 1 = ink, row by row.
struct Design {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> ink;
  bool at(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
};

// Characters 32..126 of the 5 x 8 set.
const std::map<int, Design>& designs_5x8();
// The 5 x 8 set in seven rows, for the fonts without a descender row: the eighth row
// dropped, and g, j, p, q and y with their descenders inside the seven (cut off, g would
// read as q and y as u).
const std::map<int, Design>& designs_5x7();
// Characters 32..126 of the proportional text set: the 5 x 8 set with narrower small
// letters, digits and operator signs; eight rows, each glyph as wide as its design.
const std::map<int, Design>& designs_text();
// g, j, p, q and y of the text set in seven rows, for a font without room below the
// baseline (the descender inside the x-height rows).
const std::map<int, Design>& designs_short_descenders();
// Characters 32..126 of the 3 x 5 set (small letters drawn as capitals).
const std::map<int, Design>& designs_3x5();

}  // namespace sample
