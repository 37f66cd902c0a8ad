// The pictures of the tile game's screens, drawn for the sample tree and the tests.
#pragma once
#include <cstdint>
#include <string>

namespace sample {

// Writes every picture of the tile game into the folder (ending in a slash); false on a
// failed write.
bool write_tessra_pictures(const std::string& images);

// Colours the screens use, as the game draws them.
constexpr int kTessraPanel = 135;  // the score boxes and the panel
constexpr int kTessraSlot = 16;    // inside the lookahead slots: black, as a tile's glyph boxes
constexpr int kTessraBoard = 16;   // the background behind the board: black, the same
constexpr int kTessraHighlight = 14;  // the frame around the chosen difficulty

// The palette of the main screen, which the game takes for all its pictures: the suite
// palette with the tile digits' colour (20) light and the panel's colours (141 on 135)
// a pale yellow on a dark blue.
const uint8_t* tessra_palette();

}  // namespace sample
