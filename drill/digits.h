// Numbers drawn with the digit pictures "digit04.pcc" and "digit59.pcc" instead of a font:
// 18 pixels a digit, 26 rows high, colour 0 transparent.
#pragma once
#include <cstdint>

// Advance and height of one digit picture.
constexpr int kDigitAdvance = 18;
constexpr int kDigitRows = 26;

// Draws the non-negative n (a negative n draws nothing). halign 4: the units digit's left
// edge at x - 16; 2: the number centred on x; 1: its left edge at x + 2; other: at x.
// valign 4: the digits' top at y - 13; other: at y. The pictures are loaded on first use.
void DrawDigits(int32_t n, int x, int y, int halign, int valign);

// Frees the digit pictures (run at program exit; the next DrawDigits loads them again).
void FreeDigitPictures();
