// Small arithmetic helpers for laying out drill problems: digit counts and operator glyphs.
#pragma once
#include <cstdint>

// Number of decimal digits of v (1..10); every negative value gives 1.
int16_t Digits(int32_t v);

// The character that shows an operator code in the problem fonts: 1 '+', 2 '-',
// 4 '`' (times), 8 '~' (divided by), any other code '?'.
char OperChar(int8_t op);
