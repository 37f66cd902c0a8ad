// Digit counts and operator characters for the drill problem layout.
#include "kit/qmath.h"

int16_t Digits(int32_t v) {
  int16_t n = 1;
  for (int32_t limit = 10; n < 10 && v >= limit; ++n) {
    if (limit > INT32_MAX / 10) return 10;
    limit *= 10;
  }
  return n;
}

char OperChar(int8_t op) {
  switch (op) {
    case 1: return '+';
    case 2: return '-';
    case 4: return '`';
    case 8: return '~';
    default: return '?';
  }
}
