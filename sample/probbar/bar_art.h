// The pictures and fonts of the problem bar and the sound-settings box, drawn in code.
#pragma once

#include "sample/fonts/gft_writer.h"
#include "sample/pictures/pcx_writer.h"

namespace sample {

// The right part of the bar (106 x 54, shown at 214, 146): four buttons with their labels,
// the pass arrow in colour 15, the clock box and a dark score window.
Picture BarButtons();
// The sound box's switch in its on (pressed) and off (raised) look, 9 x 9.
Picture SwitchDot(bool on);
// The volume arrows, 6 x 9, pointing left or right; colour 0 is see-through.
Picture VolumeArrow(bool left);

// A seven-segment font of digits, colon, point, minus and blank, 5 x 9 cells.
GftFont SevenSegmentFont();
// The bar's text fonts from the suite's glyph designs: the 3 x 5 set (small) or the top
// seven rows of the 5 x 8 set.
GftFont BarFont(bool small);

}  // namespace sample
