// Reshaping glyph designs for the larger fonts: trimming to the ink and scaling with the
// diagonal steps rounded off.
#pragma once
#include "sample/fonts/glyphs.h"

namespace sample {

// The design without its blank columns at either side (a blank design keeps one column).
Design Trim(const Design& d);
// The design at w x h: doubled with its diagonal steps rounded off, then sampled.
Design SmoothScale(const Design& d, int w, int h);

}  // namespace sample
