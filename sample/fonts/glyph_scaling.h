// Reshaping glyph designs for the larger fonts: trimming to the ink and scaling with the
// diagonal steps rounded off.
#pragma once
#include "sample/fonts/glyphs.h"

namespace sample {

// The design without its blank columns at either side (a blank design keeps one column).
Design Trim(const Design& d);
// The design at w x h: doubled with its diagonal steps rounded off, then sampled.
Design SmoothScale(const Design& d, int w, int h);
// The width to scale the design of sign `c` to, about `w`: one more than an even `w` when
// the sign is drawn round an upright in its middle column (+, $ and the division sign),
// so that the upright stays one column in the middle; otherwise `w`.
int UprightWidth(int c, const Design& d, int w);

}  // namespace sample
