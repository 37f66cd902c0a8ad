// Lettering painted into the sample pictures (titles and hints of the choice screens), in
// the proportional text set, scaled by whole pixels.
#pragma once
#include <cstdint>

#include "sample/pictures/pcx_writer.h"

namespace sample {

// The width of the text at the scale.
int LetteringWidth(const char* text, int scale);
// Paints the text with its top-left corner at (x, y); pixels off the picture are dropped.
void Letter(Picture& p, const char* text, int x, int y, uint8_t colour, int scale = 1);
// The same, centred on x.
void LetterCentred(Picture& p, const char* text, int cx, int y, uint8_t colour, int scale = 1);

}  // namespace sample
