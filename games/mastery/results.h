// The results chart shown after each try: one panel per try with its accuracy and speed
// bars, the mastery decision, the greeting, the records of network mode and the wait for
// Enter.
#pragma once

class Font;

// Draws the chart of the tries so far and decides on the current one: 1 mastered, else 0
// (also kept in the drill's mastered flag).
int ShowResults();

// A two-pixel bevel around the rectangle from x to x + w and from y - h to y (y is the
// bottom edge): mode 0 sunken, 1 raised, in the colours c + 1 .. c + 4.
void DrawBevel(int mode, int x, int y, int w, int h, int c);
// The text centred at x on the baseline y, each character in the next colour of 86..104.
void RainbowText(Font& font, const char* text, int x, int y, int spacing);
// The chart's screen: frame, the three try panels with their zones, and the legend.
void DrawChartBackground(Font& title, Font& values, int left, int baseline, int height, int width,
                         int gap, float scale);
