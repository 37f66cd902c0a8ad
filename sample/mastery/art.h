// The mastery drill's art: the panel's lights, the palette pictures of the drill screen and
// of the chart, and the chart's title font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sample/pictures/pcx_writer.h"

namespace sample {

// The chart's palette: the suite palette with the chart's own colours (background 48 and
// its bevel shades, the zones 52..54, the bars 55/60/75/80 with their shades, the rainbow
// 86..104).
const uint8_t* chart_palette();

// The row of ten dark lights (90 x 7) and one bright light (8 x 7).
Picture dark_lights();
Picture bright_light();

// The title font TMS19.GFT (the text set scaled to ten rows in a 19-row cell).
std::vector<uint8_t> title_font();

// Writes frame2.pcx, drklites.pcc, britlite.pcc, drill.pcc into images/ and tms19.gft
// into fonts/ (both folders ending in '/'); false on a write failure.
bool write_mastery_art(const std::string& images, const std::string& fonts);

}  // namespace sample
