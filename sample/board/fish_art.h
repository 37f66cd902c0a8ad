// Drawings of the board game's pictures: the fish pieces in their four kinds, the eel
// strips, the cursor marks, the board and the level screen.
#pragma once
#include "sample/pictures/pcx_writer.h"

namespace sample {

// Size of one piece picture and of one eel frame (frames are 34 pixels apart).
constexpr int kFishW = 30;
constexpr int kFishH = 20;
constexpr int kEelFrameW = 32;
constexpr int kEelFrameH = 25;
constexpr int kEelFrameStep = 34;

// The body colour of fish colour 0..5 (blue, green, orange, purple, red, yellow).
uint8_t FishColour(int colour);

// kind 0 swimming, 1 resting, 2 turning; facing 0 left, 1 right; king adds a crown.
Picture Fish(int colour, bool king, int facing, int kind);
// The eel catching a fish of that colour: nine frames.
Picture EelStrip(int colour, bool king, int facing);
// The eel leaving: five frames.
Picture EelEnd(int facing);
// The board cursor and the selection mark: outlines of a square, 32 x 23.
Picture SquareMark(uint8_t colour);
// The board with its 6 x 6 squares, the message strip and the bar's place.
Picture Board();
// The level screen, its four level icons and the highlight behind one of them.
Picture LevelScreen();
Picture LevelIcons();
Picture LevelHighlight();

}  // namespace sample
