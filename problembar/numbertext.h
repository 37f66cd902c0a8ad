// The text of a decimal or percent operand: a value printed with a given number of
// decimals, rounded as the board game's drawing and checking expect.
#pragma once

// Size of the text buffers of decimal and percent operands.
constexpr int kNumberTextSize = 20;

// Writes `value` with `precision` decimals into `text` (kNumberTextSize bytes): printed
// with "%-15.8f", cut after the decimals with rounding on the first dropped digit (an
// exact 5 rounds to even), the point removed for precision 0. A negative precision keeps
// the printed text as it is. Returns the index of the decimal point (the text's length
// when the point was removed).
int decimal_to_string(double value, int precision, char* text);
