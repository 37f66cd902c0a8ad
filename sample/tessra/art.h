// The pictures of the tile game's screens, drawn for the sample tree and the tests.
#pragma once
#include <string>

namespace sample {

// Writes every picture of the tile game into the folder (ending in a slash); false on a
// failed write.
bool write_tessra_pictures(const std::string& images);

// Colours the screens use, as the game draws them.
constexpr int kTessraPanel = 135;  // the score boxes and the panel
constexpr int kTessraSlot = 60;    // the lookahead slots
constexpr int kTessraBoard = 18;   // the background behind the board of picture set 1
constexpr int kTessraHighlight = 14;  // the frame around the chosen difficulty

}  // namespace sample
