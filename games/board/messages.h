// The message strip of the Coralhop board: the area at (0, 146), 214 x 55 pixels, where
// the turns write their messages on three lines, and which is cleared by drawing back the
// copy of the fresh board kept in the run's objects.
#pragma once

// The strip and its three message lines.
constexpr int kStripX = 0, kStripY = 146, kStripW = 214, kStripH = 55;
constexpr int kLine1 = 146, kLine2 = 166, kLine3 = 186;
// The usual message colour.
constexpr int kMessageColour = 14;

// Saves the strip from the screen (the fresh board, at the start of a game).
void save_message_strip();
// Draws the saved strip back: every message is gone.
void clear_message_strip();
// Gives the message font its settings: colour 14 on 0, centred, top-aligned, with background.
void set_message_font();
// Writes a message centred on the strip (x 107) on line y.
void show_message(const char* text, int y, int colour = kMessageColour);
