// The side panel of the card game's screen: message boxes, the score and the cheers.
#pragma once

// A message box of `count` lines (up to 10) centred on x with its top at y; with wait 1
// the Enter picture is drawn and a key awaited. The lines follow count as const char*.
void show_message(int x, int y, int wait, int count, ...);
// The score with thousands commas in its box at (248, 6).
void draw_score();
// One of the five cheers, chosen at random (only while sound effects are on).
void play_cheer();
